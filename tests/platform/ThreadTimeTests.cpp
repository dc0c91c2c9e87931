#include "platform/win/ThreadTime.h"

#include <gtest/gtest.h>

namespace {

ULONGLONG Milliseconds(const FILETIME& time) {
  return (static_cast<ULONGLONG>(time.dwHighDateTime) << 32 | time.dwLowDateTime) / 10000;
}

// The processor time of the whole process, in milliseconds: an account kept apart from the thread's.
ULONGLONG ProcessProcessorTime() {
  FILETIME created, exited, kernel, user;
  if (!GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user))
    return 0;
  return Milliseconds(kernel) + Milliseconds(user);
}

struct TSpin {
  ULONGLONG ProcessTime = 0;  // what the process used meanwhile, in milliseconds
  unsigned Work = 0;          // something the compiler must keep
};

// Works until the process has used the given processor time, however slowly a busy machine lets this
// thread run; gives up after a minute on the clock.
TSpin SpinForProcessorTime(ULONGLONG milliseconds) {
  TSpin spin;
  const ULONGLONG start = ProcessProcessorTime();
  const ULONGLONG clockStart = GetTickCount64();
  while (spin.ProcessTime < milliseconds && GetTickCount64() - clockStart < 60000) {
    for (int i = 0; i < 100000; ++i) spin.Work = spin.Work * 31 + 7;
    spin.ProcessTime = ProcessProcessorTime() - start;
  }
  return spin;
}

TEST(ThreadProcessorTime, CountsWorkButNotWaiting) {
  ULONGLONG start = ThreadProcessorTime();
  Sleep(300);
  EXPECT_LT(ThreadProcessorTime() - start, 100u) << "time asleep counted as work";

  // The other threads of the process wait meanwhile: nearly all of the process's time is this thread's.
  start = ThreadProcessorTime();
  const TSpin spin = SpinForProcessorTime(200);
  const ULONGLONG used = ThreadProcessorTime() - start;
  volatile unsigned sink = spin.Work;
  (void)sink;
  ASSERT_GE(spin.ProcessTime, 200u) << "the process was given no processor time in a minute";
  EXPECT_GE(used, 150u) << "work not counted";
}

}  // namespace

#include "platform/win/ThreadTime.h"

#include <gtest/gtest.h>

namespace {

// Spins until the clock has moved on by the given time; returns something the compiler must keep.
unsigned SpinFor(ULONGLONG milliseconds) {
  unsigned work = 0;
  for (const ULONGLONG start = GetTickCount64(); GetTickCount64() - start < milliseconds;) work = work * 31 + 7;
  return work;
}

TEST(ThreadProcessorTime, CountsWorkButNotWaiting) {
  ULONGLONG start = ThreadProcessorTime();
  Sleep(300);
  EXPECT_LT(ThreadProcessorTime() - start, 100u) << "time asleep counted as work";

  start = ThreadProcessorTime();
  volatile unsigned sink = SpinFor(300);
  (void)sink;
  // At least a good part of it: the machine may run other work beside this thread.
  EXPECT_GE(ThreadProcessorTime() - start, 50u) << "work not counted";
}

}  // namespace

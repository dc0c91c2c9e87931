#include "platform/win/ThreadTime.h"

namespace {

ULONGLONG Milliseconds(const FILETIME& time) {
  return (static_cast<ULONGLONG>(time.dwHighDateTime) << 32 | time.dwLowDateTime) / 10000;
}

}  // namespace

ULONGLONG ThreadProcessorTime() {
  FILETIME created, exited, kernel, user;
  if (!GetThreadTimes(GetCurrentThread(), &created, &exited, &kernel, &user))
    return GetTickCount64();
  return Milliseconds(kernel) + Milliseconds(user);
}

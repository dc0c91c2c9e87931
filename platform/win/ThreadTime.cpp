/*
 * Sums a thread's kernel and user times from GetThreadTimes, in milliseconds; the calling-thread
 * form falls back to the tick count.
 */
#include "platform/win/ThreadTime.h"

namespace {

ULONGLONG Milliseconds(const FILETIME& time) {
  // FILETIME counts 100-nanosecond units, so 10,000 make a millisecond.
  return (static_cast<ULONGLONG>(time.dwHighDateTime) << 32 | time.dwLowDateTime) / 10000;
}

}  // namespace

ULONGLONG ThreadProcessorTime() { return ThreadProcessorTime(GetCurrentThread()).value_or(GetTickCount64()); }

std::optional<ULONGLONG> ThreadProcessorTime(HANDLE thread) {
  FILETIME created, exited, kernel, user;
  if (!GetThreadTimes(thread, &created, &exited, &kernel, &user))
    return std::nullopt;
  return Milliseconds(kernel) + Milliseconds(user);
}

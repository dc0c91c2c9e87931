/*
 * Opens the threads a process has at construction and keeps their handles, so that Sample can read
 * their processor times again until destruction. The total sums each thread's largest reading;
 * threads started after construction are never counted.
 */
#include "tests/common/ThreadTimes.h"

#include <tlhelp32.h>

#include <algorithm>
#include <optional>

#include "platform/win/ThreadTime.h"

TThreadTimes::TThreadTimes(DWORD processId) {
  // A thread snapshot covers the whole system, so the process id argument does not matter; threads
  // are filtered by owner below.
  const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
  if (snapshot == INVALID_HANDLE_VALUE)
    return;
  THREADENTRY32 entry{};
  entry.dwSize = sizeof(entry);
  for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry))
    if (entry.th32OwnerProcessID == processId)
      if (const HANDLE thread = OpenThread(THREAD_QUERY_LIMITED_INFORMATION, FALSE, entry.th32ThreadID))
        FThreads.push_back({thread, 0, false});
  CloseHandle(snapshot);
  Sample();
}

TThreadTimes::~TThreadTimes() {
  for (const TThread& thread : FThreads) CloseHandle(thread.Handle);
}

void TThreadTimes::Sample() {
  for (TThread& thread : FThreads)
    if (const std::optional<ULONGLONG> time = ThreadProcessorTime(thread.Handle)) {
      // Keeps the largest reading, so a smaller one never lowers the total.
      thread.Milliseconds = std::max(thread.Milliseconds, *time);
      thread.Read = true;
    }
}

ULONGLONG TThreadTimes::Milliseconds() const {
  ULONGLONG total = 0;
  for (const TThread& thread : FThreads) total += thread.Milliseconds;
  return total;
}

bool TThreadTimes::AllRead() const {
  return std::all_of(FThreads.begin(), FThreads.end(), [](const TThread& thread) { return thread.Read; });
}

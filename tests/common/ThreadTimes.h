#pragma once
#include <windows.h>

#include <vector>

// The processor time the threads a process has now have used, in milliseconds, as last sampled: once a
// thread (or its process) has ended, Wine no longer tells its times.
class TThreadTimes {
public:
  explicit TThreadTimes(DWORD processId);
  ~TThreadTimes();
  TThreadTimes(const TThreadTimes&) = delete;
  TThreadTimes& operator=(const TThreadTimes&) = delete;

  size_t Count() const { return FThreads.size(); }
  void Sample();
  ULONGLONG Milliseconds() const;
  // Whether the times of each thread have been read at least once: one never read counts no work in
  // Milliseconds, though it may have worked all along.
  bool AllRead() const;

private:
  struct TThread {
    HANDLE Handle;
    ULONGLONG Milliseconds;
    bool Read;
  };
  std::vector<TThread> FThreads;
};

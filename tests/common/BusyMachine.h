#pragma once
#include <windows.h>

#include <gtest/gtest.h>

#include <optional>

#include "platform/win/ThreadTime.h"

// How long the program took for something, on the clock, and the processor time its threads used
// meanwhile, in milliseconds. Where a thread's times could not be read, its work is unknown, not none.
struct TTimedWait {
  ULONGLONG Elapsed;
  ULONGLONG Work;
  bool WorkKnown = true;
};

// Times work from its construction on: the clock, and the processor time of the thread that does it
// (the calling thread, or the one given).
class TWorkWatch {
public:
  explicit TWorkWatch(HANDLE thread = nullptr) : FThread(thread ? thread : GetCurrentThread()), FWorkBefore(Work()) {}
  TTimedWait Taken() const {
    const ULONGLONG elapsed = GetTickCount64() - FStart;
    const std::optional<ULONGLONG> work = Work();
    if (!work || !FWorkBefore)
      return {elapsed, 0, false};
    return {elapsed, *work - *FWorkBefore};
  }

private:
  std::optional<ULONGLONG> Work() const { return ThreadProcessorTime(FThread); }

  HANDLE FThread;
  ULONGLONG FStart = GetTickCount64();
  std::optional<ULONGLONG> FWorkBefore;
};

// A busy machine stretches the clock, not the work: the tests run beside others, and a program held up
// by them passes later than its limit as long as it worked no more than the limit meanwhile. A thread
// blocked in a wait works nothing as well, so the clock is capped. With 12 busy processes on 8 cores
// beside the whole suite the latest answer came after 1.7 s and the latest end after 0.9 s.
constexpr ULONGLONG BusyMachineClockCap = 4000;

// Within the limit on the clock, or later with no more than the limit of work and within the cap. A late
// wait whose work is unknown fails: it may have been busy all along.
testing::AssertionResult InTimeOrHeldUpByABusyMachine(const TTimedWait& wait, ULONGLONG limit);

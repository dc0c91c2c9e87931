#pragma once
#include <windows.h>

#include <cstdint>

// When the halo's follow timer ticks. Following by polling costs a wake-up every 10 ms, so the timer
// ticks only while the pointer moves or something animates, and rests once both have been quiet for a
// short time; the mouse hook's next move or button event starts it again. Times are milliseconds of any
// steady clock.
class THaloFollowPace {
public:
  // About five ticks: long enough that a pointer that only slows down is still followed.
  static constexpr uint64_t QuietMilliseconds = 50;

  // A follow tick at now found the pointer at pointer; active: something animates, or the mouse hook saw
  // the pointer move since the last tick (its new place may not be readable yet). Returns whether the
  // timer goes on ticking; false once it may rest, the halo having been placed on the pointer by this tick.
  bool Tick(uint64_t now, POINT pointer, bool active);
  // A move or button event at now. Returns true when the timer rested and is to start again.
  bool Wake(uint64_t now);
  bool Resting() const { return FResting; }

private:
  bool FResting = true;  // until the halo is switched on
  bool FPointerSeen = false;
  POINT FPointer{};
  uint64_t FLastActivity = 0;
};

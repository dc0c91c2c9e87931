#pragma once
#include <windows.h>

#include <cstdint>

// How often the halo's follow timer ticks. Following by polling costs a wake-up at every tick, so the
// timer ticks fast only while the pointer moves or something animates, and at a resting pace once both
// have been quiet for a short time. The resting pace still finds a pointer that moved without the mouse
// hook seeing it (another program's SetCursorPos; under Wine, any move over a window that is not Wine's),
// a window another program made topmost over the halo, and a new DPI of the monitor under the pointer;
// the mouse hook's next move or button event brings the fast pace back at once. Times are milliseconds
// of any steady clock.
class THaloFollowPace {
public:
  static constexpr UINT FastMilliseconds = 10;
  // Each resting tick reads the pointer, which under Wine is a round trip to the X server, and checks
  // the halo's place in the stacking order and the monitor's DPI, which are not: this pace keeps that
  // near a quarter of a percent of a core and still mends each of them within 150 ms.
  static constexpr UINT RestingMilliseconds = 120;
  // About five fast ticks: long enough that a pointer that only slows down is still followed.
  static constexpr uint64_t QuietMilliseconds = 50;

  // A follow tick at now found the pointer at pointer; active: something animates, or the mouse hook saw
  // the pointer move since the last tick (its new place may not be readable yet). Returns the interval to
  // the next tick: the resting one once all has been quiet, the halo having been placed by this tick.
  UINT Tick(uint64_t now, POINT pointer, bool active);
  // A move or button event at now. Returns true when the timer rested and is to tick fast again.
  bool Wake(uint64_t now);
  bool Resting() const { return FResting; }
  // Whether the last tick found the pointer at this place.
  bool PointerAt(POINT pointer) const {
    return FPointerSeen && pointer.x == FPointer.x && pointer.y == FPointer.y;
  }

private:
  bool FResting = true;  // until the halo is switched on
  bool FPointerSeen = false;
  POINT FPointer{};
  uint64_t FLastActivity = 0;
};

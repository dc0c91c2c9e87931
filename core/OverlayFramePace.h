#pragma once
#include <cstdint>

// When the keystroke overlay draws its caps. Drawing takes milliseconds (a bar across the monitor
// several), and the hooks, on the same thread, hold every key from its program meanwhile. A key after a
// quiet moment (no key and no drawing for a display frame) is drawn at once. Keys that come faster, as a
// paste or a macro types them, only change the caps, and one frame draws them all once they pause for a
// display frame, or at the latest LongestWaitMilliseconds after the first of them. Times are
// milliseconds of any steady clock.
class TOverlayFramePace {
public:
  static constexpr uint64_t FrameMilliseconds = 16;
  static constexpr uint64_t LongestWaitMilliseconds = 100;

  // A key at now: 0 to draw it now, else the milliseconds until the frame owed is due (one frame for
  // all the keys that come until then).
  uint64_t Request(uint64_t now);
  // The milliseconds until the frame owed is due; 0 when it is due now.
  uint64_t Wait(uint64_t now) const;
  // A frame was drawn at now; none is owed any more.
  void Drawn(uint64_t now);
  // Whether a frame is owed.
  bool Pending() const { return FPending; }
  // Forgets the frame owed and what came before: the next key is drawn at once.
  void Reset();

private:
  bool FPending = false;
  bool FBusy = false;  // a key or a drawing has been seen
  uint64_t FLastBusy = 0;
  uint64_t FOwedSince = 0;
};

// The steady clock the overlay paces its frames by, in milliseconds: finer than GetTickCount64, whose
// steps of about 16 ms on Windows are a whole frame.
uint64_t FramePaceMilliseconds();

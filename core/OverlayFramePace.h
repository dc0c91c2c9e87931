#pragma once
#include <cstdint>

// When the keystroke overlay draws the frame of a new key. Drawing takes milliseconds (a bar across the
// monitor several), and the hooks, on the same thread, hold every key from its program meanwhile: a key
// that comes less than a display frame after the last drawing only changes the caps, and one frame draws
// all of them once that display frame is over. A key after a quiet moment is drawn at once. Times are
// milliseconds of any steady clock.
class TOverlayFramePace {
public:
  static constexpr uint64_t FrameMilliseconds = 16;

  // A key at now wants its frame: 0 to draw it now, else the milliseconds until the frame that draws it
  // is due (one frame for all the keys that come until then).
  uint64_t Request(uint64_t now);
  // A frame was drawn at now; none is owed any more.
  void Drawn(uint64_t now);
  // Whether a frame is owed.
  bool Pending() const { return FPending; }
  // Forgets the frame owed and the last drawing: the next key is drawn at once.
  void Reset();

private:
  bool FPending = false;
  bool FDrawn = false;
  uint64_t FLastDrawn = 0;
  uint64_t FDue = 0;
};

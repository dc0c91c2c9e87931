#pragma once
#include <windows.h>

#include <cstdint>

class TSettings;

// The click mark's geometry, colour and fade, apart from its window.

// A square of half the halo's side, centred on the halo whose top-left corner and client width are given.
RECT MarkBounds(POINT haloTopLeft, int haloClientWidth);
// MouseLColor for the left button, MouseRColor for the right one, whatever the click-colour switches say.
uint32_t MarkColor(const TSettings& settings, bool left);

// The mark's constant alpha: 120 at first, 6 less at every tick; the tick that reaches 0 closes it.
class TMarkFade {
public:
  static constexpr int StartAlpha = 120;
  static constexpr int AlphaStep = 6;

  int Alpha() const { return FAlpha; }
  // One fade tick; true when the mark is to be redrawn at the new alpha, false when it closes.
  bool Tick() {
    FAlpha -= AlphaStep;
    return FAlpha > 0;
  }

private:
  int FAlpha = StartAlpha;
};

/*
 * Places the click mark inside the halo and picks its colour by button.
 */
#include "core/MarkFade.h"

#include "core/Settings.h"

RECT MarkBounds(POINT haloTopLeft, int haloClientWidth) {
  const int side = haloClientWidth / 2;
  // Halo width 100 gives side 50 and inset 25, so the mark spans 25..75.
  const LONG left = haloTopLeft.x + side / 2;
  const LONG top = haloTopLeft.y + side / 2;
  return {left, top, left + side, top + side};
}

uint32_t MarkColor(const TSettings& settings, bool left) { return left ? settings.MouseLColor : settings.MouseRColor; }

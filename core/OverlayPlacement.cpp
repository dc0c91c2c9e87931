/*
 * Turns the overlay's position settings into a window origin in the work area, and its opacity
 * percent into a byte alpha.
 */
#include "core/OverlayPlacement.h"

#include <algorithm>

#include "platform/rtl/Rounding.h"

namespace {

// Free width 600 at position 150 gives 600 × 50 / 100 = 300, halfway across.
LONG Offset(LONG freeSpace, int position) { return static_cast<LONG>(Round(freeSpace * (position / 3.0) / 100.0)); }

}  // namespace

POINT OverlayWindowPos(const RECT& workArea, int width, int height, bool bar, int posHoriz, int posVert) {
  POINT pos;
  pos.x = bar ? workArea.left : workArea.left + Offset(workArea.right - workArea.left - width, posHoriz);
  pos.y = workArea.top + Offset(workArea.bottom - workArea.top - height, posVert);
  return pos;
}

uint8_t KeyConstantAlpha(int keyAlpha) {
  // Computed in 64 bits so a huge percent cannot overflow before the clamp.
  const int64_t alpha = int64_t{keyAlpha} * 255 / 100;
  return static_cast<uint8_t>(std::clamp<int64_t>(alpha, 0, 255));
}

#include "shell/PositionPreviewLayout.h"

#include <windows.h>

#include "platform/rtl/Rounding.h"

namespace {

// The place along an axis with `free` pixels to spare, for a position of 0..300.
int PlaceOnAxis(int free, int position) { return static_cast<int>(Round(free * (position / 3.0) / 100)); }

}  // namespace

TPositionPreviewLayout GetPositionPreviewLayout(int previewWidth, int previewHeight, int dpi, int keyMode,
                                                int keyPosHoriz, int keyPosVert) {
  TPositionPreviewLayout layout;
  layout.Bar = keyMode != 0;
  layout.BoxCorner = MulDiv(4, dpi, 96);
  layout.CapCorner = layout.BoxCorner / 2;
  const int boxHeight = previewHeight / 8;
  const int margin = boxHeight / 6;
  const int boxWidth = 3 * boxHeight - 3 * margin;
  const int cap = boxHeight - 2 * margin;
  const int freeWidth = previewWidth - boxWidth - 1;
  // The caps of the bar stand where a centred corner box would.
  const int x = layout.Bar ? freeWidth * 50 / 100 : PlaceOnAxis(freeWidth, keyPosHoriz);
  const int y = PlaceOnAxis(previewHeight - boxHeight - 1, keyPosVert);
  layout.Box = layout.Bar ? TPreviewShape{0, y, previewWidth, boxHeight} : TPreviewShape{x, y, boxWidth, boxHeight};
  layout.WideCap = {x + margin, y + margin, 2 * cap, cap};
  layout.SquareCap = {x + 2 * margin + 2 * cap, y + margin, cap, cap};
  return layout;
}

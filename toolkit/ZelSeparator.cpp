/*
 * Stores the orientation with a repaint and draws the line through the painter.
 */
#include "toolkit/ZelSeparator.h"

#include "platform/forms/CanvasGraphics.h"
#include "toolkit/Win11Painter.h"

void TZelSeparator::SetOrientation(TZelOrientation Value) { SetAndInvalidate(FOrientation, Value); }

void TZelSeparator::Paint() {
  TCanvasGraphics graphics(Canvas());
  // The rectangle is one pixel short of the width and height.
  const Gdiplus::RectF rect(0, 0, static_cast<Gdiplus::REAL>(Width() - 1), static_cast<Gdiplus::REAL>(Height() - 1));
  TZelControlState state;
  state.Enabled = Enabled();
  Painter->DrawSeparator(Dpi(), *graphics, rect, FOrientation, state);
}

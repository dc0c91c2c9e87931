#pragma once
#include <windows.h>

#include "toolkit/ZelTypes.h"

// What a flyout opens from: a control, given as its rectangle on the screen, or a point (an empty
// rectangle at the point).
struct TFlyoutAnchor {
  RECT Rect{};
  bool IsControl = false;

  static TFlyoutAnchor AtPoint(POINT point) { return {{point.x, point.y, point.x, point.y}, false}; }
  static TFlyoutAnchor AtControl(const RECT& screenRect) { return {screenRect, true}; }
};

// The top-left corner of a flyout of Size opened from Anchor in Direction, inside WorkArea (the work
// area of the anchor's monitor: the taskbar is never covered).
// Up and down: above or below the point or control (centred on a control), on the other side when the
// first does not fit. Left and right: beside it, overlapping it by 5 pixels at 96 DPI, never flipped.
// Then the flyout is moved into the work area; when it is larger than that, its top-left corner stays
// visible.
POINT PlaceFlyout(const TFlyoutAnchor& Anchor, TZelFlyoutDirection Direction, SIZE Size, int Dpi, const RECT& WorkArea);

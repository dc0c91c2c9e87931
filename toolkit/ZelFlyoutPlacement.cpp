#include "toolkit/ZelFlyoutPlacement.h"

#include <algorithm>

namespace {

bool FitsVertically(int top, int height, const RECT& area) { return top >= area.top && top + height <= area.bottom; }

// Above (up) or below (down) the anchor's rectangle; a point is a rectangle of no height.
int VerticalTop(const RECT& anchor, bool above, int height) { return above ? anchor.top - height : anchor.bottom; }

}  // namespace

POINT PlaceFlyout(const TFlyoutAnchor& Anchor, TZelFlyoutDirection Direction, SIZE Size, int Dpi,
                  const RECT& WorkArea) {
  const RECT& a = Anchor.Rect;
  const int overlap = MulDiv(5, Dpi, 96);
  POINT place{a.left, a.top};
  switch (Direction) {
    case fdUp:
    case fdDown: {
      const bool up = Direction == fdUp;
      if (Anchor.IsControl)
        place.x = a.left + (a.right - a.left - Size.cx) / 2;
      place.y = VerticalTop(a, up, Size.cy);
      if (!FitsVertically(place.y, Size.cy, WorkArea))
        place.y = VerticalTop(a, !up, Size.cy);
      break;
    }
    case fdLeft:
      place.x = a.left - Size.cx + overlap;
      break;
    case fdRight:
      place.x = a.right - overlap;
      break;
  }
  // The right and bottom edges first, so that a flyout larger than the work area keeps its top-left.
  place.x = std::max<int>(WorkArea.left, std::min<int>(place.x, WorkArea.right - Size.cx));
  place.y = std::max<int>(WorkArea.top, std::min<int>(place.y, WorkArea.bottom - Size.cy));
  return place;
}

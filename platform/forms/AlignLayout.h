#pragma once
#include <windows.h>

#include <vector>

#include "platform/forms/ControlTypes.h"

// One visible child as the layout sees it.
struct TAlignItem {
  TAlign Align = alNone;
  TAnchors Anchors = DefaultAnchors;
  RECT Bounds{};
  TSizeConstraints Constraints;
  // For a child that is not aligned: its bounds and the parent's client size when its anchors were
  // taken (the last time its bounds were set other than by the layout).
  RECT AnchorBounds{};
  SIZE AnchorParentSize{};
};

// The bounds of each child after laying out a parent's client area, in the order of the items (given
// in z-order, bottom first). Aligned children take the padded client area edge by edge: top ones, then
// bottom, left, right and finally the client-filling ones, each group in the order of its position
// along its edge; the others keep their distances to the edges they are anchored to. Every result
// respects its child's constraints.
std::vector<RECT> AlignControls(SIZE clientSize, const TPadding& padding, const std::vector<TAlignItem>& items);

/*
 * Computes the bounds of a parent's children in two passes. Aligned children are grouped by
 * alignment in a fixed order and sorted by position along their edge, and each takes its strip
 * from a shrinking space rectangle. Unaligned children are then placed from their anchor snapshot,
 * apart from that space. Size constraints apply to every result.
 */
#include "platform/forms/AlignLayout.h"

#include <algorithm>
#include <numeric>

namespace {

int Width(const RECT& r) { return r.right - r.left; }
int Height(const RECT& r) { return r.bottom - r.top; }

// The order in which the children of one alignment take their edge: the one nearest to it first, ties
// in z-order.
bool ComesFirst(TAlign align, const RECT& a, const RECT& b) {
  switch (align) {
    case alTop: return a.top < b.top;
    case alBottom: return a.bottom > b.bottom;
    case alLeft: return a.left < b.left;
    case alRight: return a.right > b.right;
    // alClient and any other value compare false, so stable_sort keeps those groups in z-order.
    default: return false;
  }
}

// Top and bottom children keep their own constrained height and span the space's full width; left
// and right keep their width and span its height; each then shrinks the space by its extent.
// Client children fill what remains and leave the space as it was.
RECT PlaceAligned(TAlign align, const TAlignItem& item, RECT& space) {
  // Clamped at zero, so once the edges of the space have crossed, the fill size is zero rather
  // than negative.
  const int availableWidth = std::max(0, Width(space));
  const int availableHeight = std::max(0, Height(space));
  const int width = item.Constraints.ConstrainWidth(Width(item.Bounds));
  const int height = item.Constraints.ConstrainHeight(Height(item.Bounds));
  const int fullWidth = item.Constraints.ConstrainWidth(availableWidth);
  const int fullHeight = item.Constraints.ConstrainHeight(availableHeight);
  RECT placed{};
  switch (align) {
    case alTop:
      placed = {space.left, space.top, space.left + fullWidth, space.top + height};
      space.top += height;
      break;
    case alBottom:
      placed = {space.left, space.bottom - height, space.left + fullWidth, space.bottom};
      space.bottom -= height;
      break;
    case alLeft:
      placed = {space.left, space.top, space.left + width, space.top + fullHeight};
      space.left += width;
      break;
    case alRight:
      placed = {space.right - width, space.top, space.right, space.top + fullHeight};
      space.right -= width;
      break;
    default:
      placed = {space.left, space.top, space.left + fullWidth, space.top + fullHeight};
      break;
  }
  return placed;
}

// One axis of an anchored child: its start and extent for the parent's new extent.
void AnchorAxis(bool nearEdge, bool farEdge, LONG start, int extent, int oldParent, int newParent, LONG& newStart,
                int& newExtent) {
  newStart = start;
  newExtent = extent;
  if (oldParent <= 0)
    return;  // anchors taken before the parent had a size say nothing yet
  const int growth = newParent - oldParent;
  // With both edges anchored, the extent grows with the parent: 100 to 150 stretches 30 to 80.
  // With only the far edge anchored, the start moves by the growth.
  if (nearEdge && farEdge)
    newExtent = extent + growth;
  else if (farEdge)
    newStart = start + growth;
  else if (!nearEdge)
    newStart = MulDiv(start * 2 + extent, newParent, oldParent * 2) - extent / 2;  // the centre keeps its share
}

RECT PlaceAnchored(const TAlignItem& item, SIZE clientSize) {
  const RECT& base = item.AnchorBounds;
  LONG left = 0, top = 0;
  int width = 0, height = 0;
  AnchorAxis(item.Anchors & akLeft, item.Anchors & akRight, base.left, Width(base), item.AnchorParentSize.cx,
             clientSize.cx, left, width);
  AnchorAxis(item.Anchors & akTop, item.Anchors & akBottom, base.top, Height(base), item.AnchorParentSize.cy,
             clientSize.cy, top, height);
  width = item.Constraints.ConstrainWidth(std::max(0, width));
  height = item.Constraints.ConstrainHeight(std::max(0, height));
  return {left, top, left + width, top + height};
}

}  // namespace

int TSizeConstraints::ConstrainWidth(int width) const {
  if (MinWidth > 0)
    width = std::max(width, MinWidth);
  if (MaxWidth > 0)
    width = std::min(width, MaxWidth);
  return width;
}

int TSizeConstraints::ConstrainHeight(int height) const {
  if (MinHeight > 0)
    height = std::max(height, MinHeight);
  if (MaxHeight > 0)
    height = std::min(height, MaxHeight);
  return height;
}

std::vector<RECT> AlignControls(SIZE clientSize, const TPadding& padding, const std::vector<TAlignItem>& items) {
  std::vector<RECT> result(items.size());
  // Padding insets the starting space; its right and bottom edges count back from the client size.
  RECT space{padding.Left, padding.Top, clientSize.cx - padding.Right, clientSize.cy - padding.Bottom};
  for (TAlign align : {alTop, alBottom, alLeft, alRight, alClient}) {
    std::vector<size_t> group;
    for (size_t i = 0; i < items.size(); ++i)
      if (items[i].Align == align)
        group.push_back(i);
    std::stable_sort(group.begin(), group.end(), [&](size_t a, size_t b) {
      return ComesFirst(align, items[a].Bounds, items[b].Bounds);
    });
    for (size_t i : group) result[i] = PlaceAligned(align, items[i], space);
  }
  // Anchored children come after the aligned pass and ignore the space it left.
  for (size_t i = 0; i < items.size(); ++i)
    if (items[i].Align == alNone)
      result[i] = PlaceAnchored(items[i], clientSize);
  return result;
}

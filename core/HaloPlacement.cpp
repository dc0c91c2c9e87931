/*
 * Geometry and look choices for the halo, worked out from plain values so that no window is
 * needed.
 */
#include "core/HaloPlacement.h"

POINT HaloFollowPoint(POINT pointer, const RECT& monitorBounds) {
  if (pointer.x == monitorBounds.left)
    ++pointer.x;
  if (pointer.y == monitorBounds.top)
    ++pointer.y;
  return pointer;
}

// Integer halving: a width of 5 puts the left edge 2 pixels left of the centre.
POINT HaloWindowTopLeft(POINT centre, int width, int height) { return {centre.x - width / 2, centre.y - height / 2}; }

THaloLook ChooseHaloLook(bool leftDown, bool rightDown, bool highlightOnClick) {
  if (rightDown)
    return {THaloPicture::Right, 255};
  if (leftDown)
    return {THaloPicture::Left, 255};
  return {THaloPicture::Normal, static_cast<uint8_t>(highlightOnClick ? 0 : 255)};
}

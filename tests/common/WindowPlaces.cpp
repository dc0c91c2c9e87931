/*
 * Reads a window's screen rectangle, its centre, and whether one window lies above another in the
 * z-order.
 */
#include "tests/common/WindowPlaces.h"

RECT WindowRect(HWND window) {
  RECT r{};
  GetWindowRect(window, &r);
  return r;
}

POINT CentreOf(const RECT& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

bool IsAbove(HWND upper, HWND lower) {
  for (HWND window = GetWindow(lower, GW_HWNDPREV); window; window = GetWindow(window, GW_HWNDPREV))
    if (window == upper)
      return true;
  return false;
}

#include "core/OverlayStacking.h"

namespace {

// One of this program's overlays: a click-through layered window of this process.
bool IsProgramOverlay(HWND window) {
  DWORD processId = 0;
  GetWindowThreadProcessId(window, &processId);
  if (processId != GetCurrentProcessId())
    return false;
  const LONG_PTR exStyle = GetWindowLongPtrW(window, GWL_EXSTYLE);
  return (exStyle & WS_EX_LAYERED) && (exStyle & WS_EX_TRANSPARENT);
}

bool Overlaps(HWND window, const RECT& area) {
  RECT bounds{}, common{};
  return GetWindowRect(window, &bounds) && IntersectRect(&common, &bounds, &area);
}

}  // namespace

bool IsCoveredByOtherWindow(HWND window, const std::optional<RECT>& area) {
  for (HWND above = GetTopWindow(nullptr); above; above = GetWindow(above, GW_HWNDNEXT)) {
    if (above == window)
      return false;
    // Hidden windows cover nothing.
    if (IsWindowVisible(above) && !IsProgramOverlay(above) && (!area || Overlaps(above, *area)))
      return true;
  }
  // Not among the top-level windows at all (not made yet): nothing is known to be above it.
  return false;
}

/*
 * Keeps the monitor list behind TScreen. List fills FMonitors from the system on first use, and
 * every lookup reads that cached vector, so the references it hands out stay valid until
 * RefreshMonitors, UseTestMonitors or UseSystemMonitors replaces it. Point and rectangle lookups
 * choose by containment or overlap and fall back to the nearest monitor by squared distance,
 * computed in 64 bits. Test mode builds the list from TMonitorSpec values instead of the system's
 * enumeration. RefreshOnDpiChange compares a freshly read DPI with the cached one to decide
 * whether to rebuild.
 */
#include "platform/forms/Screen.h"

#include <shellscalingapi.h>

#include <algorithm>
#include <cstdint>
#include <limits>

#include "platform/rtl/Errors.h"
#include "platform/win/GdiHandles.h"

TScreen Screen;

namespace {

// Takes the vertical effective DPI. If that call fails or reports 0, it uses the desktop DC's
// LOGPIXELSY, and then USER_DEFAULT_SCREEN_DPI when no DC or no positive value is available.
int QueryMonitorDpi(HMONITOR monitor) {
  UINT dpiX = 0;
  UINT dpiY = 0;
  if (SUCCEEDED(GetDpiForMonitor(monitor, MDT_EFFECTIVE_DPI, &dpiX, &dpiY)) && dpiY > 0)
    return static_cast<int>(dpiY);
  // Systems without per-monitor DPI: the one DPI of the desktop.
  const TWindowDC screen = BorrowWindowDC(nullptr);
  const int dpi = screen ? GetDeviceCaps(screen.Get().DC, LOGPIXELSY) : 0;
  return dpi > 0 ? dpi : USER_DEFAULT_SCREEN_DPI;
}

// Returning TRUE keeps the enumeration going, so a monitor whose info cannot be read is skipped
// without ending the list. MonitorNum is the position in the vector, so a skipped monitor leaves
// no gap in the indices.
BOOL CALLBACK AddMonitor(HMONITOR handle, HDC, LPRECT, LPARAM data) {
  auto& monitors = *reinterpret_cast<std::vector<TMonitor>*>(data);
  MONITORINFO info{};
  info.cbSize = sizeof(info);
  if (!GetMonitorInfoW(handle, &info))
    return TRUE;
  TMonitor monitor;
  monitor.Handle = handle;
  monitor.MonitorNum = static_cast<int>(monitors.size());
  monitor.Primary = (info.dwFlags & MONITORINFOF_PRIMARY) != 0;
  monitor.BoundsRect = info.rcMonitor;
  monitor.WorkareaRect = info.rcWork;
  monitor.PixelsPerInch = QueryMonitorDpi(handle);
  monitors.push_back(monitor);
  return TRUE;
}

std::vector<TMonitor> EnumerateSystemMonitors() {
  std::vector<TMonitor> monitors;
  EnumDisplayMonitors(nullptr, nullptr, AddMonitor, reinterpret_cast<LPARAM>(&monitors));
  if (monitors.empty()) {
    // No monitor listed (a session without a display): one monitor the size of the screen.
    TMonitor monitor;
    monitor.Primary = true;
    monitor.BoundsRect = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &monitor.WorkareaRect, 0);
    monitors.push_back(monitor);
  }
  return monitors;
}

// Empty or inverted rectangles count as 0, which is also what IntersectRect leaves when there is
// no overlap. The product is taken in 64 bits so large rectangles cannot overflow int.
int64_t Area(const RECT& rect) {
  if (rect.right <= rect.left || rect.bottom <= rect.top)
    return 0;
  return int64_t{rect.right - rect.left} * (rect.bottom - rect.top);
}

// The squared distance from a point to the nearest point of a rectangle; 0 inside.
int64_t DistanceSquared(const RECT& rect, POINT point) {
  // Right and bottom edges are exclusive. For {0,0,100,100} and the point (100,50), dx is 1 and
  // the distance is 1.
  const int64_t dx = point.x < rect.left     ? int64_t{rect.left} - point.x
                     : point.x >= rect.right ? int64_t{point.x} - rect.right + 1
                                             : 0;
  const int64_t dy = point.y < rect.top       ? int64_t{rect.top} - point.y
                     : point.y >= rect.bottom ? int64_t{point.y} - rect.bottom + 1
                                              : 0;
  return dx * dx + dy * dy;
}

// The squared distance between the nearest points of two rectangles; 0 when they touch or overlap.
int64_t DistanceSquared(const RECT& a, const RECT& b) {
  // Only one of the two differences can be positive on each axis. Edges that meet, such as a.left
  // == b.right, give 0.
  const int64_t dx = std::max<int64_t>({0, int64_t{a.left} - b.right, int64_t{b.left} - a.right});
  const int64_t dy = std::max<int64_t>({0, int64_t{a.top} - b.bottom, int64_t{b.top} - a.bottom});
  return dx * dx + dy * dy;
}

std::vector<TMonitor> ListTestMonitors(const std::vector<TMonitorSpec>& specs) {
  std::vector<TMonitor> monitors;
  for (const TMonitorSpec& spec : specs) {
    TMonitor monitor;
    monitor.MonitorNum = static_cast<int>(monitors.size());
    // Primary goes to whichever specs have their top-left at the origin, so a test may have none
    // or several primaries.
    monitor.Primary = spec.BoundsRect.left == 0 && spec.BoundsRect.top == 0;
    monitor.BoundsRect = spec.BoundsRect;
    monitor.WorkareaRect = spec.WorkareaRect;
    monitor.PixelsPerInch = spec.PixelsPerInch;
    monitors.push_back(monitor);
  }
  return monitors;
}

}  // namespace

const std::vector<TMonitor>& TScreen::List() {
  // An empty list means it has not been read yet. Once filled it is never empty: the system path
  // adds a fallback monitor and UseTestMonitors rejects an empty list. That is why the lookups
  // below may use front().
  if (FMonitors.empty())
    FMonitors = EnumerateSystemMonitors();
  return FMonitors;
}

int TScreen::MonitorCount() { return static_cast<int>(List().size()); }

const TMonitor& TScreen::Monitors(int index) {
  const auto& monitors = List();
  if (index < 0 || index >= static_cast<int>(monitors.size()))
    throw EError("monitor index " + std::to_string(index) + " out of range");
  return monitors[index];
}

const TMonitor& TScreen::MonitorFromPoint(POINT point) {
  const auto& monitors = List();
  // The comparison is strict, so among monitors at equal distance the earlier one wins.
  const TMonitor* nearest = &monitors.front();
  int64_t nearestDistance = std::numeric_limits<int64_t>::max();
  for (const TMonitor& monitor : monitors) {
    const int64_t distance = DistanceSquared(monitor.BoundsRect, point);
    if (distance < nearestDistance) {
      nearest = &monitor;
      nearestDistance = distance;
    }
  }
  return *nearest;
}

const TMonitor& TScreen::MonitorFromRect(const RECT& rect) {
  const auto& monitors = List();
  const TMonitor* best = nullptr;
  int64_t bestArea = 0;
  for (const TMonitor& monitor : monitors) {
    RECT common{};
    IntersectRect(&common, &monitor.BoundsRect, &rect);
    // Strict greater-than means ties go to the earlier monitor. A rectangle that overlaps nothing,
    // or has no area, leaves best null.
    if (const int64_t area = Area(common); area > bestArea) {
      best = &monitor;
      bestArea = area;
    }
  }
  if (best)
    return *best;
  // For a rectangle in a gap between monitors, this picks the one whose edge is nearest.
  const TMonitor* nearest = &monitors.front();
  int64_t nearestDistance = std::numeric_limits<int64_t>::max();
  for (const TMonitor& monitor : monitors) {
    const int64_t distance = DistanceSquared(monitor.BoundsRect, rect);
    if (distance < nearestDistance) {
      nearest = &monitor;
      nearestDistance = distance;
    }
  }
  return *nearest;
}

const TMonitor& TScreen::MonitorFromWindow(HWND window) {
  RECT rect{};
  if (IsIconic(window)) {
    WINDOWPLACEMENT placement{};
    placement.length = sizeof(placement);
    GetWindowPlacement(window, &placement);
    rect = placement.rcNormalPosition;
  } else {
    GetWindowRect(window, &rect);
  }
  return MonitorFromRect(rect);
}

RECT TScreen::DesktopRect() {
  const auto& monitors = List();
  // Starting from the first monitor's bounds keeps the union from including the origin when no
  // monitor covers it.
  RECT desktop = monitors.front().BoundsRect;
  for (const TMonitor& monitor : monitors) UnionRect(&desktop, &desktop, &monitor.BoundsRect);
  return desktop;
}

int TScreen::DesktopWidth() {
  const RECT desktop = DesktopRect();
  return desktop.right - desktop.left;
}

int TScreen::DesktopHeight() {
  const RECT desktop = DesktopRect();
  return desktop.bottom - desktop.top;
}

void TScreen::RefreshMonitors() {
  FMonitors = FTestMonitors ? ListTestMonitors(FTestSpecs) : EnumerateSystemMonitors();
}

void TScreen::RefreshOnDpiChange(POINT point) {
  const TMonitor& monitor = MonitorFromPoint(point);
  // In test mode, MonitorNum indexes FTestSpecs because ListTestMonitors numbers the monitors in
  // spec order. The fallback monitor has no handle, so it is compared with itself and never
  // triggers a refresh.
  const int dpi = FTestMonitors    ? FTestSpecs[monitor.MonitorNum].PixelsPerInch
                  : monitor.Handle ? QueryMonitorDpi(monitor.Handle)
                                   : monitor.PixelsPerInch;
  if (dpi != monitor.PixelsPerInch)
    RefreshMonitors();
}

void TScreen::UseTestMonitors(const std::vector<TMonitorSpec>& monitors) {
  if (monitors.empty())
    throw EError("a screen needs at least one monitor");
  // The cached list is rebuilt at once, so references taken from the earlier list no longer hold.
  FTestSpecs = monitors;
  FTestMonitors = true;
  FMonitors = ListTestMonitors(FTestSpecs);
}

void TScreen::SetTestMonitorDpi(int index, int dpi) {
  if (!FTestMonitors || index < 0 || index >= static_cast<int>(FTestSpecs.size()))
    throw EError("test monitor index " + std::to_string(index) + " out of range");
  // Only the spec changes. The cached monitor keeps its old PixelsPerInch until RefreshMonitors or
  // RefreshOnDpiChange reads the specs again.
  FTestSpecs[index].PixelsPerInch = dpi;
}

void TScreen::UseSystemMonitors() {
  FTestMonitors = false;
  FMonitors = EnumerateSystemMonitors();
}

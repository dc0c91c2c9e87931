/*
 * Enumerates the monitors into a vector through a callback and picks one by index. It falls back
 * to the first monitor enumerated or, when there are none, to the primary one. It then reads that
 * monitor's full width and effective DPI.
 */
#include "core/DisplayMonitor.h"

#include <shellscalingapi.h>
#include <windows.h>

#include <vector>

namespace {

BOOL CALLBACK CollectMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM data) {
  // The LPARAM carries the address of the caller's vector.
  reinterpret_cast<std::vector<HMONITOR>*>(data)->push_back(monitor);
  return TRUE;
}

std::vector<HMONITOR> EnumerateMonitors() {
  std::vector<HMONITOR> monitors;
  EnumDisplayMonitors(nullptr, nullptr, CollectMonitor, reinterpret_cast<LPARAM>(&monitors));
  return monitors;
}

}  // namespace

TMonitorGeometry GetDisplayMonitor(int index) {
  const std::vector<HMONITOR> monitors = EnumerateMonitors();
  HMONITOR monitor = nullptr;
  if (index >= 0 && static_cast<size_t>(index) < monitors.size())
    monitor = monitors[index];
  else if (!monitors.empty())
    monitor = monitors.front();
  else
    monitor = MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY);

  TMonitorGeometry geometry;
  MONITORINFO info{};
  info.cbSize = sizeof(info);
  // If GetMonitorInfoW fails, the width falls back to the primary screen's width; a failed or zero
  // DPI query leaves the default of 96.
  if (GetMonitorInfoW(monitor, &info))
    geometry.Width = info.rcMonitor.right - info.rcMonitor.left;
  else
    geometry.Width = GetSystemMetrics(SM_CXSCREEN);
  UINT dpiX = 0, dpiY = 0;
  if (SUCCEEDED(GetDpiForMonitor(monitor, MDT_EFFECTIVE_DPI, &dpiX, &dpiY)) && dpiX > 0)
    geometry.PixelsPerInch = static_cast<int>(dpiX);
  return geometry;
}

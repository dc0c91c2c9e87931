#pragma once
#include <vector>

#include "platform/forms/Screen.h"

// Gives the screen a test's own monitors for the lifetime of the object (Wine shows only one).
class TTestMonitors {
public:
  explicit TTestMonitors(const std::vector<TMonitorSpec>& monitors) { Screen.UseTestMonitors(monitors); }
  ~TTestMonitors() { Screen.UseSystemMonitors(); }
  TTestMonitors(const TTestMonitors&) = delete;
  TTestMonitors& operator=(const TTestMonitors&) = delete;
};

// A monitor without taskbar at 96 DPI unless told otherwise.
inline TMonitorSpec TestMonitor(RECT bounds, int dpi = 96) { return {bounds, bounds, dpi}; }

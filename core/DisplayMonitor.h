#pragma once

// What the key bar needs to know of one monitor.
struct TMonitorGeometry {
  int Width = 0;  // full width in pixels, not the work area
  int PixelsPerInch = 96;
};

// Monitor `index` in the system's enumeration order. An index that names no monitor means the first
// one, as the main form treats a stale monitor setting.
TMonitorGeometry GetDisplayMonitor(int index);

#pragma once
#include <windows.h>

#include <vector>

// One display as the screen saw it when it last listed the monitors.
class TMonitor {
public:
  HMONITOR Handle = nullptr;  // null for a monitor given by a test
  int MonitorNum = 0;         // index in the screen's monitor list
  bool Primary = false;
  RECT BoundsRect{};
  RECT WorkareaRect{};
  int PixelsPerInch = USER_DEFAULT_SCREEN_DPI;

  int Left() const { return BoundsRect.left; }
  int Top() const { return BoundsRect.top; }
  int Width() const { return BoundsRect.right - BoundsRect.left; }
  int Height() const { return BoundsRect.bottom - BoundsRect.top; }
};

// What a test gives the screen in place of the system's monitors.
struct TMonitorSpec {
  RECT BoundsRect{};
  RECT WorkareaRect{};
  int PixelsPerInch = USER_DEFAULT_SCREEN_DPI;
};

// The monitor list. It is read from the system on first use and kept until RefreshMonitors (the
// application does that on WM_DISPLAYCHANGE and on a work-area change), so indices stay stable in between.
// The monitors it hands out stay valid until the next refresh.
class TScreen {
public:
  int MonitorCount();
  // The monitor at an index; EError for an index outside 0..MonitorCount-1.
  const TMonitor& Monitors(int index);
  // The monitor that holds the point, or the nearest one.
  const TMonitor& MonitorFromPoint(POINT point);
  // The monitor that shares the largest area with the rectangle, or the nearest one.
  const TMonitor& MonitorFromRect(const RECT& rect);
  // The monitor that holds most of the window (its restored rectangle while minimised).
  const TMonitor& MonitorFromWindow(HWND window);

  // The bounding rectangle of all monitors (the virtual desktop).
  RECT DesktopRect();
  int DesktopLeft() { return DesktopRect().left; }
  int DesktopTop() { return DesktopRect().top; }
  int DesktopWidth();
  int DesktopHeight();

  // Reads the system's monitors again (while test monitors are in place, the test's monitors).
  void RefreshMonitors();
  // The display scale can change without a display change: reads the DPI of the monitor that holds the
  // point from the system and, when the list holds another one, reads the list again. Cheap enough for a
  // timer.
  void RefreshOnDpiChange(POINT point);

  // The seam for tests: the screen shows these monitors, in this order, until UseSystemMonitors.
  void UseTestMonitors(const std::vector<TMonitorSpec>& monitors);
  // The display scale of a test monitor changes as the system's does: the list keeps the DPI it read
  // until it is read again. EError for an index outside the test's monitors.
  void SetTestMonitorDpi(int index, int dpi);
  void UseSystemMonitors();
  bool HasTestMonitors() const { return FTestMonitors; }

private:
  const std::vector<TMonitor>& List();

  std::vector<TMonitor> FMonitors;
  bool FTestMonitors = false;
  // What the system reports while test monitors are in place.
  std::vector<TMonitorSpec> FTestSpecs;
};

extern TScreen Screen;

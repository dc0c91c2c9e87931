#include <gtest/gtest.h>
#include <windows.h>

#include "platform/forms/Screen.h"
#include "platform/rtl/Errors.h"
#include "tests/common/TestMonitors.h"

namespace {

bool operator==(const RECT& a, const RECT& b) { return EqualRect(&a, &b) != 0; }

TEST(Screen, ListsTheSystemsMonitor) {
  Screen.RefreshMonitors();
  ASSERT_GE(Screen.MonitorCount(), 1);
  const TMonitor& first = Screen.Monitors(0);
  EXPECT_EQ(first.MonitorNum, 0);
  EXPECT_NE(first.Handle, nullptr);
  EXPECT_EQ(first.Width(), GetSystemMetrics(SM_CXSCREEN));
  EXPECT_EQ(first.Height(), GetSystemMetrics(SM_CYSCREEN));
  EXPECT_EQ(first.PixelsPerInch, 96);  // the test prefix keeps the default LogPixels
  EXPECT_TRUE(Screen.DesktopRect() == first.BoundsRect);
  EXPECT_THROW(Screen.Monitors(Screen.MonitorCount()), EError);
  EXPECT_THROW(Screen.Monitors(-1), EError);
}

// A primary monitor and a second one left of it, higher and at another DPI.
class TwoMonitors : public testing::Test {
protected:
  TTestMonitors FMonitors{{TestMonitor({0, 0, 1920, 1080}), {{-1280, -200, 0, 824}, {-1280, -200, 0, 784}, 144}}};
};

TEST_F(TwoMonitors, AreGivenInOrderWithTheirValues) {
  ASSERT_EQ(Screen.MonitorCount(), 2);
  EXPECT_TRUE(Screen.Monitors(0).Primary);
  const TMonitor& second = Screen.Monitors(1);
  EXPECT_EQ(second.MonitorNum, 1);
  EXPECT_EQ(second.Left(), -1280);
  EXPECT_EQ(second.Top(), -200);
  EXPECT_EQ(second.Height(), 1024);
  EXPECT_EQ(second.WorkareaRect.bottom, 784);
  EXPECT_EQ(second.PixelsPerInch, 144);
  // A refresh does not bring the system's monitors back while a test holds its own.
  Screen.RefreshMonitors();
  EXPECT_EQ(Screen.MonitorCount(), 2);
}

TEST_F(TwoMonitors, TheDesktopIsTheirUnion) {
  EXPECT_TRUE(Screen.DesktopRect() == (RECT{-1280, -200, 1920, 1080}));
  EXPECT_EQ(Screen.DesktopLeft(), -1280);
  EXPECT_EQ(Screen.DesktopTop(), -200);
  EXPECT_EQ(Screen.DesktopWidth(), 3200);
  EXPECT_EQ(Screen.DesktopHeight(), 1280);
}

TEST_F(TwoMonitors, PointsAndRectanglesFindTheirMonitor) {
  struct Case {
    POINT Point;
    int Expected;
  };
  const Case pointCases[] = {
      {{0, 0}, 0},                                             // the left edge belongs to the monitor that starts there
      {{-1, 0}, 1},      {{1919, 1079}, 0}, {{5000, 500}, 0},  // right of everything: nearest
      {{-3000, 0}, 1},   {{-100, 900}, 1},  // below the second monitor, nearer to it than to the first
      {{-100, 2000}, 0},
  };
  for (const Case& c : pointCases)
    EXPECT_EQ(Screen.MonitorFromPoint(c.Point).MonitorNum, c.Expected) << c.Point.x << "," << c.Point.y;

  EXPECT_EQ(Screen.MonitorFromRect({-300, 0, 100, 100}).MonitorNum, 1);     // mostly on the second
  EXPECT_EQ(Screen.MonitorFromRect({-100, 0, 300, 100}).MonitorNum, 0);     // mostly on the first
  EXPECT_EQ(Screen.MonitorFromRect({-2000, 0, -1500, 100}).MonitorNum, 1);  // off the desktop: nearest
}

// The display scale changes under the point or elsewhere: only a change of the monitor that holds the
// point (or is nearest to it) has the list read again, and then with every monitor's new DPI.
TEST_F(TwoMonitors, ADpiChangeIsReadForTheMonitorUnderThePoint) {
  const struct {
    const char* Name;
    POINT Point;
    int NewDpis[2];
    int Expected[2];
  } cases[] = {
      {"the second changed, a point on the first", {100, 100}, {96, 192}, {96, 144}},
      {"the second changed, a point on it", {-100, 100}, {96, 192}, {96, 192}},
      {"the second changed, a point nearest to it", {-5000, 100}, {96, 192}, {96, 192}},
      {"both changed, a point on the first", {100, 100}, {120, 192}, {120, 192}},
  };
  for (const auto& c : cases) {
    Screen.UseTestMonitors({TestMonitor({0, 0, 1920, 1080}), {{-1280, -200, 0, 824}, {-1280, -200, 0, 784}, 144}});
    for (int i = 0; i < 2; ++i) Screen.SetTestMonitorDpi(i, c.NewDpis[i]);
    EXPECT_EQ(Screen.Monitors(1).PixelsPerInch, 144) << c.Name << ": the list keeps what it read";
    Screen.RefreshOnDpiChange(c.Point);
    for (int i = 0; i < 2; ++i)
      EXPECT_EQ(Screen.Monitors(i).PixelsPerInch, c.Expected[i]) << c.Name << ", monitor " << i;
  }
  EXPECT_THROW(Screen.SetTestMonitorDpi(2, 96), EError);
}

TEST(Screen, RefusesAnEmptyMonitorList) { EXPECT_THROW(Screen.UseTestMonitors({}), EError); }

TEST(Screen, GoesBackToTheSystemsMonitors) {
  const int systemCount = [] {
    Screen.RefreshMonitors();
    return Screen.MonitorCount();
  }();
  {
    TTestMonitors monitors(
        {TestMonitor({0, 0, 800, 600}), TestMonitor({800, 0, 1600, 600}), TestMonitor({1600, 0, 2400, 600})});
    EXPECT_EQ(Screen.MonitorCount(), 3);
  }
  EXPECT_EQ(Screen.MonitorCount(), systemCount);
  EXPECT_FALSE(Screen.HasTestMonitors());
}

}  // namespace

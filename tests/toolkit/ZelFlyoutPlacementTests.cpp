/*
 * Checks PlaceFlyout, which turns an anchor, a direction, a flyout size, a DPI and a work area
 * into the flyout's top-left corner, and TMenuHoverDelays, which times the opening and closing of
 * a hovered menu row. Each expected value below is worked out by hand from the inputs.
 */
#include <gtest/gtest.h>

#include <vector>

#include "toolkit/ZelFlyoutPlacement.h"
#include "toolkit/ZelMenuHoverDelays.h"

namespace {

TEST(FlyoutPlacement, StaysInsideTheWorkAreaWhereverTheTaskbarIs) {
  const SIZE size{150, 93};
  const RECT bottomBar{0, 0, 1920, 1040};
  const RECT topBar{0, 40, 1920, 1080};
  const RECT leftBar{40, 0, 1920, 1080};
  struct TCase {
    const char* Name;
    RECT WorkArea;
    POINT Cursor;
    TZelFlyoutDirection Direction;
    POINT Expected;
  };
  // With a 150 x 93 flyout: up from (600, 700) gives y = 700 - 93 = 607; down from y 1000 would
  // end at 1093, past 1040, so it opens up at 907; at x 1900 the right edge 2050 passes 1920, so x
  // becomes 1770; a cursor on a taskbar is clamped into the work area (1040 - 93 = 947, or y 40);
  // sideways it overlaps the point by 5, as 600 - 5 = 595 and 600 - 150 + 5 = 455.
  const std::vector<TCase> cases = {
      {"up from the cursor", bottomBar, {600, 700}, fdUp, {600, 607}},
      {"down from the cursor", bottomBar, {600, 700}, fdDown, {600, 700}},
      {"up at the top opens down", bottomBar, {600, 50}, fdUp, {600, 50}},
      {"down at the bottom opens up", bottomBar, {600, 1000}, fdDown, {600, 907}},
      {"at the right edge", bottomBar, {1900, 700}, fdUp, {1770, 607}},
      {"on a bottom taskbar", bottomBar, {1900, 1060}, fdUp, {1770, 947}},
      {"under a top taskbar it opens down", topBar, {600, 100}, fdUp, {600, 100}},
      {"on a top taskbar", topBar, {1900, 20}, fdUp, {1770, 40}},
      {"on a left taskbar", leftBar, {20, 1000}, fdUp, {40, 907}},
      {"right of the point, overlapping", bottomBar, {600, 700}, fdRight, {595, 700}},
      {"left of the point, overlapping", bottomBar, {600, 700}, fdLeft, {455, 700}},
      {"right at the right edge is pushed back, not flipped", bottomBar, {1900, 700}, fdRight, {1770, 700}},
  };
  for (const TCase& c : cases) {
    const POINT place = PlaceFlyout(TFlyoutAnchor::AtPoint(c.Cursor), c.Direction, size, 96, c.WorkArea);
    EXPECT_EQ(place.x, c.Expected.x) << c.Name;
    EXPECT_EQ(place.y, c.Expected.y) << c.Name;
  }
}

TEST(FlyoutPlacement, BesideAControlItIsCentredAndScalesItsOverlap) {
  const RECT area{0, 0, 1920, 1040};
  const RECT control{400, 300, 600, 340};
  // Centred on a control 200 wide: 400 + (200 - 100) / 2 = 450; up sits on its top at 300 - 93 =
  // 207, down on its bottom at 340, and a control near the top makes an up flyout open down at 60.
  // At 144 DPI the sideways overlap is 8.
  EXPECT_EQ(PlaceFlyout(TFlyoutAnchor::AtControl(control), fdUp, {100, 93}, 96, area).x, 450);
  EXPECT_EQ(PlaceFlyout(TFlyoutAnchor::AtControl(control), fdUp, {100, 93}, 96, area).y, 207);
  EXPECT_EQ(PlaceFlyout(TFlyoutAnchor::AtControl(control), fdDown, {100, 93}, 96, area).y, 340);
  EXPECT_EQ(PlaceFlyout(TFlyoutAnchor::AtControl({400, 20, 600, 60}), fdUp, {100, 93}, 96, area).y, 60);
  EXPECT_EQ(PlaceFlyout(TFlyoutAnchor::AtControl(control), fdRight, {100, 93}, 144, area).x, 600 - 8);
  EXPECT_EQ(PlaceFlyout(TFlyoutAnchor::AtControl(control), fdLeft, {100, 93}, 144, area).x, 400 - 100 + 8);
  // Larger than the work area: its top-left corner stays in view.
  const POINT tall = PlaceFlyout(TFlyoutAnchor::AtPoint({600, 700}), fdUp, {100, 2000}, 96, area);
  EXPECT_EQ(tall.y, 0);
}

TEST(MenuHoverDelays, OpenAfter400AndCloseAfter350MillisecondsOnceEach) {
  TMenuHoverDelays delays;
  EXPECT_FALSE(delays.TakeOpen(10000));
  EXPECT_FALSE(delays.OpenIn(0));
  delays.RowEntered(1000);
  // A row entered at 1000 opens at 1400 and closes at 1350, so at 1100 the open is 300 ms away;
  // each Take answers true once, at or after its time, never before.
  EXPECT_EQ(delays.OpenIn(1100), 300u);
  EXPECT_FALSE(delays.TakeClose(1349));
  EXPECT_TRUE(delays.TakeClose(1350));
  EXPECT_FALSE(delays.TakeClose(1351));
  EXPECT_FALSE(delays.TakeOpen(1399));
  // Entering another row starts both again.
  delays.RowEntered(1390);
  EXPECT_FALSE(delays.TakeOpen(1400));
  EXPECT_TRUE(delays.TakeOpen(1790));
  EXPECT_FALSE(delays.OpenIn(1790));
  delays.RowEntered(2000);
  // RowsLeft drops both pending times, so nothing fires even much later.
  delays.RowsLeft();
  EXPECT_FALSE(delays.TakeOpen(3000));
  EXPECT_FALSE(delays.TakeClose(3000));
}

}  // namespace

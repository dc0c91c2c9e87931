/*
 * Checks the halo's pure geometry and look helpers without any window. These are the followed
 * point, the window origin and the chosen picture and alpha. It also checks the click marks'
 * bounds, colour and fade steps.
 */
#include <gtest/gtest.h>

#include "core/HaloPlacement.h"
#include "core/MarkFade.h"
#include "core/Settings.h"

namespace {

TEST(HaloPlacement, OnePixelInFromAMonitorsLeftAndTopEdges) {
  const RECT second{-1280, -200, 0, 824};  // a monitor left of and above the primary one
  struct Case {
    POINT Pointer;
    RECT Monitor;
    POINT Centre;
  };
  // A pointer on a monitor's left or top edge moves one pixel inward. For example, (0, 0) on the
  // primary monitor becomes (1, 1). On the second monitor, (-1280, -200) becomes (-1279, -199).
  const Case cases[] = {
      {{500, 400}, {0, 0, 1920, 1080}, {500, 400}},
      {{0, 400}, {0, 0, 1920, 1080}, {1, 400}},
      {{500, 0}, {0, 0, 1920, 1080}, {500, 1}},
      {{0, 0}, {0, 0, 1920, 1080}, {1, 1}},
      // Right and bottom edges are not moved.
      {{1919, 1079}, {0, 0, 1920, 1080}, {1919, 1079}},
      {{-1280, -200}, second, {-1279, -199}},
      {{-1, 823}, second, {-1, 823}},
  };
  for (const Case& c : cases) {
    const POINT centre = HaloFollowPoint(c.Pointer, c.Monitor);
    EXPECT_EQ(centre.x, c.Centre.x) << c.Pointer.x << "," << c.Pointer.y;
    EXPECT_EQ(centre.y, c.Centre.y) << c.Pointer.x << "," << c.Pointer.y;
  }
}

TEST(HaloPlacement, WindowIsCentredOnThePoint) {
  POINT topLeft = HaloWindowTopLeft({500, 400}, 150, 150);
  EXPECT_EQ(topLeft.x, 425);
  EXPECT_EQ(topLeft.y, 325);
  // An odd size halves down: 101 / 2 = 50, so x is -5 - 50 = -55 and y is 0 - 50 = -50.
  topLeft = HaloWindowTopLeft({-5, 0}, 101, 101);
  EXPECT_EQ(topLeft.x, -55);
  EXPECT_EQ(topLeft.y, -50);
}

TEST(HaloPlacement, RightWinsAndHighlightOnClickHidesTheIdleHalo) {
  struct Case {
    bool Left, Right, OnClick;
    THaloPicture Picture;
    uint8_t Alpha;
  };
  // Right beats left when both are down. Highlight-on-click gives alpha 0 only when no button is
  // down.
  const Case cases[] = {
      {false, false, false, THaloPicture::Normal, 255}, {false, false, true, THaloPicture::Normal, 0},
      {true, false, false, THaloPicture::Left, 255},    {true, false, true, THaloPicture::Left, 255},
      {false, true, false, THaloPicture::Right, 255},   {true, true, true, THaloPicture::Right, 255},
  };
  for (const Case& c : cases) {
    const THaloLook look = ChooseHaloLook(c.Left, c.Right, c.OnClick);
    EXPECT_EQ(look.Picture, c.Picture) << c.Left << c.Right << c.OnClick;
    EXPECT_EQ(look.Alpha, c.Alpha) << c.Left << c.Right << c.OnClick;
  }
}

TEST(MarkFade, BoundsAreHalfTheHaloCentredOnIt) {
  // A 150 halo gives a 75 mark. It is inset by (150 - 75) / 2 = 37, so it starts at (137, 237).
  RECT r = MarkBounds({100, 200}, 150);
  EXPECT_EQ(r.left, 137);
  EXPECT_EQ(r.top, 237);
  EXPECT_EQ(r.right - r.left, 75);
  EXPECT_EQ(r.bottom - r.top, 75);
  // Size 1 gives a width of 0.
  r = MarkBounds({0, 0}, 1);  // a tiny halo gives an empty mark, not a negative one
  EXPECT_EQ(r.right - r.left, 0);
}

TEST(MarkFade, ColourIgnoresTheClickColourSwitches) {
  TSettings settings;
  settings.MouseShowLColor = false;
  settings.MouseShowRColor = false;
  EXPECT_EQ(MarkColor(settings, true), settings.MouseLColor);
  EXPECT_EQ(MarkColor(settings, false), settings.MouseRColor);
}

// Alpha starts at 120 and drops by 6 per tick: 114, 108, … 6 are 19 redraws. The tick that reaches
// 0 returns false.
TEST(MarkFade, NineteenRedrawsThenClose) {
  TMarkFade fade;
  EXPECT_EQ(fade.Alpha(), 120);
  std::vector<int> redraws;
  while (fade.Tick()) redraws.push_back(fade.Alpha());
  ASSERT_EQ(redraws.size(), 19u);
  EXPECT_EQ(redraws.front(), 114);
  EXPECT_EQ(redraws.back(), 6);
  EXPECT_EQ(fade.Alpha(), 0);
}

}  // namespace

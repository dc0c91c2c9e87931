#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "toolkit/PainterBase.h"
#include "toolkit/ZelGDIUtils.h"

namespace {

using Gdiplus::PointF;
using Gdiplus::RectF;

TEST(IsLightColor, ThresholdIsStrictAndAlphaIgnored) {
  const struct {
    uint32_t Color;
    bool Light;
  } cases[] = {
      {0xFF808080, false},  // L = 128
      {0xFF818181, true},   // L = 129
      {0x00FFFFFF, true},   // alpha ignored
      {0xFFFF0000, false},  // 76
      {0xFF00FF00, true},   // 150
      {0xFF0000FF, false},  // 28
      {0xFF000000, false},
      {0x00000000, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(IsLightColor(c.Color), c.Light) << std::hex << c.Color;
}

struct TPathData {
  std::vector<PointF> Points;
  std::vector<BYTE> Types;
};

TPathData Data(Gdiplus::GraphicsPath& path) {
  TPathData data;
  const INT count = path.GetPointCount();
  data.Points.resize(count);
  data.Types.resize(count);
  path.GetPathPoints(data.Points.data(), count);
  path.GetPathTypes(data.Types.data(), count);
  return data;
}

// One figure whose last point closes it.
void ExpectOneClosedFigure(const TPathData& data) {
  ASSERT_FALSE(data.Types.empty());
  EXPECT_EQ(data.Types.front() & Gdiplus::PathPointTypePathTypeMask, Gdiplus::PathPointTypeStart);
  for (size_t i = 1; i < data.Types.size(); ++i)
    EXPECT_NE(data.Types[i] & Gdiplus::PathPointTypePathTypeMask, Gdiplus::PathPointTypeStart) << i;
  EXPECT_TRUE(data.Types.back() & Gdiplus::PathPointTypeCloseSubpath);
}

// Every point of the flattened outline lies on the circle.
void ExpectCircle(Gdiplus::GraphicsPath& path, PointF centre, float radius) {
  path.Flatten(nullptr, 0.05f);
  for (const PointF& p : Data(path).Points)
    EXPECT_NEAR(std::hypot(p.X - centre.X, p.Y - centre.Y), radius, 0.1) << p.X << "," << p.Y;
}

RectF Bounds(Gdiplus::GraphicsPath& path) {
  RectF bounds;
  path.GetBounds(&bounds);
  return bounds;
}

void ExpectRect(const RectF& actual, const RectF& expected) {
  EXPECT_NEAR(actual.X, expected.X, 0.01);
  EXPECT_NEAR(actual.Y, expected.Y, 0.01);
  EXPECT_NEAR(actual.Width, expected.Width, 0.01);
  EXPECT_NEAR(actual.Height, expected.Height, 0.01);
}

const TPainter painter;

TEST(ShapePaths, RectPathIsTheRectangleClosed) {
  const RectF rect(10.5f, 20, 30, 40);
  auto path = painter.GetRectPath(rect);
  const TPathData data = Data(*path);
  ASSERT_EQ(data.Points.size(), 4u);
  const PointF corners[] = {{10.5f, 20}, {40.5f, 20}, {40.5f, 60}, {10.5f, 60}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_FLOAT_EQ(data.Points[i].X, corners[i].X);
    EXPECT_FLOAT_EQ(data.Points[i].Y, corners[i].Y);
  }
  ExpectOneClosedFigure(data);
  EXPECT_EQ(path->GetFillMode(), Gdiplus::FillModeAlternate);
}

TEST(ShapePaths, RoundRectRunsAlongTheEdgesWithEachCornerItsOwnBox) {
  const RectF rect(10, 20, 100, 50);
  auto path = painter.GetRoundRectPath(rect, 8, 16, 24, 32);
  ExpectOneClosedFigure(Data(*path));
  ExpectRect(Bounds(*path), rect);
  // First point: the top-left arc starts at 180 degrees, on the left edge half a box down.
  EXPECT_NEAR(Data(*path).Points.front().X, 10, 0.01);
  EXPECT_NEAR(Data(*path).Points.front().Y, 24, 0.01);
  // Each corner is cut by its own box: the large bottom-left box cuts where the small top-left one
  // leaves the shape whole.
  EXPECT_FALSE(path->IsVisible(12.0f, 68.0f));
  EXPECT_TRUE(path->IsVisible(12.0f, 22.0f));
  EXPECT_FALSE(path->IsVisible(107.0f, 67.0f));  // bottom right, box 24
  EXPECT_TRUE(path->IsVisible(60.0f, 45.0f));
}

TEST(ShapePaths, RoundRectCornerCases) {
  // Box size 1: a corner that looks square.
  auto square = painter.GetRoundRectPath(RectF(0, 0, 20, 10), 1, 1, 1, 1);
  ExpectRect(Bounds(*square), RectF(0, 0, 20, 10));
  EXPECT_TRUE(square->IsVisible(0.6f, 0.6f));
  EXPECT_TRUE(square->IsVisible(19.4f, 9.4f));
  // Boxes as large as the square: a circle.
  auto circle = painter.GetRoundRectPath(RectF(5, 5, 40, 40), 40, 40, 40, 40);
  ExpectCircle(*circle, PointF(25, 25), 20);
}

TEST(ShapePaths, PillHasRoundCapsOfTheHeight) {
  const RectF rect(0, 0, 100, 20);
  auto path = painter.GetPillPath(rect);
  ExpectOneClosedFigure(Data(*path));
  ExpectRect(Bounds(*path), rect);
  EXPECT_TRUE(path->IsVisible(50.0f, 0.5f));
  EXPECT_FALSE(path->IsVisible(1.0f, 1.0f));  // the cap's corner is cut away
  EXPECT_TRUE(path->IsVisible(0.5f, 10.0f));

  // Narrower than tall: the caps keep the height as diameter and overlap, reaching past the width
  // on both sides (left cap centred at 15, right cap at -5).
  auto narrow = painter.GetPillPath(RectF(0, 0, 10, 30));
  const RectF bounds = Bounds(*narrow);
  EXPECT_NEAR(bounds.X, -5, 0.01);
  EXPECT_NEAR(bounds.Width, 20, 0.01);
  EXPECT_NEAR(bounds.Height, 30, 0.01);
}

TEST(ShapePaths, VerticalPillIsCentredWithCapsOfTheSmallerSide) {
  auto tall = painter.GetVertPillPath(RectF(0, 0, 20, 100));
  ExpectOneClosedFigure(Data(*tall));
  ExpectRect(Bounds(*tall), RectF(0, 0, 20, 100));
  EXPECT_FALSE(tall->IsVisible(1.0f, 1.0f));
  EXPECT_TRUE(tall->IsVisible(0.5f, 50.0f));

  // Wider than tall: one circle of the height, centred horizontally.
  auto wide = painter.GetVertPillPath(RectF(10, 0, 100, 30));
  ExpectCircle(*wide, PointF(60, 15), 15);
}

}  // namespace

/*
 * Renders small SVG documents through RenderText at a chosen bitmap size and checks premultiplied
 * ARGB pixels at chosen points. Svg wraps a body in an outer svg element, and its default 0 0 100
 * 100 viewBox on a 100 by 100 bitmap makes one user unit one pixel, so expected coordinates read
 * straight off the markup. Most tests loop over a table of cases and hand each rendering to
 * ExpectPixels or to single-channel checks. The tests cover shapes, transforms, path syntax, paint
 * and cascade, strokes, gradients, clip paths, blur filters, group opacity, viewport fitting, use
 * and symbol, and a document with no outer svg.
 */
#include <gtest/gtest.h>

#include <cwchar>
#include <string>
#include <utility>

#include "tests/platform/SvgTestSupport.h"

namespace {

// The root string is pasted unchanged after the namespace declarations, so a caller that passes
// its own attributes replaces the default viewBox. Without a viewBox, the default width and height
// decide the scale.
std::wstring Svg(const std::wstring& body, const std::wstring& root = L"viewBox=\"0 0 100 100\"") {
  return L"<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" " +
         root + L">" + body + L"</svg>";
}

// One expected pixel. Tolerance applies to each 8-bit channel separately, and the default of 0
// demands an exact match.
struct TProbe {
  int X, Y;
  uint32_t Pixel;  // premultiplied ARGB
  int Tolerance = 0;
};

// Compares the four bytes of each probe one at a time rather than the whole word. For example, an
// expected 0x80800000 with tolerance 2 accepts alpha and red anywhere from 0x7E to 0x82, and green
// and blue up to 2. A failing probe can report once per channel that is off.
void ExpectPixels(const TRendered& r, std::initializer_list<TProbe> probes, const char* what) {
  for (const TProbe& p : probes) {
    const uint32_t got = r.At(p.X, p.Y);
    // The shifts 0, 8, 16 and 24 visit blue, green, red and alpha in that order.
    for (int shift = 0; shift < 32; shift += 8) {
      const int g = int((got >> shift) & 0xFF), e = int((p.Pixel >> shift) & 0xFF);
      EXPECT_LE(std::abs(g - e), p.Tolerance)
          << what << " at (" << p.X << ", " << p.Y << "): got " << std::hex << got << ", expected " << p.Pixel;
    }
  }
}

// Each probe sits just inside or just outside an edge. For example, x=10 with width 30 covers
// pixel columns 10 to 39, so column 40 is empty. The circle of radius 20 about (50, 50) has its
// top at 30, so (50, 31) is inside, while (35, 35) lies about 21.2 from the centre and is outside.
// Both subpaths of the two-square path run the same way, so nonzero winding fills the middle and
// only evenodd leaves it empty.
TEST(SvgRender, BasicShapesInsideOutsideAndEdges) {
  const struct {
    const wchar_t* Body;
    std::initializer_list<TProbe> Probes;
  } cases[] = {
      {L"<rect x='10' y='20' width='30' height='40' fill='#ff0000'/>",
       {{10, 20, 0xFFFF0000}, {39, 59, 0xFFFF0000}, {9, 30, 0}, {40, 30, 0}, {20, 19, 0}, {20, 60, 0}}},
      {L"<circle cx='50' cy='50' r='20' fill='blue'/>",
       {{50, 50, 0xFF0000FF}, {50, 31, 0xFF0000FF}, {50, 28, 0}, {35, 35, 0}, {64, 64, 0}}},
      {L"<ellipse cx='50' cy='50' rx='40' ry='10' fill='lime'/>",
       {{15, 50, 0xFF00FF00}, {50, 42, 0xFF00FF00}, {50, 38, 0}, {50, 62, 0}}},
      // Rounded corners: the corner pixel is cut, the edge middle is not.
      {L"<rect x='0' y='0' width='100' height='100' rx='20' fill='#000'/>",
       {{0, 0, 0}, {2, 2, 0}, {50, 0, 0xFF000000}, {0, 50, 0xFF000000}}},
      {L"<line x1='0' y1='50' x2='100' y2='50' stroke='#00f' stroke-width='10'/>",
       {{50, 46, 0xFF0000FF}, {50, 53, 0xFF0000FF}, {50, 40, 0}, {50, 60, 0}}},
      {L"<polygon points='0,0 100,0 0,100' fill='red'/>", {{10, 10, 0xFFFF0000}, {90, 90, 0}}},
      {L"<polyline points='10 10 90 10 90 90' fill='none' stroke='red' stroke-width='4'/>",
       {{50, 10, 0xFFFF0000}, {90, 50, 0xFFFF0000}, {50, 50, 0}}},
      // fill-rule: the inner square is a hole only with evenodd.
      {L"<path fill-rule='evenodd' d='M0 0H100V100H0Z M25 25H75V75H25Z'/>",
       {{10, 10, 0xFF000000}, {50, 50, 0}}},
      {L"<path d='M0 0H100V100H0Z M25 25H75V75H25Z'/>", {{50, 50, 0xFF000000}}},
  };
  // Each case gets a fresh document and bitmap, so nothing carries over between cases.
  for (const auto& c : cases) {
    const TRendered r = RenderText(Svg(c.Body), 100, 100);
    ExpectPixels(r, c.Probes, "shape");
  }
}

TEST(SvgRender, TransformsPlaceShapes) {
  const struct {
    const wchar_t* Body;
    std::initializer_list<TProbe> Probes;
  } cases[] = {
      {L"<rect width='10' height='10' transform='translate(50 60)' fill='red'/>",
       {{55, 65, 0xFFFF0000}, {5, 5, 0}}},
      {L"<rect width='10' height='10' transform='scale(2) translate(10,10)' fill='red'/>",
       {{25, 25, 0xFFFF0000}, {39, 39, 0xFFFF0000}, {41, 41, 0}}},
      // A square turned 45 degrees about its centre reaches its corners out along the axes.
      {L"<rect x='40' y='40' width='20' height='20' transform='rotate(45 50 50)' fill='red'/>",
       {{50, 37, 0xFFFF0000}, {41, 41, 0}, {63, 50, 0xFFFF0000}}},
      {L"<rect width='20' height='20' transform='matrix(1 0 0 1 70 70)' fill='red'/>",
       {{75, 75, 0xFFFF0000}, {65, 65, 0}}},
      {L"<rect x='0' y='0' width='20' height='50' transform='skewX(45)' fill='red'/>",
       {{45, 45, 0xFFFF0000}, {5, 45, 0}}},
      {L"<g transform='translate(10 0)'><g transform='translate(0 10)'><rect width='5' height='5'/></g></g>",
       {{12, 12, 0xFF000000}, {2, 2, 0}}},
  };
  // Nested group translations add, which places the last case's 5 by 5 square at 10..15 on both
  // axes.
  for (const auto& c : cases) ExpectPixels(RenderText(Svg(c.Body), 100, 100), c.Probes, "transform");
}

// Each case checks only full coverage (255) or none (0) at one point for a bare path with the
// default black fill. In the relative case, the two coordinate pairs after m are implicit relative
// linetos to (90,10) and (90,90), giving the triangle above the diagonal. In the arc cases, the
// end points are 80 apart, exactly the diameter for radius 40, so the small arc is a half-disc and
// the flags choose which half.
TEST(SvgRender, PathGrammar) {
  const struct {
    const wchar_t* D;
    int X, Y;
    bool Inside;
  } cases[] = {
      {L"M10 10 L90 10 L90 90 Z", 80, 20, true},
      {L"M10 10 L90 10 L90 90 Z", 20, 80, false},
      {L"m10 10 80 0 0 80z", 80, 20, true},                          // implicit lineto after moveto
      {L"M10,10H90V90H10Z", 50, 50, true},
      {L"M10 10h80v80h-80z", 50, 50, true},
      {L"M10-10L90 90", 50, 50, false},                              // a line fills nothing
      {L"M5.5.5L95.5.5 95.5 95.5z", 90, 10, true},                   // compact numbers
      {L"M1e1 1e1 L9e1 1e1 L9e1 9e1z", 80, 20, true},                // exponents
      {L"M10 50 C10 0 90 0 90 50 Z", 50, 20, true},                   // cubic bulges up
      {L"M10 50 C10 0 90 0 90 50 S90 100 50 100 Z", 80, 70, true},   // smooth continuation
      {L"M10 50 Q50 -30 90 50 Z", 50, 20, true},
      {L"M10 50 Q50 -30 90 50 T 50 90 Z", 50, 60, true},
      {L"M10 50 A40 40 0 0 1 90 50 Z", 50, 15, true},               // upper half-disc
      {L"M10 50 A40 40 0 0 1 90 50 Z", 50, 85, false},
      {L"M10 50 A40 40 0 1 0 90 50 Z", 50, 85, true},               // large arc, other sweep
      {L"M10 50 a40 40 0 1090 0z", 50, 15, false},                   // compact flags "10" then "90"
      {L"M10 50 a40 40 0 0190 0z", 50, 15, true},
      {L"M10 10 L90 10 L90 90 Z M 20 20 L 30 x 40", 80, 20, true},     // a fault keeps what came before
      {L"L10 10 L90 10 L90 90 Z", 80, 20, false},                    // must begin with a moveto
  };
  for (const auto& c : cases) {
    const TRendered r = RenderText(Svg(L"<path d='" + std::wstring(c.D) + L"'/>"), 100, 100);
    // The failure message narrows each wide character to one byte, which keeps the ASCII path data
    // readable.
    EXPECT_EQ(r.Alpha(c.X, c.Y), c.Inside ? 255u : 0u) << std::string(c.D, c.D + wcslen(c.D));
  }
}

// Each case fills the whole 100 by 100 view or its middle, so a single probe at (50, 50) with a
// tolerance of 2 per channel checks the resolved paint. Half opacity of red expects 0x80800000:
// alpha 127.5 rounds to 0x80, and premultiplication scales red by the same factor.
TEST(SvgRender, PaintsStylesAndCascade) {
  const struct {
    const wchar_t* Body;
    uint32_t Pixel;  // at (50, 50)
  } cases[] = {
      {L"<rect width='100' height='100'/>", 0xFF000000},  // default fill is black
      {L"<rect width='100' height='100' fill='#0f0'/>", 0xFF00FF00},
      {L"<rect width='100' height='100' fill='rgb(0, 0, 255)'/>", 0xFF0000FF},
      {L"<rect width='100' height='100' fill='rgb(100%, 0%, 0%)'/>", 0xFFFF0000},
      {L"<rect width='100' height='100' fill='DarkOrange'/>", 0xFFFF8C00},
      {L"<rect width='100' height='100' fill='none'/>", 0},
      {L"<rect width='100' height='100' fill='red' style='fill: blue'/>", 0xFF0000FF},  // style wins
      {L"<g fill='red'><rect width='100' height='100'/></g>", 0xFFFF0000},               // inherited
      {L"<g style='fill:red'><rect width='100' height='100' fill='blue'/></g>", 0xFF0000FF},
      {L"<g fill='red'><rect width='100' height='100' fill='inherit'/></g>", 0xFFFF0000},
      {L"<g color='#00ff00'><rect width='100' height='100' fill='currentColor'/></g>", 0xFF00FF00},
      {L"<rect width='100' height='100' fill='url(#missing) #f00'/>", 0xFFFF0000},     // fallback
      {L"<rect width='100' height='100' fill='url(#missing)'/>", 0},
      {L"<rect width='100' height='100' fill='bogus'/>", 0xFF000000},  // bad value keeps the default
      {L"<rect width='100' height='100' fill='red' fill-opacity='0.5'/>", 0x80800000},
      {L"<rect width='100' height='100' fill='red' opacity='50%'/>", 0x80800000},
      {L"<g visibility='hidden'><rect width='100' height='100'/></g>", 0},
      {L"<g visibility='hidden'><rect width='100' height='100' visibility='visible'/></g>", 0xFF000000},
      {L"<g display='none'><rect width='100' height='100' display='inline'/></g>", 0},
      {L"<style>.a { fill: #00f } #b { fill: #0f0 }</style><rect class='a' width='100' height='100'/>",
       0xFF0000FF},
      {L"<style>rect { fill: #00f } #b { fill: #0f0 }</style><rect id='b' class='a' width='100' height='100'/>",
       0xFF00FF00},
      {L"<rect x='25%' y='25%' width='50%' height='50%' fill='red'/>", 0xFFFF0000},
  };
  // The probe tolerance of 2 absorbs rounding of half-opacity values on both sides of 128.
  for (const auto& c : cases) {
    const TRendered r = RenderText(Svg(c.Body), 100, 100);
    ExpectPixels(r, {{50, 50, c.Pixel, 2}}, "paint");
  }
}

TEST(SvgRender, StrokeProperties) {
  // Dashes of 10 with gaps of 10 along y = 50 from x = 0.
  const TRendered dashed = RenderText(
      Svg(L"<line x1='0' y1='50' x2='100' y2='50' stroke='red' stroke-width='4' stroke-dasharray='10 10'/>"), 100, 100);
  // A dash array of 10 10 from x=0 paints 0..10, leaves 10..20 empty and paints 20..30, so the
  // probes at 5, 15 and 25 land mid-dash or mid-gap.
  EXPECT_EQ(dashed.Alpha(5, 50), 255u);
  EXPECT_EQ(dashed.Alpha(15, 50), 0u);
  EXPECT_EQ(dashed.Alpha(25, 50), 255u);
  const TRendered offset = RenderText(
      Svg(L"<line x1='0' y1='50' x2='100' y2='50' stroke='red' stroke-width='4' stroke-dasharray='10' "
          L"stroke-dashoffset='10'/>"), 100, 100);
  // A single value of 10 is repeated to give 10 10. An offset of 10 starts the line in a gap,
  // which swaps on and off compared with the dashed line above.
  EXPECT_EQ(offset.Alpha(5, 50), 0u);
  EXPECT_EQ(offset.Alpha(15, 50), 255u);
  // Caps: square and round reach past the end point, butt does not.
  for (const auto& [cap, reaches] : {std::pair{L"butt", false}, {L"square", true}, {L"round", true}}) {
    const TRendered r = RenderText(Svg(L"<line x1='20' y1='50' x2='80' y2='50' stroke='red' stroke-width='20' "
                                       L"stroke-linecap='" + std::wstring(cap) + L"'/>"), 100, 100);
    EXPECT_EQ(r.Alpha(85, 50) == 255, reaches) << std::string(cap, cap + wcslen(cap));
  }
  // Scaled user space widens the stroke with it.
  const TRendered scaled = RenderText(
      Svg(L"<g transform='scale(4)'><line x1='0' y1='12.5' x2='25' y2='12.5' stroke='red'/></g>"), 100, 100);
  // The default width of 1 becomes 4 pixels about y = 12.5 × 4 = 50, covering 48 to 52, so 48 is
  // painted and 44 is not.
  EXPECT_EQ(scaled.Alpha(50, 48), 255u);
  EXPECT_EQ(scaled.Alpha(50, 44), 0u);
}

TEST(SvgRender, GradientsEndsAndMiddles) {
  const std::wstring linear =
      L"<defs><linearGradient id='g'><stop offset='0' stop-color='#000'/><stop offset='1' stop-color='#fff'/>"
      L"</linearGradient></defs><rect width='100' height='100' fill='url(#g)'/>";
  const TRendered l = RenderText(Svg(linear), 100, 100);
  // Default bounding-box units run the gradient from x=0 to x=1 of the rectangle, so red goes from
  // near 0 at the left edge through about 128 in the middle to near 255 at the right.
  EXPECT_LE(l.Red(0, 50), 4u);
  EXPECT_GE(l.Red(99, 50), 251u);
  EXPECT_NEAR(double(l.Red(50, 50)), 128, 4);
  EXPECT_EQ(l.Alpha(50, 50), 255u);

  // Stops come through href; units, transform and spread from the referencing gradient.
  const std::wstring inherited =
      L"<defs><linearGradient id='base'><stop offset='0' stop-color='red'/><stop offset='1' stop-color='blue'/>"
      L"</linearGradient><linearGradient id='v' href='#base' x2='0' y2='1'/></defs>"
      L"<rect width='100' height='100' fill='url(#v)'/>";
  const TRendered v = RenderText(Svg(inherited), 100, 100);
  // Gradient v takes its stops from base through href but sets its own vertical direction (x2=0,
  // y2=1), so the top is red and the bottom blue.
  EXPECT_GE(v.Red(50, 1), 250u);
  EXPECT_GE(v.Blue(50, 98), 250u);

  const std::wstring user =
      L"<defs><linearGradient id='g' gradientUnits='userSpaceOnUse' x1='0' x2='50' spreadMethod='reflect'>"
      L"<stop offset='0' stop-color='#000'/><stop offset='1' stop-color='#fff'/></linearGradient></defs>"
      L"<rect width='100' height='100' fill='url(#g)'/>";
  const TRendered u = RenderText(Svg(user), 100, 100);
  // In user space the ramp spans x 0 to 50. At pixel 49.5 the position is 0.99, so red is near
  // white. At 75.5 reflect turns 1.51 back into 0.49, giving about 128, and at 99.5 the value 1.99
  // reflects to 0.01, near black.
  EXPECT_GE(u.Red(49, 50), 245u);
  EXPECT_NEAR(double(u.Red(75, 50)), 128, 6);  // reflected back down
  EXPECT_LE(u.Red(99, 50), 10u);

  // gradientTransform turns the gradient within the box: left-to-right becomes top-to-bottom.
  const std::wstring turned =
      L"<defs><linearGradient id='g' gradientTransform='rotate(90 .5 .5)'><stop offset='0' stop-color='#000'/>"
      L"<stop offset='1' stop-color='#fff'/></linearGradient></defs>"
      L"<rect x='0' y='0' width='100' height='50' fill='url(#g)'/>";
  const TRendered t = RenderText(Svg(turned), 100, 100);
  // The rotation turns about the box centre (.5, .5) in bounding-box units. On the 100 by 50
  // rectangle the ramp therefore runs over the height: black at the top row, white at row 49, and
  // one value across each row.
  EXPECT_LE(t.Red(50, 0), 6u);
  EXPECT_GE(t.Red(50, 49), 249u);
  EXPECT_NEAR(double(t.Red(10, 25)), double(t.Red(90, 25)), 2);
  // A gradient stroke paints only the stroke.
  const std::wstring stroke =
      L"<defs><linearGradient id='g'><stop offset='0' stop-color='#f00'/><stop offset='1' stop-color='#f00'"
      L"/></linearGradient></defs><rect x='20' y='20' width='60' height='60' fill='none' stroke='url(#g)' "
      L"stroke-width='6'/>";
  const TRendered s = RenderText(Svg(stroke), 100, 100);
  // Both stops are the same opaque red, so the stroke band from 17 to 23 about x=20 must be
  // exactly 0xFFFF0000, and the unfilled middle stays empty.
  EXPECT_EQ(s.At(20, 50), 0xFFFF0000u);
  EXPECT_EQ(s.Alpha(50, 50), 0u);

  const std::wstring radial =
      L"<defs><radialGradient id='r'><stop offset='0' stop-color='#fff'/><stop offset='1' stop-color='#000' "
      L"stop-opacity='0'/></radialGradient></defs><circle cx='50' cy='50' r='50' fill='url(#r)'/>";
  const TRendered r = RenderText(Svg(radial), 100, 100);
  // Default radial geometry centres the gradient on the box with half its size as radius, here 50
  // pixels. Stop opacity falls from 1 to 0, so alpha at distance 25 is about half, and at (50, 2),
  // 47.5 away, it is near 0.
  EXPECT_GE(r.Alpha(50, 50), 250u);
  EXPECT_NEAR(double(r.Alpha(75, 50)), 128, 8);
  EXPECT_LE(r.Alpha(50, 2), 15u);
}

TEST(SvgRender, ClipPaths) {
  const std::wstring user =
      L"<defs><clipPath id='c'><rect x='0' y='0' width='50' height='100'/></clipPath></defs>"
      L"<circle cx='50' cy='50' r='40' fill='red' clip-path='url(#c)'/>";
  const TRendered a = RenderText(Svg(user), 100, 100);
  // The clip rectangle spans x 0 to 50 in user space, so only the left half of the circle remains.
  EXPECT_EQ(a.Alpha(40, 50), 255u);
  EXPECT_EQ(a.Alpha(60, 50), 0u);
  const std::wstring box =
      L"<defs><clipPath id='c' clipPathUnits='objectBoundingBox'><rect width='1' height='.5'/></clipPath></defs>"
      L"<rect x='20' y='20' width='60' height='60' fill='red' clip-path='url(#c)'/>";
  const TRendered b = RenderText(Svg(box), 100, 100);
  // In bounding-box units the clip covers the full width and the top half of the 20..80 rectangle,
  // which is y 20 to 50.
  EXPECT_EQ(b.Alpha(50, 30), 255u);
  EXPECT_EQ(b.Alpha(50, 70), 0u);
  // The clip is in the user space of the clipped element, its transform included.
  const std::wstring moved =
      L"<defs><clipPath id='c'><rect width='20' height='20'/></clipPath></defs>"
      L"<rect width='100' height='100' fill='red' transform='translate(50 50)' clip-path='url(#c)'/>";
  const TRendered m = RenderText(Svg(moved), 100, 100);
  // The clip rectangle goes through the same translate(50 50) as the element and keeps only 50..70
  // on both axes.
  EXPECT_EQ(m.Alpha(60, 60), 255u);
  EXPECT_EQ(m.Alpha(80, 80), 0u);
  EXPECT_EQ(m.Alpha(10, 10), 0u);
}

// A clip path cut by a clip path of its own shows only where both cover, and so does a child of a
// clip path cut by its own. The clip path a clip path names works in the space and box of the
// clipped element, the one a child names in the child's.
TEST(SvgRender, ClipPathsCutByClipPaths) {
  const struct {
    const char* Name;
    const wchar_t* Clips;  // clip path c cuts a white square from 10 to 90
    std::initializer_list<TProbe> Probes;
  } cases[] = {
      {"one on another",
       L"<clipPath id='c' clip-path='url(#top)'><rect width='60' height='100'/></clipPath>"
       L"<clipPath id='top'><rect width='100' height='60'/></clipPath>",
       {{30, 30, 0xFFFFFFFF}, {80, 30, 0}, {30, 80, 0}, {80, 80, 0}}},
      {"a chain of three",
       L"<clipPath id='c' clip-path='url(#top)'><rect width='60' height='100'/></clipPath>"
       L"<clipPath id='top' clip-path='url(#right)'><rect width='100' height='60'/></clipPath>"
       L"<clipPath id='right'><rect x='30' width='70' height='100'/></clipPath>",
       {{45, 30, 0xFFFFFFFF}, {20, 30, 0}, {80, 30, 0}, {45, 80, 0}}},
      {"in the box of the clipped element",
       L"<clipPath id='c' clip-path='url(#upper)'><rect width='60' height='100'/></clipPath>"
       L"<clipPath id='upper' clipPathUnits='objectBoundingBox'><rect width='1' height='.5'/></clipPath>",
       {{30, 30, 0xFFFFFFFF}, {30, 60, 0}, {80, 30, 0}}},
      {"a chain to a missing clip path",
       L"<clipPath id='c' clip-path='url(#none)'><rect width='60' height='100'/></clipPath>",
       {{30, 30, 0xFFFFFFFF}, {30, 80, 0xFFFFFFFF}, {80, 30, 0}}},
      {"a child cut by its own",
       L"<clipPath id='c'><rect width='50' height='100' clip-path='url(#top)'/>"
       L"<rect x='50' y='50' width='50' height='50'/></clipPath>"
       L"<clipPath id='top'><rect width='100' height='50'/></clipPath>",
       {{25, 25, 0xFFFFFFFF}, {25, 75, 0}, {75, 75, 0xFFFFFFFF}, {75, 25, 0}}},
      {"a child cut in its own space",
       L"<clipPath id='c'><rect width='50' height='100' transform='translate(0 40)' clip-path='url(#top)'/>"
       L"</clipPath><clipPath id='top'><rect width='100' height='30'/></clipPath>",
       {{25, 55, 0xFFFFFFFF}, {25, 30, 0}, {25, 80, 0}, {75, 55, 0}}},
  };
  // Each case's clip paths go into defs, and clip path c cuts the white square spanning 10 to 90.
  // For example, in the chain of three, the x<60, y<60 and x≥30 cuts intersect to leave x 30 to 60
  // and y 10 to 60.
  for (const auto& c : cases) {
    const TRendered r =
        RenderText(Svg(std::wstring(L"<defs>") + c.Clips +
                       L"</defs><rect x='10' y='10' width='80' height='80' fill='#fff' clip-path='url(#c)'/>"),
                   100, 100);
    // Unlike the other tables, the case name is passed so a failure message names the case that
    // failed.
    ExpectPixels(r, c.Probes, c.Name);
  }
}

TEST(SvgRender, GaussianBlurSpreadsAndKeepsTheMiddle) {
  // A filter region of -1 and 3 in bounding-box units turns the 40-pixel box at 30 into -10..110,
  // which covers the whole picture so the blur is not cut.
  const std::wstring blurred =
      L"<defs><filter id='f' x='-1' y='-1' width='3' height='3'><feGaussianBlur stdDeviation='4'/></filter></defs>"
      L"<rect x='30' y='30' width='40' height='40' fill='#fff' filter='url(#f)'/>";
  const TRendered b = RenderText(Svg(blurred), 100, 100);
  EXPECT_GE(b.Alpha(50, 50), 250u);                       // far inside: unchanged
  EXPECT_NEAR(double(b.Alpha(30, 50)), 128, 20);          // at the edge: about half
  EXPECT_GT(b.Alpha(25, 50), 10u);                        // spread outside
  EXPECT_LT(b.Alpha(25, 50), 128u);
  // With a deviation of 4, three deviations are 12 pixels. Pixel 5 lies 25 from the edge at 30,
  // while pixel 25 lies about 1.25 deviations out and keeps some alpha.
  EXPECT_EQ(b.Alpha(5, 50), 0u);                          // beyond three deviations: nothing
  // The default filter region (10 % around the box) cuts the glow.
  const std::wstring cut =
      L"<defs><filter id='f'><feGaussianBlur stdDeviation='4'/></filter></defs>"
      L"<rect x='30' y='30' width='40' height='40' fill='#fff' filter='url(#f)'/>";
  const TRendered c = RenderText(Svg(cut), 100, 100);
  // The default region extends 10 % of 40, which is 4 pixels, past the box, so it starts at 26.
  // Pixel 27 shows glow, and pixel 25 lies outside the region.
  EXPECT_GT(c.Alpha(27, 50), 0u);
  EXPECT_EQ(c.Alpha(25, 50), 0u);
  // Glow under the sharp source, as cursor themes do it.
  const std::wstring merged =
      L"<defs><filter id='f' x='-1' y='-1' width='3' height='3'><feGaussianBlur stdDeviation='3' result='b'/>"
      L"<feMerge><feMergeNode in='b'/><feMergeNode in='SourceGraphic'/></feMerge></filter></defs>"
      L"<circle cx='50' cy='50' r='20' fill='#f00' filter='url(#f)'/>";
  const TRendered m = RenderText(Svg(merged), 100, 100);
  // The sharp source merged over the blur keeps full alpha inside the circle, whose top is at 30.
  // The blur alone adds alpha at 26, four pixels above that edge.
  EXPECT_EQ(m.Alpha(50, 31), 255u);
  EXPECT_GT(m.Alpha(50, 26), 0u);
  // Layers are reused: one after a filtered element still draws.
  const std::wstring after =
      L"<defs><filter id='f'><feGaussianBlur stdDeviation='2'/></filter></defs>"
      L"<circle cx='20' cy='20' r='10' fill='#fff' filter='url(#f)'/>"
      L"<circle cx='70' cy='70' r='10' fill='#fff' opacity='.5'/><circle cx='70' cy='20' r='5' fill='#fff' "
      L"filter='url(#f)'/>";
  const TRendered a = RenderText(Svg(after), 100, 100);
  // The unfiltered half-opacity circle drawn between two filtered ones must still come out at
  // about 128.
  EXPECT_NEAR(double(a.Alpha(70, 70)), 128, 2);
  EXPECT_GE(a.Alpha(70, 20), 200u);
}

TEST(SvgRender, GroupOpacityIsOneLayer) {
  // Two overlapping opaque squares in a half-transparent group: the overlap is not darker.
  const std::wstring group =
      L"<g opacity='0.5'><rect width='60' height='60' fill='#f00'/><rect x='40' y='40' width='60' height='60' "
      L"fill='#f00'/></g>";
  const TRendered g = RenderText(Svg(group), 100, 100);
  // The group is flattened first and then faded once, so the overlap at (50, 50) and a single
  // square at (20, 20) both come out at about 128, not 192 for the overlap.
  EXPECT_NEAR(double(g.Alpha(50, 50)), 128, 2);
  EXPECT_NEAR(double(g.Alpha(20, 20)), 128, 2);
  // Nested groups multiply.
  const TRendered n = RenderText(
      Svg(L"<g opacity='0.5'><g opacity='0.5'><rect width='100' height='100' fill='#fff'/></g></g>"), 100, 100);
  // Two nested halves give 0.25 × 255, which is about 64.
  EXPECT_NEAR(double(n.Alpha(50, 50)), 64, 2);
  // A shape with fill and stroke: the stroke over the fill does not show the fill through it.
  const TRendered s = RenderText(
      Svg(L"<rect x='20' y='20' width='60' height='60' fill='#00f' stroke='#f00' stroke-width='10' opacity='.5'/>"),
      100, 100);
  // At (20, 50) the opaque red stroke covers the blue fill inside the element's layer before the
  // layer is halved, so alpha is about 128 and blue is near 0.
  EXPECT_NEAR(double(s.Alpha(20, 50)), 128, 2);
  EXPECT_LE(s.Blue(20, 50), 2u);
}

TEST(SvgRender, ViewBoxAlignsMidAndMeets) {
  const std::wstring square = L"<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 10 10' width='100%' "
                              L"height='100%'><rect width='10' height='10' fill='red'/></svg>";
  // The viewBox 0 0 10 10 meets a 200 by 100 viewport at scale 10 and is centred, so it fills x 50
  // to 150. The tall bitmap mirrors this on y.
  const TRendered wide = RenderText(square, 200, 100);
  EXPECT_EQ(wide.Alpha(49, 50), 0u);
  EXPECT_EQ(wide.Alpha(51, 50), 255u);
  EXPECT_EQ(wide.Alpha(149, 50), 255u);
  EXPECT_EQ(wide.Alpha(151, 50), 0u);
  const TRendered tall = RenderText(square, 100, 200);
  EXPECT_EQ(tall.Alpha(50, 49), 0u);
  EXPECT_EQ(tall.Alpha(50, 51), 255u);
  EXPECT_EQ(tall.Alpha(50, 151), 0u);
  // Without percentages the fixed viewport is fitted whole.
  const TRendered fixed = RenderText(
      L"<svg xmlns='http://www.w3.org/2000/svg' width='16' height='8'><rect width='8' height='8' fill='red'/></svg>",
      32, 32);
  // With no viewBox, the 16 by 8 document is fitted whole into 32 by 32 at scale min(2, 4) = 2 and
  // centred vertically at y 8 to 24. The 8 by 8 rectangle then covers x 0 to 16 and y 8 to 24.
  EXPECT_EQ(fixed.Alpha(8, 16), 255u);
  EXPECT_EQ(fixed.Alpha(24, 16), 0u);
  EXPECT_EQ(fixed.Alpha(8, 4), 0u);
  // Units of length: 1in is 96 user units.
  const TRendered inches = RenderText(
      L"<svg xmlns='http://www.w3.org/2000/svg' width='192' height='192'><rect width='1in' height='10mm' "
      L"fill='red'/></svg>", 192, 192);
  // Scale here is 1:1. One inch is 96 pixels wide, so 95 is inside and 97 outside. 10 mm is 10 ×
  // 96 / 25.4 ≈ 37.8 pixels tall, so 36 is inside and 39 outside.
  EXPECT_EQ(inches.Alpha(95, 36), 255u);
  EXPECT_EQ(inches.Alpha(97, 10), 0u);
  EXPECT_EQ(inches.Alpha(50, 39), 0u);
}

TEST(SvgRender, UseSymbolAndNestedSvg) {
  const std::wstring use =
      L"<defs><rect id='r' width='10' height='10'/></defs>"
      L"<use href='#r' x='50' y='50' fill='red'/><use xlink:href='#r' x='80' y='0' fill='blue'/>";
  const TRendered u = RenderText(Svg(use), 100, 100);
  // The referenced rectangle sets no fill of its own, so each use's x and y move it and each use's
  // fill colours it.
  EXPECT_EQ(u.At(55, 55), 0xFFFF0000u);
  EXPECT_EQ(u.At(85, 5), 0xFF0000FFu);
  EXPECT_EQ(u.Alpha(5, 5), 0u);  // defs draw nothing
  const std::wstring symbol =
      L"<symbol id='s' viewBox='0 0 1 1'><rect width='1' height='1'/></symbol>"
      L"<use href='#s' x='20' y='20' width='40' height='40'/>";
  const TRendered s = RenderText(Svg(symbol), 100, 100);
  // The symbol's 1 by 1 viewBox is mapped onto the use's 40 by 40 box at (20, 20), so the square
  // spans 20 to 60.
  EXPECT_EQ(s.Alpha(55, 55), 255u);
  EXPECT_EQ(s.Alpha(65, 65), 0u);
  EXPECT_EQ(s.Alpha(10, 10), 0u);
  // A nested svg cuts its content to its viewport.
  const std::wstring nested =
      L"<svg x='50' y='0' width='50' height='50'><circle cx='0' cy='0' r='40' fill='red'/></svg>";
  const TRendered n = RenderText(Svg(nested), 100, 100);
  // The circle is centred at the nested viewport's corner (50, 0). Pixel (45, 5) lies within the
  // radius but left of the viewport, so it stays empty.
  EXPECT_EQ(n.Alpha(55, 5), 255u);
  EXPECT_EQ(n.Alpha(45, 5), 0u);
}

TEST(SvgRender, RotatedRectangleFarFromTheOriginLandsInThePicture) {
  // A small logo whose accent tile is placed by a rotation of coordinates in the hundreds.
  const std::wstring logo =
      L"<svg xmlns='http://www.w3.org/2000/svg' width='16' height='16' version='1.1' "
      L"viewBox='0 0 4.2333332 4.2333332' id='svg8'><g id='layer1' transform='translate(0 -292.76668)'>"
      L"<rect id='rect914' fill='#9aa6c9' x='.264583' y='293.03125' width='1.5875' height='1.058333' "
      L"rx='.218968' ry='.199218' fill-opacity='1' opacity='1'/>"
      L"<rect id='rect914-2-6' fill='#005A9E' x='-211.66827' y='203.82748' width='1.5875' height='1.058333' "
      L"rx='.218968' ry='.199218' transform='matrix(.68814892 -.72556947 .72556947 .68814892 0 0)'/>"
      L"</g></svg>";
  // The 16-pixel document is drawn into a 24-pixel bitmap. The second tile's coordinates in the
  // hundreds must cancel through its matrix so it lands inside the picture, and both tiles are
  // probed for their exact opaque colours.
  const TRendered r = RenderText(logo, 24, 24);
  EXPECT_EQ(r.At(18, 5), 0xFF005A9Eu);
  EXPECT_EQ(r.At(4, 2), 0xFF9AA6C9u);
  EXPECT_EQ(r.Alpha(12, 20), 0u);
}

TEST(SvgRender, DocumentWithoutOuterSvgGivesNoPicture) {
  const TRendered r = RenderText(L"<html><rect width='10' height='10'/></html>", 10, 10);
  // RenderSvg reports that no outer svg was found, and the bitmap stays transparent.
  EXPECT_FALSE(r.HadOuterSvg);
  EXPECT_EQ(r.At(5, 5), 0u);
}

}  // namespace

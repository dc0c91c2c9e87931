/*
 * Checks the plain helpers behind the cursor pictures: the picture side from size and DPI, the
 * click picture's side from the click mode, whether a side can be rendered, and the text written
 * into the SVG for colours, numbers, opacities and visibilities. Each test builds its inputs,
 * often a TSettings, calls one helper and compares what it returns, so no window or GDI+ drawing
 * is involved.
 */
#include <gtest/gtest.h>

#include <clocale>

#include "core/CursorLook.h"
#include "core/Settings.h"

namespace {

// The sides fit three times the size scaled by DPI over 96. For modes 1 and 2 the click side fits
// the side minus or plus a third of it in whole pixels: 150 - 50 = 100, 4 - 1 = 3, 600 + 200 =
// 800.
TEST(CursorLook, PictureSidesFollowSizeClickModeAndDpi) {
  struct Case {
    int MouseSize, Dpi, ClickMode, Side, ClickSide;
  };
  const Case cases[] = {
      {50, 96, 0, 150, 150},
      {50, 96, 1, 150, 100},
      {50, 96, 2, 150, 200},
      {50, 96, 3, 150, 150},
      {50, 144, 0, 225, 225},
      {50, 144, 1, 225, 150},
      {50, 144, 2, 225, 300},
      {50, 144, 3, 225, 225},
      // 3 * 120 / 96 = 3.75 rounds up; 1 div 3 is 0 so the click picture keeps its side.
      {1, 120, 1, 4, 3},
      {1, 96, 1, 3, 2},
      {100, 192, 2, 600, 800},
      // MulDiv rounds halves away from zero: 3 * 144 / 96 = 4.5.
      {1, 144, 0, 5, 5},
      {0, 96, 2, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "size " << c.MouseSize << " dpi " << c.Dpi << " mode " << c.ClickMode);
    const int side = CursorPictureSide(c.MouseSize, c.Dpi);
    EXPECT_EQ(side, c.Side);
    EXPECT_EQ(ClickPictureSide(side, c.ClickMode), c.ClickSide);
  }
}

// Sizes from a hand-edited settings file may be zero, negative or huge; INT32_MAX at 192 DPI must
// not wrap round into a renderable side, while 3 and 1200 pixels stay renderable.
TEST(CursorLook, HandEditedSizesNeverOverflowOrRenderHuge) {
  EXPECT_FALSE(IsRenderableSide(CursorPictureSide(0, 96)));
  EXPECT_FALSE(IsRenderableSide(CursorPictureSide(-10, 96)));
  EXPECT_FALSE(IsRenderableSide(CursorPictureSide(INT32_MAX, 192)));
  EXPECT_FALSE(IsRenderableSide(CursorPictureSide(100000, 96)));
  EXPECT_TRUE(IsRenderableSide(CursorPictureSide(1, 96)));
  EXPECT_TRUE(IsRenderableSide(CursorPictureSide(200, 192)));
}

// Only the low 24 bits become the six upper-case hex digits, so every alpha byte gives the same
// text.
TEST(CursorLook, ColorToHexDropsAlpha) {
  EXPECT_EQ(ColorToHex(0xFFF0DF62), L"#F0DF62");
  EXPECT_EQ(ColorToHex(0x10F0DF62), L"#F0DF62");
  EXPECT_EQ(ColorToHex(0x00000000), L"#000000");
  EXPECT_EQ(ColorToHex(0xFF0A0B0C), L"#0A0B0C");
}

TEST(CursorLook, NumbersUseAPointWhateverTheLocale) {
  // A locale with a decimal comma must not change what goes into the SVG.
  const bool haveCommaLocale = std::setlocale(LC_ALL, "German_Germany.1252") != nullptr;
  EXPECT_EQ(FormatSvgNumber(0.25), L"0.25");
  EXPECT_EQ(FormatSvgNumber(0.5), L"0.5");
  EXPECT_EQ(FormatSvgNumber(1), L"1");
  EXPECT_EQ(FormatSvgNumber(0), L"0");
  // A third shows that 15 significant digits are kept.
  EXPECT_EQ(FormatSvgNumber(1.0 / 3), L"0.333333333333333");
  std::setlocale(LC_ALL, "C");
  if (!haveCommaLocale)
    GTEST_LOG_(INFO) << "no comma locale here; checked in the C locale only";
}

// Half is MouseAlpha / 200 and Whole is MouseAlpha / 100, so 33 gives 0.165 and 0.33.
TEST(CursorLook, OpacityTextsFollowMouseAlpha) {
  struct Case {
    int MouseAlpha;
    const wchar_t *Half, *Whole;
  };
  const Case cases[] = {{0, L"0", L"0"}, {50, L"0.25", L"0.5"}, {100, L"0.5", L"1"}, {33, L"0.165", L"0.33"}};
  for (const Case& c : cases) {
    TSettings settings;
    settings.MouseAlpha = c.MouseAlpha;
    const TCursorElementStyles styles = CursorElementStyles(settings, settings.MouseColor);
    EXPECT_EQ(styles[0].Opacity, c.Half) << c.MouseAlpha;   // BG
    EXPECT_EQ(styles[1].Opacity, c.Whole) << c.MouseAlpha;  // BORDER
    EXPECT_EQ(styles[2].Opacity, c.Half) << c.MouseAlpha;   // GLOW
  }
}

TEST(CursorLook, ElementStylesInOrderWithVisibilityAndFill) {
  TSettings settings;
  settings.MouseShowBG = true;
  settings.MouseShowBorder = false;
  settings.MouseShowGlow = true;
  const TCursorElementStyles styles = CursorElementStyles(settings, 0x80123456);
  EXPECT_STREQ(styles[0].Id, L"BG");
  EXPECT_STREQ(styles[1].Id, L"BORDER");
  EXPECT_STREQ(styles[2].Id, L"GLOW");
  EXPECT_EQ(styles[0].Visibility, L"visible");
  EXPECT_EQ(styles[1].Visibility, L"hidden");
  EXPECT_EQ(styles[2].Visibility, L"visible");
  // Fill takes the colour passed in, not MouseColor, with its alpha byte dropped.
  for (const TCursorElementStyle& style : styles) EXPECT_EQ(style.Fill, L"#123456");
}

// A click picture takes its own colour only while its switch is on and falls back to MouseColor
// otherwise; the low byte of each colour tells which one was chosen.
TEST(CursorLook, ClickColoursOnlyWithTheirSwitches) {
  TSettings settings;
  settings.MouseColor = 0xFF000001;
  settings.MouseLColor = 0xFF000002;
  settings.MouseRColor = 0xFF000003;
  struct Case {
    bool ShowL, ShowR;
    uint32_t Left, Right;
  };
  const Case cases[] = {{true, true, 2, 3}, {false, true, 1, 3}, {true, false, 2, 1}, {false, false, 1, 1}};
  for (const Case& c : cases) {
    settings.MouseShowLColor = c.ShowL;
    settings.MouseShowRColor = c.ShowR;
    const TCursorPictureColors colors = CursorPictureColors(settings);
    EXPECT_EQ(colors.Normal, 0xFF000001u);
    EXPECT_EQ(colors.Left, 0xFF000000u | c.Left);
    EXPECT_EQ(colors.Right, 0xFF000000u | c.Right);
  }
}

}  // namespace

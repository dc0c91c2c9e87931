/*
 * Checks the painter's colour sets, accent handling, DPI scaling, text measuring, wrapping and
 * drawing, and the lifetime of the global Painter. Most tests use the PainterTest fixture, whose
 * FSources holds the values the accent is read from. SetDarkMode and UpdateColors recompute the
 * colour fields that the tests read directly. Drawing tests render into a fresh bitmap and compare
 * the box of inked pixels, or single pixels, with positions taken from MeasureText or from a
 * reference rendering.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>

#include "platform/forms/Bitmap.h"
#include "platform/rtl/Errors.h"
#include "tests/toolkit/PainterFixture.h"
#include "toolkit/Win11Painter.h"
#include "toolkit/ZelFontUtils.h"

namespace {

// Reads a brush's colour as packed ARGB so it can be compared directly with the painter's uint32_t
// fields.
uint32_t BrushColor(Gdiplus::SolidBrush& brush) {
  Gdiplus::Color c;
  brush.GetColor(&c);
  return c.GetValue();
}

// The rows run in turn on one painter, so the third row shows that returning to light restores
// every light value. The uint32_t fields carry alpha: disabled text keeps the text's RGB at alpha
// 0x80 in light mode and 0x78 in dark mode.
TEST_F(PainterTest, ColourSetsFollowTheMode) {
  const struct {
    bool Dark;
    TColor BG, TextCol, Border, DisabledTextCol, PopupBG;
    uint32_t Text, DisabledText;
  } cases[] = {
      {false, 0xF3F3F3, 0x1A1A1A, 0xDCDCDC, 0x868686, 0xF3F3F3, 0xFF1A1A1A, 0x801A1A1A},
      {true, 0x202020, 0xFFFFFF, 0x1A1A1A, 0x888888, 0x202020, 0xFFFFFFFF, 0x78FFFFFF},
      {false, 0xF3F3F3, 0x1A1A1A, 0xDCDCDC, 0x868686, 0xF3F3F3, 0xFF1A1A1A, 0x801A1A1A},  // and back
  };
  TPainter& p = *Painter;
  EXPECT_FALSE(p.DarkMode());  // a fresh painter is light
  for (const auto& c : cases) {
    p.SetDarkMode(c.Dark);
    EXPECT_EQ(p.FBGCol, c.BG) << c.Dark;
    EXPECT_EQ(p.FTextCol, c.TextCol) << c.Dark;
    EXPECT_EQ(p.FTextColor, c.Text) << c.Dark;
    EXPECT_EQ(p.FDisabledTextColor, c.DisabledText) << c.Dark;
    EXPECT_EQ(p.FDisabledTextCol, c.DisabledTextCol) << c.Dark;
    EXPECT_EQ(p.FBorderCol, c.Border) << c.Dark;
    EXPECT_EQ(p.FPopupBGColor, c.PopupBG) << c.Dark;
    EXPECT_EQ(BrushColor(*p.TextBrush), c.Text) << c.Dark;
    EXPECT_EQ(BrushColor(*p.DisabledTextBrush), c.DisabledText) << c.Dark;
    // After every switch the accent follows the system accent for the current mode, and its ARGB
    // form and its brush follow the accent.
    EXPECT_EQ(p.FActiveCol, GetSystemAccentColor(c.Dark)) << c.Dark;
    EXPECT_EQ(p.FActiveTextCol, GetSystemAccentTextColor(c.Dark)) << c.Dark;
    EXPECT_EQ(p.FActiveColor, TColorToARGB(p.FActiveCol)) << c.Dark;
    EXPECT_EQ(BrushColor(*p.ActiveBrush), p.FActiveColor) << c.Dark;
  }
}

// While the painter follows the system, a custom accent leaves the active colour alone. After
// SetSystemAccentColor(false) the custom accent is relit for each mode, and the last check shows
// that the light and dark results differ.
TEST_F(PainterTest, CustomAccentIsRelitByMode) {
  TPainter& p = *Painter;
  p.SetCustomAccentColor(0xFF005A9E);
  EXPECT_EQ(p.FActiveCol, GetSystemAccentColor(false));  // still following the system
  p.SetSystemAccentColor(false);
  for (bool dark : {false, true}) {
    p.SetDarkMode(dark);
    EXPECT_EQ(p.FActiveCol, GetCustomAccentColor(dark, 0xFF005A9E)) << dark;
    EXPECT_EQ(p.FActiveTextCol, GetCustomAccentTextColor(dark, 0xFF005A9E)) << dark;
    EXPECT_EQ(p.FActiveTextColor, TColorToARGB(p.FActiveTextCol)) << dark;
  }
  EXPECT_NE(GetCustomAccentColor(true, 0xFF005A9E), GetCustomAccentColor(false, 0xFF005A9E));
}

// UpdateColors reads AccentColor from the sources again each time. The stored 0xFF0000FF must
// equal a custom accent of 0xFFFF0000, so the red and blue bytes of the stored value sit in the
// opposite order.
TEST_F(PainterTest, SystemAccentIsReadAgainOnEveryUpdate) {
  TPainter& p = *Painter;
  const TColor before = p.FActiveCol;
  FSources->SetDword(DwmKey, L"AccentColor", 0xFF0000FF);
  p.UpdateColors();
  EXPECT_NE(p.FActiveCol, before);
  EXPECT_EQ(p.FActiveCol, GetCustomAccentColor(false, 0xFFFF0000));
}

// calc scales a 96-DPI length to Dpi and rounds halves away from zero. For example, 15 at 144 DPI
// is 22.5, giving 23, and -22.5 gives -23; 10 at 120 DPI is 12.5, giving 13.
TEST(PainterScale, CalcRoundsHalvesAwayFromZero) {
  const struct {
    int Dpi, N, Result;
  } cases[] = {
      {144, 15, 23}, {96, 15, 15},    {96, 0, 0},   {96, -7, -7},
      {120, 10, 13}, {144, -15, -23}, {192, 8, 16}, {72, 2, 2},  // 1.5 rounds up
  };
  for (const auto& c : cases) EXPECT_EQ(TPainter::calc(c.Dpi, c.N), c.Result) << c.Dpi << " " << c.N;
}

// The size argument stays in 96-DPI units, so doubling the DPI should double the width and the
// height within 10%.
TEST_F(PainterTest, MeasureTextScalesWithDpi) {
  const Gdiplus::SizeF at96 = Painter->MeasureText(96, L"Keystrokes", 14);
  const Gdiplus::SizeF at192 = Painter->MeasureText(192, L"Keystrokes", 14);
  EXPECT_GT(at96.Width, 40);
  EXPECT_GT(at96.Height, 14);
  EXPECT_NEAR(at192.Width, 2 * at96.Width, at96.Width * 0.1);
  EXPECT_NEAR(at192.Height, 2 * at96.Height, at96.Height * 0.1);
  EXPECT_LT(Painter->MeasureText(96, L"", 14).Width, 1);
}

TEST_F(PainterTest, WrapTextInTwoLines) {
  TPainter& p = *Painter;
  auto width = [&](const wchar_t* text) { return p.MeasureText(120, text, 14).Width; };
  const float hello = width(L"Hello"), helloWorld = width(L"Hello world"), longWord = width(L"Extraordinarily");
  const struct {
    const wchar_t* Text;
    float MaxWidth;
    const wchar_t* Line1;
    const wchar_t* Line2;
  } cases[] = {
      {L"Hello, world", width(L"Hello, world"), L"Hello, world", L""},    // fits: unchanged
      {L"Hello, world", (hello + helloWorld) / 2, L"Hello ", L"world "},  // comma dropped
      {L"Hello world", (hello + helloWorld) / 2, L"Hello ", L"world "},
      {L"Extraordinarily long", longWord / 2, L"", L"Extraordinarily long "},
      {L"Hello Extraordinarily a", helloWorld, L"Hello ", L"Extraordinarily a "},  // no word back to line 1
      {L"\"Hello world\" again", (helloWorld + width(L"Hello world again")) / 2, L"Hello world ", L"again "},
      {L"", 0, L"", L""},
  };
  for (const auto& c : cases) {
    // Both outputs start non-empty, so every case, the empty text included, shows that the call
    // overwrites them.
    std::wstring line1 = L"x", line2 = L"y";
    p.WrapTextInTwoLines(120, c.Text, 14, c.MaxWidth, line1, line2);
    EXPECT_EQ(line1, c.Line1) << c.Text;
    EXPECT_EQ(line2, c.Line2) << c.Text;
  }
}

// The ink must fall in the box that the measured size takes inside the 200 by 60 rect. For
// example, centred text starts at 20 + (200 - width) / 2.
TEST_F(PainterTest, DrawText2AlignsInsideRect) {
  const RECT rect{20, 10, 220, 70};
  const Gdiplus::SizeF size = Painter->MeasureText(96, L"Wg", 14);
  const struct {
    TZelAlignment HAlign, VAlign;
    double Left, Top;  // where the measured text box starts
  } cases[] = {
      {TZelAlignment::Left, TZelAlignment::Left, 20, 10},
      {TZelAlignment::Center, TZelAlignment::Center, 20 + (200 - size.Width) / 2, 10 + (60 - size.Height) / 2},
      {TZelAlignment::Right, TZelAlignment::Right, 220 - size.Width, 70 - size.Height},
  };
  for (const auto& c : cases) {
    TSurface surface(240, 80);
    Painter->DrawText2(96, surface.Graphics(), rect, L"Wg", true, {}, 14, c.HAlign, c.VAlign);
    const RECT ink = surface.InkBounds();
    ASSERT_LE(ink.left, ink.right);
    // Ink sits inside the measured box, within a glyph's side bearing of its edges.
    EXPECT_GE(ink.left, c.Left - 1);
    EXPECT_LE(ink.left, c.Left + 5);
    EXPECT_LE(ink.right, c.Left + size.Width + 1);
    EXPECT_GE(ink.top, c.Top - 1);
    EXPECT_LE(ink.bottom, c.Top + size.Height + 1);
  }
}

// The value 3 is none of Left, Center or Right. The text must then start at x = 0, while the rect
// still clips everything left of 30.
TEST_F(PainterTest, DrawText2WithUnknownAlignmentStartsAtTheSurfaceOrigin) {
  const auto unknown = static_cast<TZelAlignment>(3);
  TSurface drawn(240, 60), reference(240, 60);
  Painter->DrawText2(96, drawn.Graphics(), RECT{30, 0, 240, 60}, L"Wide text", true, {}, 14, unknown,
                     TZelAlignment::Left);
  // The same text drawn at x = 0 of a rectangle that starts there; the other keeps only what its clip shows.
  Painter->DrawText2(96, reference.Graphics(), RECT{0, 0, 240, 60}, L"Wide text", true, {}, 14, TZelAlignment::Left,
                     TZelAlignment::Left);
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < 240; ++x) {
      const uint32_t want = x < 30 ? 0 : reference.Pixel(x, y);
      ASSERT_EQ(drawn.Pixel(x, y), want) << x << "," << y;
    }
}

// Enabled text is drawn at full alpha and disabled text at the theme's disabled alpha: 128 in
// light mode and 120 in dark mode. The 5 by 5 clip set beforehand must not be left in place, and
// (100, 30) lies outside it.
TEST_F(PainterTest, DrawText2UsesTheThemeBrushesAndDropsTheClip) {
  const struct {
    bool Dark, Enabled;
    BYTE Alpha;
  } cases[] = {{false, true, 255}, {false, false, 128}, {true, true, 255}, {true, false, 120}};
  for (const auto& c : cases) {
    Painter->SetDarkMode(c.Dark);
    TSurface surface(120, 40);
    surface.Graphics().SetClip(Gdiplus::Rect(0, 0, 5, 5));
    Painter->DrawText2(96, surface.Graphics(), RECT{0, 0, 60, 40}, L"Mm", c.Enabled, fsBold, 14, TZelAlignment::Left,
                       TZelAlignment::Left);
    EXPECT_NEAR(surface.MaxAlpha(), c.Alpha, 2) << c.Dark << c.Enabled;
    EXPECT_TRUE(surface.Graphics().IsVisible(100, 30)) << "clip left behind";
  }
}

// Drawing the glyph with GDI+ at the origin shows where its ink falls relative to the drawing
// point, and DrawSymbol2 must shift that ink by the centring offset. For the 40 by 40 rect with em
// 16, x = round(12 - 2.67) = 9 and y = 12. For the second rect, x = 19 and y = 24.
TEST_F(PainterTest, DrawSymbol2CentresTheIcon) {
  // Where GDI+ puts the ink of an icon drawn at the origin: its leading space plus the glyph's own margin.
  const int em = 16;
  TSurface reference(60, 60);
  {
    Gdiplus::FontFamily family(L"Segoe MDL2 Assets");
    Gdiplus::Font font(&family, em, Gdiplus::FontStyleRegular, Gdiplus::UnitPixel);
    Gdiplus::SolidBrush brush(Gdiplus::Color(0xFF000000));
    reference.Graphics().SetTextRenderingHint(Gdiplus::TextRenderingHintAntiAliasGridFit);
    reference.Graphics().DrawString(L"\xE115", 1, &font, Gdiplus::PointF(0, 0), &brush);
  }
  const RECT atOrigin = reference.InkBounds(127);
  ASSERT_LE(atOrigin.left, atOrigin.right) << "the stand-in icon font draws nothing";

  const struct {
    int Dpi;
    RECT Rect;
  } cases[] = {{96, {0, 0, 40, 40}}, {96, {10, 20, 50, 44}}};
  for (const auto& c : cases) {
    TSurface surface(80, 80);
    Painter->DrawSymbol2(c.Dpi, surface.Graphics(), c.Rect, L"\xE115", 0xFF102030, em);
    const RECT ink = surface.InkBounds(127);
    // x = left + round((width - em) / 2 - em / 6), y = top + round((height - em) / 2).
    const LONG x = c.Rect.left + std::lround((c.Rect.right - c.Rect.left - em) / 2.0 - em / 6.0);
    const LONG y = c.Rect.top + (c.Rect.bottom - c.Rect.top - em) / 2;
    EXPECT_EQ(ink.left, x + atOrigin.left);
    EXPECT_EQ(ink.top, y + atOrigin.top);
    EXPECT_EQ(ink.right - ink.left, atOrigin.right - atOrigin.left);
    // The middle pixel of the ink's top row must be exactly the brush colour passed in.
    const uint32_t centre = surface.Pixel((ink.left + ink.right) / 2, ink.top);
    EXPECT_EQ(centre & 0xFFFFFF, 0x102030u) << std::hex << centre;
  }
}

// A canvas bitmap filled with one colour, and the box of the pixels that differ from it.
class TCanvasSurface {
public:
  static constexpr uint32_t Ground = 0x123456;
  TCanvasSurface(int width, int height) : FBitmap(width, height) { FBitmap.Fill(Ground); }
  TCanvas& Canvas() { return FBitmap.Canvas(); }
  uint32_t Rgb(int x, int y) const { return FBitmap.Pixel(x, y) & 0xFFFFFF; }
  // The box starts inverted, with left and top at LONG_MAX and right and bottom at -1, so an
  // untouched bitmap gives left > right. Right and bottom are inclusive.
  RECT InkBounds() const {
    RECT box{LONG_MAX, LONG_MAX, -1, -1};
    for (int y = 0; y < FBitmap.Height(); ++y)
      for (int x = 0; x < FBitmap.Width(); ++x)
        if (Rgb(x, y) != Ground) {
          box.left = std::min<LONG>(box.left, x);
          box.top = std::min<LONG>(box.top, y);
          box.right = std::max<LONG>(box.right, x);
          box.bottom = std::max<LONG>(box.bottom, y);
        }
    return box;
  }
  int Count(uint32_t rgb) const {
    int n = 0;
    for (int y = 0; y < FBitmap.Height(); ++y)
      for (int x = 0; x < FBitmap.Width(); ++x) n += Rgb(x, y) == rgb;
    return n;
  }

private:
  TBitmap FBitmap;
};

// The TColor 0x0000FF shows as RGB 0xFF0000 in the pixels, so the two byte orders are reversed.
// The boxes kept from the left, centre and right cases show the text moving down in that order,
// and the value 3 must act as left and top.
TEST_F(PainterTest, CanvasTextAlignsInItsRectangleInItsColourOnAClearBackground) {
  const RECT rect{20, 10, 220, 90};
  const auto L = TZelAlignment::Left, C = TZelAlignment::Center, R = TZelAlignment::Right;
  const auto unknown = static_cast<TZelAlignment>(3);
  const struct { TZelAlignment HAlign, VAlign; } cases[] = {{L, L}, {C, C}, {R, R}, {unknown, unknown}};
  RECT top{}, middle{}, bottom{};
  for (const auto& c : cases) {
    TCanvasSurface surface(240, 100);
    Painter->DrawText(96, surface.Canvas(), rect, L"Wg", 0x0000FF, 30, c.HAlign, c.VAlign);
    const RECT ink = surface.InkBounds();
    const int h = static_cast<int>(c.HAlign), v = static_cast<int>(c.VAlign);
    ASSERT_LE(ink.left, ink.right) << h;
    EXPECT_GT(surface.Count(0xFF0000), 0) << h << ": full ink pixels are the colour asked for";
    EXPECT_TRUE(ink.left >= rect.left && ink.right < rect.right && ink.top >= rect.top && ink.bottom < rect.bottom)
        << h;
    if (c.HAlign == C) {
      // Adding 1 turns the inclusive right and bottom into exclusive edges, so columns 20..29
      // centre at 25.
      EXPECT_NEAR((ink.left + ink.right + 1) / 2.0, (rect.left + rect.right) / 2.0, 3);
      EXPECT_NEAR((ink.top + ink.bottom + 1) / 2.0, (rect.top + rect.bottom) / 2.0, 4);
      middle = ink;
    } else if (c.HAlign == R) {
      EXPECT_NEAR(ink.right + 1, rect.right, 3);
      bottom = ink;
    } else {  // left and top, also for an alignment that does not exist
      EXPECT_NEAR(ink.left, rect.left, 3) << h;
      EXPECT_LT(ink.top - rect.top, 10) << v;
      top = ink;
    }
  }
  EXPECT_LT(top.top, middle.top);
  EXPECT_LT(middle.top, bottom.top);
}

// Size 20 is the whole font height at 96 DPI. The ink must stay within 20 pixels at 96 DPI and 40
// at 192 DPI, but be taller than half of that. The over-long text must stay on one line inside the
// 120-pixel width.
TEST_F(PainterTest, CanvasTextIsOneLineWhoseFontHeightScalesWithTheDpi) {
  int inkHeight[2] = {};
  for (int i : {0, 1}) {
    const int dpi = i ? 192 : 96;
    TCanvasSurface surface(400, 200);
    Painter->DrawText(dpi, surface.Canvas(), RECT{0, 0, 120, 200}, L"Wg Wg Wg Wg Wg Wg Wg Wg", 0, 20,
                      TZelAlignment::Left, TZelAlignment::Left);
    const RECT ink = surface.InkBounds();
    inkHeight[i] = ink.bottom - ink.top + 1;
    // The size is the font's whole height, descender included; a text too long stays on one line.
    EXPECT_LE(inkHeight[i], MulDiv(20, dpi, 96)) << dpi;
    EXPECT_GT(inkHeight[i], MulDiv(20, dpi, 96) / 2) << dpi;
    EXPECT_LT(ink.right, 120) << dpi;
  }
  EXPECT_NEAR(inkHeight[1], 2 * inkHeight[0], 3);
}

// Getting different ink from DrawText shows that DrawSymbol switches to the icon font. 0x102030 is
// the pixel form of the TColor 0x302010.
TEST_F(PainterTest, CanvasSymbolDrawsTheIconFontsGlyphWhereTheTextFontHasNone) {
  const RECT rect{0, 0, 60, 60};
  TCanvasSurface symbol(60, 60), text(60, 60);
  Painter->DrawSymbol(96, symbol.Canvas(), rect, L"\xE115", 0x302010, 32, TZelAlignment::Center, TZelAlignment::Center);
  Painter->DrawText(96, text.Canvas(), rect, L"\xE115", 0x302010, 32, TZelAlignment::Center, TZelAlignment::Center);
  const RECT ink = symbol.InkBounds();
  ASSERT_LE(ink.left, ink.right) << "the icon font draws nothing";
  EXPECT_GT(symbol.Count(0x102030), 0);
  EXPECT_NEAR((ink.left + ink.right + 1) / 2.0, 30, 4);
  const RECT other = text.InkBounds();
  EXPECT_FALSE(EqualRect(&ink, &other)) << "drawn in the text font";
}

// The outline's pixels match at 96 and 192 DPI, so its size is not scaled. (32, 2) is the middle
// of the top edge and must be opaque in the text colour: 0x1A1A1A in light mode and white in dark
// mode. The rounded corner leaves (2, 2) transparent.
TEST_F(PainterTest, FocusRectKeepsItsCornerAtEveryDpiAndFollowsTheMode) {
  const Gdiplus::RectF rect(2, 2, 60, 30);
  TSurface at96(70, 40), at192(70, 40);
  Painter->DrawFocusRect(96, at96.Graphics(), rect);
  Painter->DrawFocusRect(192, at192.Graphics(), rect);
  EXPECT_TRUE(at96.SamePixels(at192));
  // The outline runs along the edges, straight in the middle of each side, round at the corners.
  EXPECT_GT(at96.Pixel(32, 2) >> 24, 100u);
  EXPECT_EQ(at96.Pixel(2, 2) >> 24, 0u);
  EXPECT_EQ(at96.Pixel(32, 2) & 0xFFFFFF, 0x1A1A1Au);

  Painter->SetDarkMode(true);
  TSurface dark(70, 40);
  Painter->DrawFocusRect(96, dark.Graphics(), rect);
  EXPECT_EQ(dark.Pixel(32, 2) & 0xFFFFFF, 0xFFFFFFu);
  EXPECT_EQ(dark.Graphics().GetPixelOffsetMode(), Gdiplus::PixelOffsetModeDefault);  // restored
}

// Clearing SymbolFontName first shows that constructing a painter sets it again.
TEST_F(PainterTest, PainterChoosesTheIconFontAgain) {
  SymbolFontName.clear();
  TWin11Painter painter;
  EXPECT_EQ(SymbolFontName, L"Segoe MDL2 Assets");
}

// TTestColorSources supplies the colour values outside the fixture. A second
// InitializeWin11Painter must leave a painter in place, and FinalizeWin11Painter sets Painter to
// null. Font utilities start before the painter and end after it.
TEST(PainterLifetime, InitialiseReplacesAndFinaliseClears) {
  TTestColorSources sources;
  InitializeFontUtils();
  InitializeWin11Painter();
  TPainter* first = Painter;
  ASSERT_NE(first, nullptr);
  InitializeWin11Painter();
  EXPECT_NE(Painter, nullptr);
  FinalizeWin11Painter();
  EXPECT_EQ(Painter, nullptr);
  FinalizeWin11Painter();  // nothing left: harmless
  FinalizeFontUtils();
}

}  // namespace

/*
 * Tests the symbol table's name lookup, the choice between the two icon font families from a list
 * of installed names, and the GDI+ family fallback. It also checks the symbol font that
 * InitializeFontUtils sets and FinalizeFontUtils clears. Whether a family can really draw is
 * judged by InkedPixels, which renders three letters and counts the pixels that gained alpha.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "toolkit/ZelFontUtils.h"
#include "toolkit/ZelSymbol.h"

namespace {

// Only letter case is forgiven: a trailing space, a truncated name, or an unknown or empty one
// gives a single space, and Contact does not match Contact2.
TEST(SymbolTable, LooksNamesUpIgnoringCase) {
  const struct {
    const wchar_t* Name;
    wchar_t Glyph;
  } cases[] = {
      {L"Setting", 0xE115},
      {L"setting", 0xE115},
      {L"SETTING", 0xE115},
      {L"Accept", 0xE10B},
      {L"ZoomOut", 0xE1A4},
      {L"XboxOneConsole", 0xE990},
      {L"GlobalNavigationButton", 0xE700},
      {L"Contact2", 0xE187},
      {L"Contact", 0xE13D},  // a name that prefixes another
      {L"NoSuchIcon", L' '},
      {L"", L' '},
      {L" ", L' '},
      {L"Setting ", L' '},
      {L"Settin", L' '},
  };
  for (const auto& c : cases) EXPECT_EQ(GetSymbolGlyph(c.Name), std::wstring(1, c.Glyph)) << "\"" << c.Name << "\"";
}

// Fluent wins only on an exact name match; otherwise, even with an empty list, Segoe MDL2 Assets
// is chosen.
TEST(SymbolFontChoice, PrefersFluentWherePresent) {
  const struct {
    std::vector<std::wstring> Installed;
    const wchar_t* Chosen;
  } cases[] = {
      {{}, L"Segoe MDL2 Assets"},
      {{L"Arial", L"Segoe MDL2 Assets"}, L"Segoe MDL2 Assets"},
      {{L"Segoe Fluent Icons", L"Segoe MDL2 Assets", L"Tahoma"}, L"Segoe Fluent Icons"},  // first in the list
      {{L"Arial", L"Segoe Fluent Icons"}, L"Segoe Fluent Icons"},
      {{L"Segoe Fluent Icons Extra", L"Segoe Fluent"}, L"Segoe MDL2 Assets"},  // whole names only
  };
  for (const auto& c : cases) EXPECT_EQ(ChooseSymbolFontName(c.Installed), c.Chosen);
}

// The test machine has our stand-in under the older icon font's name and no Fluent font.
TEST(SymbolFontChoice, StartUpChoosesTheInstalledIconFontAndEndClearsIt) {
  const auto installed = GetScreenFontNames();
  EXPECT_NE(std::find(installed.begin(), installed.end(), L"Segoe MDL2 Assets"), installed.end());
  EXPECT_NE(std::find(installed.begin(), installed.end(), L"Segoe UI"), installed.end());

  InitializeFontUtils();
  EXPECT_EQ(SymbolFontName, L"Segoe MDL2 Assets");
  // The symbol source joins the font name, the size and the glyph with commas.
  EXPECT_EQ(GetSymbolFontSource(L"\xE115", 16), L"Segoe MDL2 Assets,16,\xE115");
  FinalizeFontUtils();
  EXPECT_EQ(SymbolFontName, L"");
}

std::wstring FamilyName(const Gdiplus::FontFamily& family) {
  // The buffer starts zeroed, so the name is empty if GetFamilyName writes nothing.
  wchar_t name[LF_FACESIZE] = {};
  family.GetFamilyName(name);
  return name;
}

// Draws a few letters in the family and counts the pixels that got ink.
int InkedPixels(const Gdiplus::FontFamily& family) {
  // The new bitmap is fully transparent, so every pixel with alpha above 0 was drawn by the text.
  Gdiplus::Bitmap bitmap(80, 30, PixelFormat32bppARGB);
  Gdiplus::Graphics graphics(&bitmap);
  Gdiplus::Font font(&family, 16, Gdiplus::FontStyleRegular, Gdiplus::UnitPixel);
  Gdiplus::SolidBrush brush(Gdiplus::Color(0xFF000000));
  graphics.DrawString(L"Abc", 3, &font, Gdiplus::PointF(0, 0), &brush);
  int inked = 0;
  for (UINT y = 0; y < bitmap.GetHeight(); ++y)
    for (UINT x = 0; x < bitmap.GetWidth(); ++x) {
      Gdiplus::Color pixel;
      bitmap.GetPixel(x, y, &pixel);
      inked += pixel.GetAlpha() > 0;
    }
  return inked;
}

TEST(FontFallback, MissingFamiliesStillDrawText) {
  // On this machine the Fluent family is absent, so direct creation returns nullptr, just as it
  // does for a made-up name.
  EXPECT_EQ(TryCreateFontFamily(L"Segoe Fluent Icons"), nullptr);
  EXPECT_EQ(TryCreateFontFamily(L"No Such Family"), nullptr);
  const auto installed = TryCreateInstalledFontFamily();
  ASSERT_NE(installed, nullptr);
  EXPECT_GT(InkedPixels(*installed), 0) << FamilyName(*installed);

  // For each absent name, the empty one included, the fallback must still give a family that inks
  // pixels.
  for (const wchar_t* missing : {L"Segoe Fluent Icons", L"No Such Family", L""}) {
    const auto family = CreateFontFamilyOrFallback(missing);
    ASSERT_NE(family, nullptr) << missing;
    EXPECT_GT(InkedPixels(*family), 0) << FamilyName(*family);
  }
}

TEST(FontFallback, PresentFamilyIsKept) {
  // An installed family is returned as itself, not replaced by the fallback.
  const auto family = CreateFontFamilyOrFallback(L"Segoe UI");
  ASSERT_NE(family, nullptr);
  EXPECT_EQ(FamilyName(*family), L"Segoe UI");
}

}  // namespace

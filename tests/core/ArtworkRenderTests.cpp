// The shipped themes drawn through the program's own SVG renderer: they must parse, take the cap
// colour, survive the three-slice stretch and recolour element by element.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>

#include "core/AppData.h"
#include "platform/rtl/TextFile.h"
#include "platform/svg/SvgBitmap.h"
#include "platform/svg/SvgDocument.h"
#include "platform/svg/SvgRenderer.h"

namespace {

// Collects statistics over every pixel of a rendered bitmap.
struct TPixelSummary {
  int Opaque = 0;  // pixels with alpha above 128
  double MeanRed = 0;
  double MeanGreen = 0;
  // The distinct alpha values found; a blur gives many, and an empty drawing gives only 0.
  std::set<int> AlphaLevels;
};

// Renders onto a fresh side x side bitmap; a failed render is recorded but still returns the
// bitmap.
std::unique_ptr<Gdiplus::Bitmap> Render(const TSvgDocument& document, int side) {
  auto bitmap = CreateSvgRenderBitmap(side, side);
  EXPECT_TRUE(RenderSvg(document, *bitmap));
  return bitmap;
}

Gdiplus::ARGB Pixel(Gdiplus::Bitmap& bitmap, int x, int y) {
  Gdiplus::Color color;
  bitmap.GetPixel(x, y, &color);
  return color.GetValue();
}

// The means cover only pixels counted in Opaque; with none, they stay 0.
TPixelSummary Summarise(Gdiplus::Bitmap& bitmap) {
  TPixelSummary summary;
  double red = 0, green = 0;
  for (UINT y = 0; y < bitmap.GetHeight(); ++y)
    for (UINT x = 0; x < bitmap.GetWidth(); ++x) {
      const Gdiplus::ARGB argb = Pixel(bitmap, x, y);
      // ARGB is unsigned, so shifting by 24 leaves the alpha alone, with no mask needed.
      const int alpha = argb >> 24;
      summary.AlphaLevels.insert(alpha);
      if (alpha > 128) {
        ++summary.Opaque;
        red += (argb >> 16) & 0xFF;
        green += (argb >> 8) & 0xFF;
      }
    }
  if (summary.Opaque > 0) {
    summary.MeanRed = red / summary.Opaque;
    summary.MeanGreen = green / summary.Opaque;
  }
  return summary;
}

// Searching resumes after the inserted text, so a replacement that contains the searched text
// cannot loop forever.
std::wstring ReplaceAll(std::wstring text, const std::wstring& from, const std::wstring& to) {
  for (size_t at = text.find(from); at != std::wstring::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

// Reads keystrokes\<number>.svg beside the program. The text 0e6bb5 is replaced by capColor before
// parsing, so passing 0e6bb5 parses the file as shipped.
ISvgDocument ParseKeyTheme(int number, const std::wstring& capColor) {
  const std::wstring file = GetProgramFolder() + L"keystrokes\\" + std::to_wstring(number) + L".svg";
  ISvgDocument document = CreateSvgDocument();
  document->ParseText(ReplaceAll(ReadAllText(file), L"0e6bb5", capColor), file);
  return document;
}

constexpr int KeyThemeCount = 9;
constexpr int CursorThemeCount = 5;

// The metrics element must carry the four attributes as whole decimal numbers: non-empty, with
// wcstol consuming everything.
TEST(ArtworkRender, KeyThemesParseAndCarryTheirMetrics) {
  for (int n = 1; n <= KeyThemeCount; ++n) {
    const ISvgDocument document = ParseKeyTheme(n, L"0e6bb5");
    ASSERT_NE(document->OuterSvg(), nullptr) << n;
    const TSvgElement* metrics = document->FindById(L"svg");
    ASSERT_NE(metrics, nullptr) << n;
    for (const wchar_t* name : {L"bgradius", L"textoffsetx", L"textoffsety", L"textmargin"}) {
      const std::wstring value = metrics->Attribute(name);
      wchar_t* end = nullptr;
      std::wcstol(value.c_str(), &end, 10);
      EXPECT_TRUE(!value.empty() && *end == L'\0') << n << ": " << std::string(value.begin(), value.end());
    }
    const std::wstring textSize = metrics->Attribute(L"textsize");
    // textsize must not use a decimal comma, and it must parse to more than 0.5.
    EXPECT_EQ(textSize.find(L','), std::wstring::npos) << n;
    EXPECT_GT(std::wcstod(textSize.c_str(), nullptr), 0.5) << n;
  }
}

// The same theme drawn red and then green must shift the mean channel by more than 10 each way,
// which proves the substituted colour reaches the cap.
TEST(ArtworkRender, KeyCapsTakeTheCapColourAndStretchCleanly) {
  constexpr int side = 54;
  for (int n = 1; n <= KeyThemeCount; ++n) {
    auto red = Render(*ParseKeyTheme(n, L"FF2020"), side);
    auto green = Render(*ParseKeyTheme(n, L"20FF20"), side);
    const TPixelSummary redSummary = Summarise(*red);
    const TPixelSummary greenSummary = Summarise(*green);
    EXPECT_GT(redSummary.Opaque, side * side / 10) << "theme " << n << " draws too little";  // outlined caps are hollow
    EXPECT_GT(redSummary.MeanRed, greenSummary.MeanRed + 10) << n;
    EXPECT_GT(greenSummary.MeanGreen, redSummary.MeanGreen + 10) << n;

    // The middle half is stretched sideways: each of its rows must be one colour.
    for (int y = 0; y < side; ++y) {
      // Columns side / 4 + 1 to side * 3 / 4 - 2 (14..38 for 54) lie inside the stretched middle
      // slice; each row there must match its first pixel within 6 per channel.
      const Gdiplus::ARGB first = Pixel(*red, side / 4 + 1, y);
      for (int x = side / 4 + 1; x < side * 3 / 4 - 1; ++x) {
        const Gdiplus::ARGB other = Pixel(*red, x, y);
        for (int shift : {0, 8, 16, 24})
          ASSERT_LE(std::abs(int((first >> shift) & 0xFF) - int((other >> shift) & 0xFF)), 6)
              << "theme " << n << " row " << y << " column " << x;
      }
    }
  }
}

// Each cursor file, named <theme>_<width> for widths 0..2, must have BG, BORDER and GLOW elements.
// Painting all three opaque red must give a mostly red picture.
TEST(ArtworkRender, CursorThemesRecolourEachPartAndBlurTheGlow) {
  for (int n = 1; n <= CursorThemeCount; ++n)
    for (int width = 0; width <= 2; ++width) {
      const std::wstring file =
          GetProgramFolder() + L"cursors\\" + std::to_wstring(n) + L"_" + std::to_wstring(width) + L".svg";
      TSvgDocument document;
      document.LoadFromFile(file);
      const std::string name = std::to_string(n) + "_" + std::to_string(width);
      TSvgElement* parts[] = {document.FindById(L"BG"), document.FindById(L"BORDER"), document.FindById(L"GLOW")};
      for (TSvgElement* part : parts) {
        ASSERT_NE(part, nullptr) << name;
        part->SetAttribute(L"fill", L"#FF0000");
        part->SetAttribute(L"opacity", L"1");
      }
      auto all = Render(document, 150);
      const TPixelSummary allSummary = Summarise(*all);
      EXPECT_GT(allSummary.Opaque, 100) << name;
      EXPECT_GT(allSummary.MeanRed, 200) << name;
      EXPECT_LT(allSummary.MeanGreen, 40) << name;

      // The glow alone: blurred, so it fades through many alpha levels.
      parts[0]->SetAttribute(L"visibility", L"hidden");
      // With the background and border hidden, only the glow is drawn; more than 40 alpha levels
      // shows it is blurred.
      parts[1]->SetAttribute(L"visibility", L"hidden");
      auto glow = Render(document, 150);
      EXPECT_GT(Summarise(*glow).AlphaLevels.size(), 40u) << name;

      // With all three parts hidden, nothing may be drawn: every pixel must be fully transparent.
      parts[2]->SetAttribute(L"visibility", L"hidden");
      auto none = Render(document, 150);
      EXPECT_EQ(Summarise(*none).AlphaLevels, std::set<int>{0}) << name;
    }
}

}  // namespace

/*
 * Checks the toolkit's colour arithmetic: the multiply-add-shift division table, ARGB blending,
 * the swap between ARGB and TColor byte order, and HSL and HSV conversion with their scales and
 * rounding. It also checks the accent, desktop, wallpaper and backdrop-tint colours read from the
 * system. The reading tests hold a TTestColorSources, so each runs against a fresh registry key
 * and a wallpaper path with no file until WriteWallpaper or WriteFileBytes makes one. Expected
 * colours are written as 0xAARRGGBB for ARGB and 0x00BBGGRR for TColor.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <vector>

#include "platform/gdiplus/PictureFile.h"
#include "tests/common/HostileFiles.h"
#include "tests/common/ImageEncoder.h"
#include "tests/common/TempFolder.h"
#include "tests/toolkit/ColorSourcesFixture.h"
#include "toolkit/ZelColorUtils.h"
#include "toolkit/ZelMASTable.h"

namespace {

// Divisor 0 is all zeros, and the powers of two use only a shift (2 shifts by 1, 128 by 7). Other
// divisors carry a rounded-up reciprocal: for 3, 2^33 / 3 = 2863311530.67 becomes 0xAAAAAAAB with
// shift 33.
TEST(MASTable, EntriesFollowTheRule) {
  const struct {
    uint32_t N;
    TMASEntry Entry;
  } cases[] = {
      {0, {0, 0, 0}},
      {1, {1, 0, 0}},
      {2, {1, 0, 1}},
      {128, {1, 0, 7}},
      {3, {0xAAAAAAAB, 0, 33}},
      {7, {0x49249249, 0x49249249, 33}},
      {255, {0x80808081, 0, 39}},
  };
  for (const auto& c : cases) {
    const TMASEntry& e = MASTable[c.N];
    EXPECT_EQ(e.Multiplier, c.Entry.Multiplier) << c.N;
    EXPECT_EQ(e.Addend, c.Entry.Addend) << c.N;
    EXPECT_EQ(e.Shift, c.Entry.Shift) << c.N;
  }
}

// Every divisor 1..255 is tried against every dividend up to 255 * 255 = 65025, the largest
// product of two bytes; divisor 0 is left out.
TEST(MASTable, DividesExactlyOverTheWholeRange) {
  for (uint32_t n = 1; n < 256; ++n) {
    uint32_t wrong = 0;
    // Each mismatch adds 1, so the count reports how many quotients differ rather than stopping at
    // the first.
    for (uint32_t x = 0; x <= 255 * 255; ++x) wrong += MASDivide(x, n) != x / n;
    EXPECT_EQ(wrong, 0u) << "divisor " << n;
  }
}

TEST(BlendARGB, ComposesForeOverBack) {
  const struct {
    uint32_t Back, Fore, Result;
  } cases[] = {
      {0xFF000000, 0x80FFFFFF, 0xFF808080},  // Ab = 127, each channel 128
      {0x00000000, 0x00FFFFFF, 0x00000000},  // both transparent
      {0x12345678, 0xFFABCDEF, 0xFFABCDEF},  // an opaque foreground wins whole
      {0xFFABCDEF, 0x00123456, 0xFFABCDEF},  // a transparent one changes nothing
      {0x00000000, 0x80FF0000, 0x80FF0000},  // over nothing keeps the foreground
      {0x80FFFFFF, 0x80000000, 0xC0555555},  // Ab = 64, A = 192, 255 * 64 / 192 = 85
      {0xFFF3F3F3, 0x801A1A1A, 0xFF868686},  // light disabled text
      {0xFF202020, 0x78FFFFFF, 0xFF888888},  // dark disabled text
  };
  for (const auto& c : cases) EXPECT_EQ(BlendARGB(c.Back, c.Fore), c.Result) << std::hex << c.Back << " " << c.Fore;
}

TEST(ColorEncodings, SwapRedAndBlue) {
  // ARGBToTColor drops the alpha and swaps red with blue; TColorToARGB swaps them back and gives
  // alpha 0xFF.
  EXPECT_EQ(ARGBToTColor(0x80123456), 0x00563412u);
  EXPECT_EQ(TColorToARGB(0x00563412), 0xFF123456u);
  EXPECT_EQ(TColorToARGB(0xFF563412), 0xFF123456u);  // high byte of a TColor ignored
}

// Hue is on a 0..359 scale, and lightness and saturation on 0..255; a grey (equal channels) has
// hue and saturation 0.
TEST(HSL, ConvertsWithTheStatedScales) {
  const struct {
    int R, G, B, H, L, S;
  } cases[] = {
      {255, 0, 0, 0, 128, 255},   {0, 0, 255, 239, 128, 255},  // round(2/3 * 359)
      {0, 255, 0, 120, 128, 255},                              // round(1/3 * 359) = 119.67
      {0, 0, 0, 0, 0, 0},         {255, 255, 255, 0, 255, 0}, {128, 128, 128, 0, 128, 0},
  };
  for (const auto& c : cases) {
    int h = -1, l = -1, s = -1;
    RGBToHSL(c.R, c.G, c.B, h, l, s);
    EXPECT_EQ(h, c.H) << c.R << "," << c.G << "," << c.B;
    EXPECT_EQ(l, c.L) << c.R << "," << c.G << "," << c.B;
    EXPECT_EQ(s, c.S) << c.R << "," << c.G << "," << c.B;
  }
  // The rows at L 148 and L 113 give 255,41,41 and 226,0,0, the same red accents the CustomAccent
  // test expects.
  const struct {
    int H, L, S, R, G, B;
  } back[] = {
      {0, 128, 255, 255, 1, 1},  // L = 128/255 is just above a half: m1 = 1/255
      {0, 148, 255, 255, 41, 41}, {0, 113, 255, 226, 0, 0},     {120, 128, 0, 128, 128, 128},
      {240, 127, 255, 0, 0, 254}, {0, 300, 255, 255, 255, 255},  // out of range lightness is clamped
  };
  for (const auto& c : back) {
    int r = -1, g = -1, b = -1;
    HSLToRGB(c.H, c.L, c.S, r, g, b);
    EXPECT_EQ(r, c.R) << c.H << "," << c.L << "," << c.S;
    EXPECT_EQ(g, c.G) << c.H << "," << c.L << "," << c.S;
    EXPECT_EQ(b, c.B) << c.H << "," << c.L << "," << c.S;
  }
}

// Hue is in degrees, and saturation and value are in percent, so for a grey of 51, V = 51 / 255 =
// 20 %.
TEST(HSV, ConvertsBothWaysWithHalvesToEven) {
  const struct {
    int R, G, B, H, S, V;
  } cases[] = {
      {0, 0, 0, 0, 0, 0},
      {255, 0, 0, 0, 100, 100},
      {0, 255, 0, 120, 100, 100},
      {0, 0, 255, 240, 100, 100},
      {51, 51, 51, 0, 0, 20},          // a grey's V is scaled like any other
      {255, 255, 255, 0, 0, 100},
      {255, 0, 1, 360 - 0, 100, 100},  // hue just below 360 wraps to 0
  };
  for (const auto& c : cases) {
    int h = -1, s = -1, v = -1;
    RGBToHSV(c.R, c.G, c.B, h, s, v);
    // Taken modulo 360 so that a row can write 360 for a hue that rounds up to it: 255,0,1 gives
    // about 359.8, which must come back as 0.
    EXPECT_EQ(h, c.H % 360) << c.R << "," << c.G << "," << c.B;
    EXPECT_EQ(s, c.S) << c.R << "," << c.G << "," << c.B;
    EXPECT_EQ(v, c.V) << c.R << "," << c.G << "," << c.B;
  }
  const struct {
    int H, S, V, R, G, B;
  } back[] = {
      {360, 100, 100, 255, 0, 0},  // 360 is 0
      {720, 100, 100, 255, 0, 0},     {120, 100, 100, 0, 255, 0},
      {240, 100, 100, 0, 0, 255},     {0, 0, 50, 128, 128, 128},  // 127.5 rounds to the even 128
      {0, 0, 30, 76, 76, 76},                                     // 76.5 rounds to the even 76
      {-30, 100, 100, 255, 255, 255},                             // a negative hue is grey
  };
  for (const auto& c : back) {
    int r = -1, g = -1, b = -1;
    HSVToRGB(c.H, c.S, c.V, r, g, b);
    EXPECT_EQ(r, c.R) << c.H << "," << c.S << "," << c.V;
    EXPECT_EQ(g, c.G) << c.H << "," << c.S << "," << c.V;
    EXPECT_EQ(b, c.B) << c.H << "," << c.S << "," << c.V;
  }
}

// Both expectations are pure red re-lit. Dark mode raises its lightness (accent 255,41,41, text
// 255,71,71) and light mode lowers it (226,0,0 and 156,0,0), read from the TColor's low byte
// upward.
TEST(CustomAccent, ShiftsLightnessByMode) {
  const struct {
    bool Dark;
    TColor Accent, Text;
  } cases[] = {
      {true, 0x2929FF, 0x4747FF},   // red at L 148 and 163
      {false, 0x0000E2, 0x00009C},  // red at L 113 and 78
  };
  for (const auto& c : cases) {
    EXPECT_EQ(GetCustomAccentColor(c.Dark, 0xFFFF0000), c.Accent) << c.Dark;
    EXPECT_EQ(GetCustomAccentTextColor(c.Dark, 0xFFFF0000), c.Text) << c.Dark;
  }
}

// Each test gets its own TTestColorSources, so no AccentColor or AutoColorization value exists
// until the test writes one.
class SystemAccentTest : public testing::Test {
protected:
  TTestColorSources FSources;
};

TEST_F(SystemAccentTest, MissingValueUsesTheDefaultAccent) {
  for (bool dark : {false, true}) {
    // With no AccentColor value, both colours are derived as if 0xFF2983CC were the custom accent.
    EXPECT_EQ(GetSystemAccentColor(dark), GetCustomAccentColor(dark, 0xFF2983CC)) << dark;
    EXPECT_EQ(GetSystemAccentTextColor(dark), GetCustomAccentTextColor(dark, 0xFF2983CC)) << dark;
  }
}

TEST_F(SystemAccentTest, ValueKeepsRedInItsLowestByte) {
  // The stored DWORD keeps red in its lowest byte, so 0xFF112233 reads as the ARGB 0xFF332211 (red
  // 0x33, blue 0x11).
  FSources.SetDword(DwmKey, L"AccentColor", 0xFF112233);
  for (bool dark : {false, true}) {
    EXPECT_EQ(GetSystemAccentColor(dark), GetCustomAccentColor(dark, 0xFF332211)) << dark;
    EXPECT_EQ(GetSystemAccentTextColor(dark), GetCustomAccentTextColor(dark, 0xFF332211)) << dark;
  }
}

TEST_F(SystemAccentTest, NeutralGreyBecomesTheDefaultBlue) {
  // A neutral grey accent is replaced by 0xFF005A9E before the mode's lightness shift; light mode
  // is checked for the colour and dark mode for the text.
  FSources.SetDword(DwmKey, L"AccentColor", 0xFF3A3A3A);
  EXPECT_EQ(GetSystemAccentColor(false), GetCustomAccentColor(false, 0xFF005A9E));
  EXPECT_EQ(GetSystemAccentTextColor(true), GetCustomAccentTextColor(true, 0xFF005A9E));
}

TEST_F(SystemAccentTest, AccentOfWrongTypeIsIgnored) {
  // A REG_SZ holding digits is not parsed, so the colour is the default, just as with no value.
  FSources.SetString(DwmKey, L"AccentColor", L"4279383859");
  EXPECT_EQ(GetSystemAccentColor(false), GetCustomAccentColor(false, 0xFF2983CC));
}

TEST_F(SystemAccentTest, AutoColorizationSetsFixedLightnessAndFullSaturation) {
  // Stored with red in the low byte, this is RGB 64,128,128.
  FSources.SetDword(DwmKey, L"AccentColor", 0xFF808040);  // a dull teal
  FSources.SetDword(DesktopKey, L"AutoColorization", 1);
  const struct {
    TColor Color;
    int Lightness;
  } cases[] = {
      {GetSystemAccentColor(true), 182},
      {GetSystemAccentColor(false), 70},
      {GetSystemAccentTextColor(true), 192},
      {GetSystemAccentTextColor(false), 61},
  };
  for (const auto& c : cases) {
    int h = 0, l = 0, s = 0;
    // A TColor keeps red in its low byte, so the channels are taken low byte first.
    RGBToHSL(c.Color & 0xFF, (c.Color >> 8) & 0xFF, (c.Color >> 16) & 0xFF, h, l, s);
    // Lightness may be off by one step either way for the rounding through RGB; saturation must
    // reach at least 250 of 255.
    EXPECT_NEAR(l, c.Lightness, 1) << std::hex << c.Color;
    EXPECT_GE(s, 250) << std::hex << c.Color;
  }
}

// Desktop colour, wallpaper and tint, read from the test's own key and wallpaper file.
class DesktopColorTest : public testing::Test {
protected:
  void WriteWallpaper(const std::vector<uint32_t>& pixels, int width, int height);
  TTestColorSources FSources;
};

// Pixels are row-major ARGB at index y * width + x, and the picture is saved as PNG at the
// fixture's wallpaper path. A failed save ends only this helper, not the test.
void DesktopColorTest::WriteWallpaper(const std::vector<uint32_t>& pixels, int width, int height) {
  Gdiplus::Bitmap bitmap(width, height, PixelFormat32bppARGB);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) bitmap.SetPixel(x, y, Gdiplus::Color(pixels[static_cast<size_t>(y) * width + x]));
  const CLSID png = EncoderFor(L"image/png");
  ASSERT_EQ(bitmap.Save(FSources.WallpaperFileName().c_str(), &png, nullptr), Gdiplus::Ok);
}

// A non-empty WallPaper value makes the desktop not solid and leaves the colour untouched.
// Otherwise, Background's three numbers give the colour: "10 20 30" gives 0xFF0A141E, and "256 -1
// 300" keeps the low bytes 0x00, 0xFF and 0x2C. Missing or malformed values give 0xFF2D7D9A
// (45,125,154).
TEST_F(DesktopColorTest, SolidColorFromBackground) {
  constexpr uint32_t untouched = 0x12345678, fallback = 0xFF2D7D9A;
  const struct {
    const wchar_t* Wallpaper;   // nullptr: no value
    const wchar_t* Background;  // nullptr: no value
    bool Solid;
    uint32_t Color;
  } cases[] = {
      {L"C:\\pictures\\lake.jpg", L"1 2 3", false, untouched},
      {L"", L"0 0 0", true, 0xFF000000},
      {nullptr, L"10 20 30", true, 0xFF0A141E},
      {L"", L"256 -1 300", true, 0xFF00FF2C},  // each number's low 8 bits
      {nullptr, nullptr, true, fallback},
      // Values that are not three whole numbers give the default colour, never an error.
      {L"", L"1 2", true, fallback},
      {L"", L"1  2 3", true, fallback},  // two spaces make an empty part
      {L"", L"a b c", true, fallback},
      {L"", L"1 2 3 4", true, fallback},
      {L"", L"", true, fallback},
      {L"", L"99999999999 0 0", true, fallback},
  };
  for (const auto& c : cases) {
    // Each case gets a fresh fixture that saves the outer FSources' redirection and restores it
    // when the case ends, so no case sees another's values.
    TTestColorSources sources;
    if (c.Wallpaper)
      sources.SetString(DesktopKey, L"WallPaper", c.Wallpaper);
    if (c.Background)
      sources.SetString(ColorsKey, L"Background", c.Background);
    uint32_t color = untouched;
    EXPECT_EQ(GetSolidDesktopColor(color), c.Solid) << (c.Background ? c.Background : L"(none)");
    EXPECT_EQ(color, c.Color) << std::hex << color;
  }
}

TEST_F(DesktopColorTest, BackgroundOfWrongTypeGivesTheDefault) {
  // A DWORD Background is not parsed, yet the desktop still counts as solid, with the default
  // colour.
  FSources.SetDword(ColorsKey, L"Background", 7);
  uint32_t color = 0;
  EXPECT_TRUE(GetSolidDesktopColor(color));
  EXPECT_EQ(color, 0xFF2D7D9Au);
}

TEST_F(DesktopColorTest, WallpaperAverageSkipsNearBlackAndNearWhite) {
  uint32_t color = 0x12345678;
  // With no wallpaper file, the call fails and leaves the colour as it was.
  EXPECT_FALSE(GetWallpaperColor(color));
  EXPECT_EQ(color, 0x12345678u);

  // Of the 2 x 2 pixels, only the two mid-tones count; pure white and pure black are skipped.
  WriteWallpaper({0xFF6496C8, 0xFFFFFFFF, 0xFF000000, 0xFF5A8CBE}, 2, 2);
  EXPECT_TRUE(GetWallpaperColor(color));
  EXPECT_EQ(color, 0xFF5F91C3u);  // (100+90)/2, (150+140)/2, (200+190)/2
}

TEST_F(DesktopColorTest, DarkWallpaperTakesTheSaturatedCorner) {
  WriteWallpaper(std::vector<uint32_t>(16, 0xFF000014), 4, 4);  // lightness 2 everywhere
  uint32_t color = 0;
  EXPECT_TRUE(GetWallpaperColor(color));
  // Saturation 2 doubles the blue's distance from grey: about 20 * 1.918, red and green clamp to 0.
  EXPECT_EQ(color & 0xFFFFFF00, 0xFF000000u) << std::hex << color;
  EXPECT_NEAR(static_cast<int>(color & 0xFF), 38, 2) << std::hex << color;
}

TEST_F(DesktopColorTest, UndecodableWallpaperGivesOpaqueBlack) {
  // Unlike a missing file, bytes that do not decode still give a result: opaque black.
  WriteFileBytes(FSources.WallpaperFileName(), "this is no picture");
  uint32_t color = 0x12345678;
  EXPECT_TRUE(GetWallpaperColor(color));
  EXPECT_EQ(color, 0xFF000000u);
}

// Read on the window's thread: a 4K screen's wallpaper gives its colour, a larger one or a larger file
// none (as no wallpaper).
TEST_F(DesktopColorTest, AWallpaperAsLargeAsA4KScreensGivesItsColourALargerOneNone) {
  // A single-colour PNG as large as a 4K screen averages to exactly its colour.
  WriteFileBytes(FSources.WallpaperFileName(), EncodedPicture(3840, 2160, 0xFF3070A0, L"image/png"));
  uint32_t color = 0;
  EXPECT_TRUE(GetWallpaperColor(color));
  EXPECT_EQ(color, 0xFF3070A0u);
  // The 7680 x 4320 JPEG from the at-limit set is larger than that, so the call fails and the
  // colour stays as it was.
  for (const THostileFile& picture : AtLimitPictures())
    if (picture.Name == L"8k-7680x4320.jpg")
      WriteFileBytes(FSources.WallpaperFileName(), picture.Bytes);
  color = 0x12345678;
  EXPECT_FALSE(GetWallpaperColor(color));
  EXPECT_EQ(color, 0x12345678u);
  // A file too large to be read at all, whatever its header says, gives none either.
  std::string large = EncodedPicture(64, 40, 0xFF3070A0, L"image/bmp");
  // Growing a valid 64 x 40 BMP to one byte over MaxPictureFileSize tests the file-size check
  // alone, since its header still describes a small picture.
  large.resize(MaxPictureFileSize + 1);
  WriteFileBytes(FSources.WallpaperFileName(), large);
  EXPECT_FALSE(PictureFileHeaderSize(FSources.WallpaperFileName()));
  EXPECT_FALSE(GetWallpaperColor(color));
  EXPECT_EQ(color, 0x12345678u);
}

TEST(AverageColor, SumsDoNotOverflowOnLargeWallpapers) {
  // 4300 x 4300 pixels of red 240 sum to more than 2^32.
  Gdiplus::Bitmap bitmap(4300, 4300, PixelFormat32bppARGB);
  {
    Gdiplus::Graphics graphics(&bitmap);
    // Every pixel gets the same colour, so the exact average must be that colour; 4300 * 4300 *
    // 240 = 4,437,600,000, which exceeds 2^32 = 4,294,967,296.
    graphics.Clear(Gdiplus::Color(0xFFF0C864));
  }
  uint32_t average = 0;
  ASSERT_TRUE(GetAverageColor(bitmap, average));
  EXPECT_EQ(average, 0xFFF0C864u);
}

// The mode colours stay fixed while only the source changes: first the default solid colour, then
// a black Background, then a WallPaper value with no file, then a real one-pixel wallpaper.
TEST_F(DesktopColorTest, BackdropTintFromDesktopWallpaperOrFallback) {
  // No wallpaper value and no file: the solid desktop colour (default 45 125 154).
  EXPECT_EQ(GetBackdropTintColor(false, false, 0x202020, 0xF3F3F3), 0xEEECE7u);
  FSources.SetString(ColorsKey, L"Background", L"0 0 0");
  EXPECT_EQ(GetBackdropTintColor(false, false, 0x202020, 0xF3F3F3), 0xE5E5E5u);

  // A wallpaper value but no file: the fallback that contrasts with the mode.
  FSources.SetString(DesktopKey, L"WallPaper", L"C:\\lake.jpg");
  EXPECT_EQ(GetBackdropTintColor(true, true, 0x202020, 0xF3F3F3), 0x2A2A2Au);
  EXPECT_EQ(GetBackdropTintColor(false, true, 0x202020, 0xF3F3F3), 0xF2F2F2u);

  // The wallpaper's average, as it is without Vivid.
  WriteWallpaper({0xFF6496C8}, 1, 1);
  EXPECT_EQ(GetBackdropTintColor(false, false, 0x202020, 0xF3F3F3), 0xF0EEEBu);
}

TEST_F(DesktopColorTest, VividTintRelightsTheWallpaperColour) {
  FSources.SetString(DesktopKey, L"WallPaper", L"C:\\lake.jpg");
  WriteWallpaper({0xFF6496C8}, 1, 1);
  int h = 0, l = 0, s = 0, r = 0, g = 0, b = 0;
  RGBToHSL(100, 150, 200, h, l, s);
  HSLToRGB(h, 192, 255, r, g, b);  // dark: re-lit to lightness 192, full saturation
  // The expected tint mixes the re-lit channel with 20 at weight 230 / 255. A channel of 255 gives
  // 20 * 0.902 + 0.098 * 255 = 43.04, which rounds to 43.
  const double w = 230 / 255.0;
  auto channel = [&](int c) { return static_cast<uint32_t>(std::nearbyint(20 * w + (1 - w) * c)); };
  // The channels are packed with red in the low byte, as in a TColor.
  EXPECT_EQ(GetBackdropTintColor(true, true, 0x202020, 0xF3F3F3), channel(r) | channel(g) << 8 | channel(b) << 16);
}

}  // namespace

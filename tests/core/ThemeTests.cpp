/*
 * Tests of the key theme renderer: how caps are laid out and split between the background and keys
 * images, how a theme SVG and its metric attributes are read, and what is drawn when a theme
 * cannot be used. The KeyThemeTest fixture builds one TKeyTheme on its own Settings, temporary
 * folder and test monitors. Tests change Settings, write theme files and call RecreateImages, then
 * read the pixels of the returned bitmaps. Pixel, Near and FindInk compare colours with a
 * per-channel tolerance and find caption pixels. The fixture's theme path names a file that is
 * never written, so each test begins with plain caps.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/Theme.h"
#include "platform/rtl/Rounding.h"
#include "tests/common/TempFolder.h"
#include "tests/common/TestMonitors.h"

namespace {

using Gdiplus::Bitmap;

// Packed ARGB values in the form Gdiplus::Color::GetValue returns. The fixture sets the first
// three as the bar, plain cap and modifier cap colours. Transparent is a pixel with alpha and
// colour all zero.
constexpr uint32_t BGColor = 0xFF242424;
constexpr uint32_t KeyColor = 0xFF9EA1A8;
constexpr uint32_t ModifierColor = 0xFF99A6C9;
constexpr uint32_t Transparent = 0;

// Returns one pixel as packed ARGB; callers keep x and y inside the bitmap.
uint32_t Pixel(Bitmap& bitmap, int x, int y) {
  Gdiplus::Color color;
  bitmap.GetPixel(x, y, &color);
  return color.GetValue();
}

// Shift 0 is blue, 8 green, 16 red and 24 alpha; for example Channel(0xFF9EA1A8, 16) is 0x9E, or
// 158.
int Channel(uint32_t color, int shift) { return static_cast<int>((color >> shift) & 0xFF); }

// Equal within a few steps per channel: anti-aliasing and bicubic stretching move colours slightly.
bool Near(uint32_t actual, uint32_t expected, int tolerance = 3) {
  // Alpha is compared as well, so a translucent pixel never matches an opaque one. With the
  // default tolerance 3, 0xFF9EA1AB matches 0xFF9EA1A8 but 0xFF9EA1AC does not.
  for (int shift : {0, 8, 16, 24})
    if (std::abs(Channel(actual, shift) - Channel(expected, shift)) > tolerance)
      return false;
  return true;
}

::testing::AssertionResult PixelIs(Bitmap& bitmap, float x, float y, uint32_t expected) {
  // Fractional coordinates are truncated, so a cap sample at x 37.5 reads column 37.
  const uint32_t actual = Pixel(bitmap, static_cast<int>(x), static_cast<int>(y));
  if (Near(actual, expected))
    return ::testing::AssertionSuccess();
  // std::hex and std::dec persist on the stream, so they are switched to print coordinates in
  // decimal and colours in hex.
  return ::testing::AssertionFailure() << std::hex << "pixel (" << std::dec << x << ", " << y << ") is " << std::hex
                                       << actual << ", expected " << expected;
}

// Text-free spot of a cap: the cap colour shows there.
float CapSampleX(const TKey& key) { return key.Left + key.Width / 2; }
// Two pixels under the cap's top edge, at its middle column: above the caption and inside the
// rounding, so only the cap colour shows there.
float CapSampleY(const TKey& key) { return key.Top + 2; }

// Data defaults to an empty TKeyData, which gives a cap with a caption and no symbol.
std::unique_ptr<TKey> MakeKey(const std::wstring& caption, bool isModifier = false, TKeyData data = {}) {
  auto key = std::make_unique<TKey>();
  key->Caption = caption;
  key->IsModifier = isModifier;
  key->Data = std::move(data);
  return key;
}

// Each pair is a caption and its modifier flag, kept in the given order.
TKeyList MakeKeys(std::initializer_list<std::pair<const wchar_t*, bool>> caps) {
  TKeyList keys;
  for (const auto& [caption, isModifier] : caps) keys.push_back(MakeKey(caption, isModifier));
  return keys;
}

// The cap's pixels that differ clearly from the cap colour: its caption and symbol.
struct TInk {
  // Number of ink pixels; zero when the caption does not show.
  int Count = 0;
  // Bounding box of the ink. It starts out of range so the first ink pixel sets every side; with
  // Count 0 it stays at these values.
  int Left = INT32_MAX, Right = -1, Top = INT32_MAX, Bottom = -1;
  // Luma here is the plain sum of red, green and blue, from 0 to 765. A pixel is recorded only
  // when it beats the current extreme.
  int DarkestLuma = 256, BrightestLuma = -1;
  // The colours behind DarkestLuma and BrightestLuma; they stay 0 until a pixel is recorded.
  uint32_t Darkest = 0, Brightest = 0;
};

// Scans the half-open rectangle from (x0, y0) up to but not including (x1, y1).
TInk FindInk(Bitmap& bitmap, uint32_t capColor, int x0, int y0, int x1, int y1) {
  TInk ink;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const uint32_t c = Pixel(bitmap, x, y);
      // Tolerance 40 skips the faint anti-aliased fringe of the text and any slight bicubic shift
      // of the cap colour.
      if (Near(c, capColor, 40))
        continue;
      ++ink.Count;
      ink.Left = std::min(ink.Left, x);
      ink.Right = std::max(ink.Right, x);
      ink.Top = std::min(ink.Top, y);
      ink.Bottom = std::max(ink.Bottom, y);
      // Unweighted: white gives 765 and 0xFF9EA1A8 gives 158 + 161 + 168 = 487.
      const int luma = Channel(c, 16) + Channel(c, 8) + Channel(c, 0);
      if (luma < ink.DarkestLuma) {
        ink.DarkestLuma = luma;
        ink.Darkest = c;
      }
      if (luma > ink.BrightestLuma) {
        ink.BrightestLuma = luma;
        ink.Brightest = c;
      }
    }
  return ink;
}

// For a cap with top 8 and height 54 the scan covers rows 11 through 58, because the end row 62 -
// 3 = 59 is exclusive.
TInk FindInk(Bitmap& bitmap, const TKey& key, uint32_t capColor) {
  // Inside the cap, clear of its anti-aliased edge.
  return FindInk(bitmap, capColor, static_cast<int>(key.Left) + 3, static_cast<int>(key.Top) + 3,
                 static_cast<int>(key.Left + key.Width) - 3, static_cast<int>(key.Top + key.Height) - 3);
}

// Straight-alpha colour of `ink` at `alpha` drawn over an opaque `under`.
uint32_t Blend(uint32_t under, uint32_t ink, int alpha) {
  // The result is always opaque. For each channel the ink is weighted by alpha / 255 and the
  // colour under it by the rest; for example a 158 channel under black ink at 0xB4 gives 158 * 75
  // / 255 = 46.5, which rounds to 46.
  uint32_t result = 0xFF000000;
  for (int shift : {0, 8, 16}) {
    const double c = Channel(under, shift) * (255 - alpha) / 255.0 + Channel(ink, shift) * alpha / 255.0;
    result |= static_cast<uint32_t>(std::lround(c)) << shift;
  }
  return result;
}

// Members are built in declaration order, so Settings exists before Theme is built on it. The
// constructor body then sets the colours and the missing theme path. Tests change Settings after
// construction, and the theme reads those changes at later requests, as the KeyShowSymbol and
// KeyMode cases show.
class KeyThemeTest : public ::testing::Test {
protected:
  KeyThemeTest() {
    Settings.KeyBGColor = BGColor;
    Settings.KeyKeyColor = KeyColor;
    Settings.KeyModifierKeyColor = ModifierColor;
    Settings.KeyTheme = Folder.File(L"absent.svg");
  }

  // Writes a theme into the temporary folder and selects it.
  void UseTheme(const std::string& svg, const wchar_t* name = L"theme.svg") {
    // Does not call RecreateImages. A theme that was already read, or that already failed, stays
    // in use until RecreateImages is called.
    WriteFileBytes(Folder.File(name), svg);
    Settings.KeyTheme = Folder.File(name);
  }

  // Declared first, so it is destroyed after the theme and the monitors.
  TTempFolder Folder;
  TSettings Settings;
  TKeyTheme Theme{Settings};
  // Monitors of the test's own, set before each request.
  void UseMonitors(std::initializer_list<std::pair<int, int>> widthsAndDpis) {
    // Lays the monitors out left to right from x 0, each 1080 high. For example {{1920, 96},
    // {1920, 192}} gives [0, 1920) and [1920, 3840), the second at 192 dpi.
    std::vector<TMonitorSpec> monitors;
    int left = 0;
    for (const auto& [width, dpi] : widthsAndDpis) {
      monitors.push_back(TestMonitor({left, 0, left + width, 1080}, dpi));
      left += width;
    }
    // Without the reset, make_unique would build the new override while the old one still existed,
    // because the assignment runs last.
    Monitors.reset();  // its end gives the screen back the system's monitors
    Monitors = std::make_unique<TTestMonitors>(monitors);
  }

  // Every test starts with a single 1920 by 1080 monitor.
  std::unique_ptr<TTestMonitors> Monitors =
      std::make_unique<TTestMonitors>(std::vector<TMonitorSpec>{TestMonitor({0, 0, 1920, 1080})});
};

// The newest group starts at the last cap and reaches back over the modifiers directly before it.
// An empty list gives 0.
TEST(KeyThemeGroups, NewestGroupIsTheLastCapWithTheModifiersBeforeIt) {
  const struct {
    std::vector<bool> Modifiers;
    size_t Start;
  } cases[] = {
      {{}, 0},
      {{false}, 0},
      {{true}, 0},
      {{false, false, false}, 2},
      {{false, true, true, false}, 1},
      {{true, false}, 0},
      {{false, true, false, true, false}, 3},
      {{false, false, true}, 2},  // a trailing modifier is the newest cap itself
  };
  // For {false, true, false, true, false}: the last cap is at index 4, index 3 is a modifier and
  // index 2 is not, so the start is 3.
  for (const auto& c : cases) {
    TKeyList keys;
    for (bool modifier : c.Modifiers) keys.push_back(MakeKey(L"A", modifier));
    EXPECT_EQ(TKeyTheme::GetLastGroupStart(keys), c.Start) << ::testing::PrintToString(c.Modifiers);
  }
}

// At a 70-pixel bar, caps sit 8 in from the top, left and right and are 54 high. A plain cap is
// followed by the full gap of 8 and a modifier by half of it, 4.
TEST_F(KeyThemeTest, ModifierCapsAreFollowedByHalfAGapAndGroupWithTheNextKey) {
  TKeyList keys = MakeKeys({{L"A", false}, {L"Ctrl", true}, {L"Alt", true}, {L"C", false}});
  auto background = Theme.GetBGImage(keys, 70, 96);
  ASSERT_EQ(keys.size(), 4u);

  // The key distance is 8 at a 70-pixel bar; it is the margin and the full gap checked below.
  EXPECT_EQ(Theme.KeyDistance(), 8);
  const float gaps[] = {8, 4, 4};
  float sum = 0;
  for (size_t i = 0; i < keys.size(); ++i) {
    EXPECT_EQ(keys[i]->Top, 8);
    EXPECT_EQ(keys[i]->Height, 54);
    sum += keys[i]->Width;
    if (i + 1 < keys.size()) {
      EXPECT_FLOAT_EQ(keys[i + 1]->Left - keys[i]->Left - keys[i]->Width, gaps[i]) << i;
      sum += gaps[i];
    }
  }
  EXPECT_EQ(keys[0]->Left, 8);
  // The background is the caps and gaps rounded once, plus the 8-pixel margin on each side.
  EXPECT_EQ(background->GetWidth(), static_cast<UINT>(Round(sum) + 16));
  EXPECT_EQ(background->GetHeight(), 70u);

  // The background holds A only; Ctrl, Alt and C come with the keys image, at the same places.
  auto group = Theme.GetKeysImage(keys, 70, 96);
  ASSERT_EQ(group->GetWidth(), background->GetWidth());
  // The newest group of A, Ctrl, Alt, C starts at 1, so the background draws only A and leaves the
  // bar colour where the other caps will go.
  const uint32_t expectedBackground[] = {KeyColor, BGColor, BGColor, BGColor};
  const uint32_t expectedGroup[] = {Transparent, ModifierColor, ModifierColor, KeyColor};
  for (size_t i = 0; i < keys.size(); ++i) {
    EXPECT_TRUE(PixelIs(*background, CapSampleX(*keys[i]), CapSampleY(*keys[i]), expectedBackground[i])) << i;
    EXPECT_TRUE(PixelIs(*group, CapSampleX(*keys[i]), CapSampleY(*keys[i]), expectedGroup[i])) << i;
  }
  // Between the caps the keys image stays transparent.
  EXPECT_EQ(Pixel(*group, static_cast<int>(keys[1]->Left - 4), 35) >> 24, 0u);
}

// The newest group is the single cap, the last of three plain caps, or a leading modifier together
// with its key.
TEST_F(KeyThemeTest, GroupSplitBetweenBackgroundAndKeysImage) {
  struct {
    const char* Name;
    TKeyList Keys;
    std::vector<bool> InBackground;
  } cases[] = {
      {"one cap", MakeKeys({{L"A", false}}), {false}},
      {"three caps", MakeKeys({{L"A", false}, {L"B", false}, {L"C", false}}), {true, true, false}},
      {"modifier first", MakeKeys({{L"Ctrl", true}, {L"C", false}}), {false, false}},
  };
  for (auto& c : cases) {
    TKeyList& keys = c.Keys;
    auto background = Theme.GetBGImage(keys, 70, 96);
    auto group = Theme.GetKeysImage(keys, 70, 96);
    for (size_t i = 0; i < keys.size(); ++i) {
      const uint32_t cap = keys[i]->IsModifier ? ModifierColor : KeyColor;
      const float x = CapSampleX(*keys[i]), y = CapSampleY(*keys[i]);
      // A cap that belongs to the keys image leaves the bar colour at its place in the background.
      EXPECT_TRUE(PixelIs(*background, x, y, c.InBackground[i] ? cap : BGColor)) << c.Name << " " << i;
      EXPECT_TRUE(PixelIs(*group, x, y, c.InBackground[i] ? Transparent : cap)) << c.Name << " " << i;
    }
  }
}

// With no caps, both images are only the two 8-pixel margins wide.
TEST_F(KeyThemeTest, EmptyListGivesBackgroundOnlyAndATransparentKeysImage) {
  TKeyList keys;
  auto background = Theme.GetBGImage(keys, 70, 96);
  auto group = Theme.GetKeysImage(keys, 70, 96);
  // Two margins of 8.
  ASSERT_EQ(background->GetWidth(), 16u);
  ASSERT_EQ(background->GetHeight(), 70u);
  ASSERT_EQ(group->GetWidth(), 16u);
  EXPECT_TRUE(PixelIs(*background, 8, 35, BGColor));
  for (int y = 0; y < 70; ++y)
    for (int x = 0; x < 16; ++x) ASSERT_EQ(Pixel(*group, x, y), 0u) << x << "," << y;
}

// Each cap is at least as wide as the cap of a single W. Three W's need more than twice that
// width.
TEST_F(KeyThemeTest, NoCapIsNarrowerThanTheLetterW) {
  TKeyList keys;
  keys.push_back(MakeKey(L"W"));
  keys.push_back(MakeKey(L"i"));
  keys.push_back(MakeKey(L"."));
  keys.push_back(MakeKey(L"WWW"));
  // A cap with an empty caption and the symbol "G".
  const TKeyData symbol(L"", L"G", Gdiplus::StringAlignmentFar, false, false);
  keys.push_back(MakeKey(L"W", false, symbol));
  keys.push_back(MakeKey(L"i", false, symbol));
  Theme.GetFullImage(keys, 70, 96);

  EXPECT_EQ(keys[1]->Width, keys[0]->Width);
  EXPECT_EQ(keys[2]->Width, keys[0]->Width);
  EXPECT_GT(keys[3]->Width, 2 * keys[0]->Width);
  // With a symbol the half-size caption is padded by a sixth of the cap height.
  EXPECT_EQ(keys[5]->Width, keys[4]->Width);
  EXPECT_LT(keys[4]->Width, keys[0]->Width);

  // Without symbols the same caps lose their pad and use the full-size font.
  Settings.KeyShowSymbol = false;
  Theme.GetFullImage(keys, 70, 96);
  EXPECT_EQ(keys[4]->Width, keys[0]->Width);
  EXPECT_EQ(keys[5]->Width, keys[0]->Width);
}

// In mode 1 the image spans the whole width of the monitor and the row of caps is centred in it.
TEST_F(KeyThemeTest, BarModeCentresTheCapsOnTheWholeMonitorWidth) {
  Settings.KeyMode = 1;
  UseMonitors({{1000, 96}});
  TKeyList keys = MakeKeys({{L"A", false}, {L"Ctrl", true}, {L"B", false}});
  auto image = Theme.GetFullImage(keys, 70, 96);
  ASSERT_EQ(keys.size(), 3u);
  ASSERT_EQ(image->GetWidth(), 1000u);
  ASSERT_EQ(image->GetHeight(), 70u);

  // A is followed by the full gap of 8 and the modifier Ctrl by 4. The left edge is (1000 - total)
  // / 2 in integer division; for example a total of 175 gives 412.
  const auto total = static_cast<int>(Round(keys[0]->Width + 8 + keys[1]->Width + 4 + keys[2]->Width));
  EXPECT_EQ(keys[0]->Left, static_cast<float>((1000 - total) / 2));
  EXPECT_TRUE(PixelIs(*image, CapSampleX(*keys[2]), CapSampleY(*keys[2]), KeyColor));
  // A plain rectangle: its corners are covered.
  for (auto [x, y] : {std::pair{0, 0}, {999, 0}, {0, 69}, {999, 69}})
    EXPECT_EQ(Pixel(*image, x, y) >> 24, 0xFFu) << x << "," << y;
  // Middle of the top edge, which is inside a plain rectangle.
  EXPECT_TRUE(PixelIs(*image, 500, 3, BGColor));
}

// The caller's list is the caller's: the theme says the caps have no room and leaves them be.
TEST_F(KeyThemeTest, BarModeDrawsABareBarForAListWiderThanTheMonitorAndKeepsTheList) {
  // Three caps of at least a W's width each, plus 16 of margins, do not fit in 120 pixels. The
  // background still comes back as a full 120-pixel bar.
  Settings.KeyMode = 1;
  UseMonitors({{120, 96}});
  TKeyList keys = MakeKeys({{L"A", false}, {L"B", false}, {L"C", false}});
  auto background = Theme.GetBGImage(keys, 70, 96);
  EXPECT_EQ(keys.size(), 3u);
  ASSERT_EQ(background->GetWidth(), 120u);
  for (int x = 1; x < 119; x += 7) EXPECT_TRUE(PixelIs(*background, static_cast<float>(x), 35, BGColor)) << x;

  // GetPictures reports that the caps do not fit, gives no background and leaves the list as it
  // was.
  const TKeyBarPictures pictures = Theme.GetPictures(keys, 70, 96);
  EXPECT_FALSE(pictures.Fits);
  EXPECT_FALSE(pictures.Background);
  EXPECT_EQ(keys.size(), 3u);
  // One cap of a W's width plus the 16 of margins fits in 120, so the keys picture is drawn.
  keys.erase(keys.begin(), keys.begin() + 2);
  const TKeyBarPictures one = Theme.GetPictures(keys, 70, 96);
  EXPECT_TRUE(one.Fits);
  ASSERT_TRUE(one.Keys);
  EXPECT_TRUE(PixelIs(*one.Keys, CapSampleX(*keys[0]), CapSampleY(*keys[0]), KeyColor));
}

// Both pictures of a key press come from one layout, as the separate requests draw them.
TEST_F(KeyThemeTest, PicturesOfAKeyPressAreTheBackgroundAndKeysImages) {
  // Checked in both the cap-row mode and the bar mode.
  for (int mode : {0, 1}) {
    Settings.KeyMode = mode;
    TKeyList keys = MakeKeys({{L"A", false}, {L"Ctrl", true}, {L"B", false}});
    auto background = Theme.GetBGImage(keys, 70, 96);
    auto group = Theme.GetKeysImage(keys, 70, 96);
    const TKeyBarPictures pictures = Theme.GetPictures(keys, 70, 96);
    ASSERT_TRUE(pictures.Fits);
    for (const auto& [expected, actual] :
         {std::pair{background.get(), pictures.Background.get()}, std::pair{group.get(), pictures.Keys.get()}}) {
      ASSERT_EQ(actual->GetWidth(), expected->GetWidth()) << mode;
      ASSERT_EQ(actual->GetHeight(), expected->GetHeight()) << mode;
      // Every third pixel in each direction; a difference in layout would shift whole regions, not
      // single pixels.
      for (int y = 0; y < static_cast<int>(actual->GetHeight()); y += 3)
        for (int x = 0; x < static_cast<int>(actual->GetWidth()); x += 3)
          ASSERT_EQ(Pixel(*actual, x, y), Pixel(*expected, x, y)) << mode << ": " << x << "," << y;
    }
  }
}

// A size of 0 takes Settings.KeySize. A DPI of 0 takes the DPI of monitor number KeyMonitor,
// counted from 0, and falls back to the first monitor when there is no such number. The height is
// the size scaled by dpi / 96; the cap top is height / 8 in integer division, for example 17 at
// 140 and 11 at 88.
TEST_F(KeyThemeTest, SizeAndDpiZeroComeFromTheSettingsAndMonitorKeyMonitor) {
  UseMonitors({{1920, 96}, {1920, 192}});
  Settings.KeySize = 70;
  const struct {
    int Monitor, Size, Dpi;
    UINT Height;
  } cases[] = {
      {1, 0, 0, 140},                                                 // the DPI of monitor 1
      {1, 0, 120, 88},                                                // MulDiv rounds 87.5 up
      {1, 0, 96, 70},  {1, 50, 0, 50}, {0, 0, 0, 70}, {2, 0, 0, 70},  // no such monitor: the first
      {-1, 0, 0, 70},
  };
  for (const auto& c : cases) {
    Settings.KeyMonitor = c.Monitor;
    TKeyList keys = MakeKeys({{L"A", false}});
    auto image = Theme.GetFullImage(keys, c.Size, c.Dpi);
    EXPECT_EQ(image->GetHeight(), c.Height) << c.Monitor << " " << c.Size << " " << c.Dpi;
    EXPECT_EQ(keys[0]->Top, static_cast<float>(c.Height / 8));
  }
}

// The Tab cap has the symbol G aligned far, and the Left cap has the symbol K centred.
TEST_F(KeyThemeTest, CaptionAndSymbolAreDrawnWithoutTheSymbolFont) {
  // The symbol font need not be installed: its letters then show in a fallback family.
  TKeyList keys;
  keys.push_back(MakeKey(L"Tab", false, TKeyData(L"Tab", L"G", Gdiplus::StringAlignmentFar, true, false)));
  keys.push_back(MakeKey(L"Left", false, TKeyData(L"Left", L"K", Gdiplus::StringAlignmentCenter, false, true)));
  auto image = Theme.GetFullImage(keys, 70, 96);

  const TKey& tab = *keys[0];
  const int middle = static_cast<int>(tab.Top + tab.Height / 2);
  const int left = static_cast<int>(tab.Left) + 3, right = static_cast<int>(tab.Left + tab.Width) - 3;
  // The symbol is looked for in the upper half of the cap and the caption in the lower half, split
  // at the middle row.
  const TInk symbol = FindInk(*image, KeyColor, left, static_cast<int>(tab.Top) + 3, right, middle);
  const TInk caption = FindInk(*image, KeyColor, left, middle, right, static_cast<int>(tab.Top + tab.Height) - 3);
  EXPECT_GT(symbol.Count, 10);
  EXPECT_GT(caption.Count, 10);
  // Both hug the right edge.
  EXPECT_GT(symbol.Right, static_cast<int>(tab.Left + tab.Width * 2 / 3));
  EXPECT_GT(caption.Right, static_cast<int>(tab.Left + tab.Width * 2 / 3));

  EXPECT_GT(FindInk(*image, *keys[1], KeyColor).Count, 10);
}

// The fixture's theme file does not exist, so this is the fallback drawing.
TEST_F(KeyThemeTest, MissingThemeGivesPlainRoundedCapsInTheCapColour) {
  TKeyList keys = MakeKeys({{L"A", false}});
  auto image = Theme.GetFullImage(keys, 70, 96);
  const TKey& key = *keys[0];
  // Rounded: the very corner of the cap shows the background, its edges the cap colour.
  EXPECT_TRUE(PixelIs(*image, key.Left, key.Top, BGColor));
  EXPECT_TRUE(PixelIs(*image, key.Left + 1, key.Top + key.Height / 2, KeyColor));
  EXPECT_TRUE(PixelIs(*image, key.Left + key.Width / 2, key.Top + 1, KeyColor));
  EXPECT_TRUE(PixelIs(*image, key.Left + key.Width - 2, key.Top + key.Height / 2, KeyColor));
  EXPECT_GT(FindInk(*image, key, KeyColor).Count, 50);
  // The metrics stay at their defaults.
  EXPECT_EQ(Theme.TextSize(), 2.0);
  EXPECT_EQ(Theme.BGRadius(), 0);
}

// ---- Themes

constexpr char DefaultMetrics[] =
    R"(textcolor="" bgradius="0" textsize="2" textoffsetx="0" textoffsety="0" textmargin="0")";

// A cap that fills its whole square with the cap colour, the metrics on the outer element.
std::string SolidTheme(const std::string& metrics = DefaultMetrics, const std::string& fill = "#0e6bb5") {
  // A 60 by 60 SVG with id "svg" whose metrics are attributes of the outer element. The default
  // fill is the placeholder that is replaced by the cap colour. The fill is pasted into the
  // attribute as it is, so a caller can close the quote and add another attribute, as the
  // translucent cap test does.
  return R"(<svg xmlns="http://www.w3.org/2000/svg" id="svg" width="60" height="60" )" + metrics +
         R"(><rect width="60" height="60" fill=")" + fill + R"("/></svg>)";
}

std::string Metrics(const std::string& textColor, const std::string& radius, const std::string& textSize,
                    const std::string& offsetX = "0", const std::string& offsetY = "0",
                    const std::string& margin = "0") {
  // All six attributes, with the offsets and the margin defaulting to "0".
  return "textcolor=\"" + textColor + "\" bgradius=\"" + radius + "\" textsize=\"" + textSize + "\" textoffsetx=\"" +
         offsetX + "\" textoffsety=\"" + offsetY + "\" textmargin=\"" + margin + "\"";
}

// The top left corner of a cap: the cap colour with the theme's square picture, the background with the
// rounded plain cap drawn when the theme cannot be used.
bool DrawnFromTheme(Bitmap& image, const TKey& key, uint32_t capColor) {
  // Only the top left pixel is compared; the theme's square picture covers it, while the rounded
  // fallback leaves the background there.
  return Near(Pixel(image, static_cast<int>(key.Left), static_cast<int>(key.Top)), capColor);
}

// "BG" and "FG" are matched exactly; any other value, lower case or empty, gives automatic text
// colour. Spaces, a plus sign, a negative radius and exponent notation are all accepted.
TEST_F(KeyThemeTest, MetricsAreReadFromTheElementWithIdSvg) {
  const struct {
    std::string Metrics;
    TTextColor TextColor;
    int Radius;
    double TextSize;
    TTextOffset Offset;
    int Margin;
  } cases[] = {
      {Metrics("BG", "25", "1.5", "4", "-3", "6"), TTextColor::tcBackground, 25, 1.5, {4, -3}, 6},
      {Metrics("FG", "0", "2.6", "0", "0", "0"), TTextColor::tcForeground, 0, 2.6, {0, 0}, 0},
      {Metrics("bg", "10", " 3 ", "+1", "0", "2"), TTextColor::tcAuto, 10, 3.0, {1, 0}, 2},  // case-sensitive
      {Metrics("", "-5", "1e0", "0", "0", "0"), TTextColor::tcAuto, -5, 1.0, {0, 0}, 0},
  };
  for (const auto& c : cases) {
    UseTheme(SolidTheme(c.Metrics));
    // Needed so each case's new file is read, not the first one.
    Theme.RecreateImages();
    TKeyList keys = MakeKeys({{L"A", false}});
    auto image = Theme.GetFullImage(keys, 70, 96);
    EXPECT_TRUE(DrawnFromTheme(*image, *keys[0], KeyColor)) << c.Metrics;
    EXPECT_EQ(Theme.TextColor(), c.TextColor) << c.Metrics;
    EXPECT_EQ(Theme.BGRadius(), c.Radius) << c.Metrics;
    EXPECT_DOUBLE_EQ(Theme.TextSize(), c.TextSize) << c.Metrics;
    EXPECT_EQ(Theme.TextOffset(), c.Offset) << c.Metrics;
    EXPECT_EQ(Theme.TextMargin(), c.Margin) << c.Metrics;
  }
}

// The German locale uses a comma as its decimal separator; the reading must not follow the locale.
TEST_F(KeyThemeTest, TextSizeIsReadWithAPointWhateverTheLocale) {
  // Both the C runtime locale and the thread locale are saved, to be restored before the checks.
  const std::wstring previous = _wsetlocale(LC_ALL, nullptr);
  ASSERT_NE(_wsetlocale(LC_ALL, L"German_Germany.1252"), nullptr);
  const LCID previousThread = GetThreadLocale();
  SetThreadLocale(MAKELCID(MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN), SORT_DEFAULT));

  UseTheme(SolidTheme(Metrics("", "0", "1.5")));
  TKeyList keys = MakeKeys({{L"A", false}});
  // The first request reads the theme file that is set at that moment.
  Theme.GetFullImage(keys, 70, 96);
  const double pointSize = Theme.TextSize();
  // The locale's own separator does not convert: the theme is not used and 1.5 stays.
  UseTheme(SolidTheme(Metrics("", "0", "2,5")), L"comma.svg");
  Theme.RecreateImages();
  auto image = Theme.GetFullImage(keys, 70, 96);

  // Restored before any check, so later tests run in the previous locale.
  SetThreadLocale(previousThread);
  _wsetlocale(LC_ALL, previous.c_str());
  EXPECT_DOUBLE_EQ(pointSize, 1.5);
  EXPECT_DOUBLE_EQ(Theme.TextSize(), 1.5);
  EXPECT_FALSE(DrawnFromTheme(*image, *keys[0], KeyColor));
}

// The UTF-16 bytes are the little-endian mark FF FE, followed by each ASCII character with a zero
// byte after it.
TEST_F(KeyThemeTest, ThemeFilesAreReadByTheirByteOrderMark) {
  const std::string ascii = SolidTheme(Metrics("BG", "0", "1.5"));
  std::string utf16 = "\xFF\xFE";
  for (char c : ascii) {
    utf16 += c;
    utf16 += '\0';
  }
  const struct {
    const char* Name;
    std::string Bytes;
  } cases[] = {
      {"no mark", ascii},
      {"UTF-8", "\xEF\xBB\xBF" + ascii},
      {"UTF-16", utf16},
  };
  for (const auto& c : cases) {
    UseTheme(c.Bytes);
    Theme.RecreateImages();
    TKeyList keys = MakeKeys({{L"A", false}});
    auto image = Theme.GetFullImage(keys, 70, 96);
    EXPECT_TRUE(DrawnFromTheme(*image, *keys[0], KeyColor)) << c.Name;
    EXPECT_EQ(Theme.TextColor(), TTextColor::tcBackground) << c.Name;
  }
}

// Each case first loads a good theme (BG, radius 50, size 1.5, offsets 2 and 2, margin 4), then
// the bad one. The bad one must give plain caps with a caption and keep exactly those metrics.
TEST_F(KeyThemeTest, UnusableThemeGivesPlainCapsAndKeepsTheLastGoodMetrics) {
  const struct {
    const char* Name;
    std::string Svg;  // empty: no file
  } cases[] = {
      {"missing file", ""},
      {"not XML", "<svg xmlns=\"http://www.w3.org/2000/svg\" id=\"svg\" width=\"60\""},
      {"no outer svg element", "<g xmlns=\"http://www.w3.org/2000/svg\" id=\"svg\" " + Metrics("FG", "9", "3") +
                                   "><rect width=\"60\" height=\"60\" fill=\"#0e6bb5\"/></g>"},
      {"radius not an integer", SolidTheme(Metrics("FG", "9.5", "3"))},
      {"text size zero", SolidTheme(Metrics("FG", "9", "0"))},
      {"margin missing", SolidTheme(R"(textcolor="FG" bgradius="9" textsize="3" textoffsetx="0" textoffsety="0")")},
  };
  for (const auto& c : cases) {
    UseTheme(SolidTheme(Metrics("BG", "50", "1.5", "2", "2", "4")), L"good.svg");
    Theme.RecreateImages();
    TKeyList keys = MakeKeys({{L"A", false}});
    Theme.GetFullImage(keys, 70, 96);
    ASSERT_EQ(Theme.TextColor(), TTextColor::tcBackground);

    // An empty Svg stands for a file that is never written.
    if (c.Svg.empty())
      Settings.KeyTheme = Folder.File(L"absent.svg");
    else
      UseTheme(c.Svg, L"bad.svg");
    Theme.RecreateImages();
    auto image = Theme.GetFullImage(keys, 70, 96);
    const TKey& key = *keys[0];
    EXPECT_FALSE(DrawnFromTheme(*image, key, KeyColor)) << c.Name;
    EXPECT_TRUE(Theme.ThemeFailed()) << c.Name;
    EXPECT_TRUE(PixelIs(*image, key.Left + key.Width / 2, key.Top + 2, KeyColor)) << c.Name;
    EXPECT_GT(FindInk(*image, key, KeyColor).Count, 30) << c.Name;
    EXPECT_EQ(Theme.TextColor(), TTextColor::tcBackground) << c.Name;
    EXPECT_EQ(Theme.BGRadius(), 50) << c.Name;
    EXPECT_EQ(Theme.TextSize(), 1.5) << c.Name;
    EXPECT_EQ(Theme.TextOffset(), (TTextOffset{2, 2})) << c.Name;
    EXPECT_EQ(Theme.TextMargin(), 4) << c.Name;
  }
}

// A failed read is remembered: rewriting the file does not help until RecreateImages is called,
// even for the modifier colour, which is drawn for the first time in the second request.
TEST_F(KeyThemeTest, FailingThemeIsReadAgainOnlyAfterRecreateImages) {
  UseTheme("not a theme");
  TKeyList keys = MakeKeys({{L"A", false}, {L"Ctrl", true}, {L"B", false}});
  Theme.GetFullImage(keys, 70, 96);
  UseTheme(SolidTheme());
  // Both cap colours, the second one new to the cache, still get plain caps.
  auto image = Theme.GetFullImage(keys, 70, 96);
  EXPECT_FALSE(DrawnFromTheme(*image, *keys[0], KeyColor));
  EXPECT_FALSE(DrawnFromTheme(*image, *keys[1], ModifierColor));

  Theme.RecreateImages();
  image = Theme.GetFullImage(keys, 70, 96);
  EXPECT_TRUE(DrawnFromTheme(*image, *keys[0], KeyColor));
  EXPECT_TRUE(DrawnFromTheme(*image, *keys[1], ModifierColor));
}

// Without an element with id "svg" the picture is still used, but no metrics are read: they stay
// from the previous theme, except the text colour, which returns to automatic.
TEST_F(KeyThemeTest, ThemeWithoutElementSvgKeepsThePreviousMetricsButAutoTextColour) {
  UseTheme(SolidTheme(Metrics("FG", "40", "1.5", "2", "4", "6")));
  TKeyList keys = MakeKeys({{L"A", false}});
  Theme.GetFullImage(keys, 70, 96);
  ASSERT_EQ(Theme.TextColor(), TTextColor::tcForeground);

  UseTheme(R"(<svg xmlns="http://www.w3.org/2000/svg" width="60" height="60">)"
           R"(<rect width="60" height="60" fill="#0e6bb5"/></svg>)",
           L"plain.svg");
  Theme.RecreateImages();
  auto image = Theme.GetFullImage(keys, 70, 96);
  EXPECT_TRUE(DrawnFromTheme(*image, *keys[0], KeyColor));
  EXPECT_EQ(Theme.TextColor(), TTextColor::tcAuto);
  EXPECT_EQ(Theme.BGRadius(), 40);
  EXPECT_EQ(Theme.TextSize(), 1.5);
  EXPECT_EQ(Theme.TextOffset(), (TTextOffset{2, 4}));
  EXPECT_EQ(Theme.TextMargin(), 6);
}

// The lower case placeholder is replaced wherever it stands, in the id and the href as well as the
// fill, so the reference still resolves. The upper case spelling stays a literal colour.
TEST_F(KeyThemeTest, OnlyTheLowercasePlaceholderIsTheCapColourEverywhereItStands) {
  // The left half comes through a reference whose id holds the placeholder: it shows only when
  // the id and the reference to it are both replaced. The right half spells it in upper case.
  UseTheme(R"(<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" id="svg" )"
           R"(width="60" height="60" )" +
           std::string(DefaultMetrics) +
           R"(><defs><rect id="half0e6bb5" width="30" height="60" fill="#0e6bb5"/></defs>)"
           R"(<use xlink:href="#half0e6bb5"/><rect x="30" width="30" height="60" fill="#0E6BB5"/></svg>)");
  // The cap colour's alpha never reaches the picture.
  Settings.KeyKeyColor = 0x409EA1A8;
  // Cap colour with alpha 0x40; the left half must still come out opaque.
  TKeyList keys = MakeKeys({{L"A", false}});
  auto image = Theme.GetKeysImage(keys, 70, 96);
  const TKey& key = *keys[0];
  EXPECT_TRUE(PixelIs(*image, key.Left + 3, key.Top + key.Height / 2, 0xFF9EA1A8));
  EXPECT_TRUE(PixelIs(*image, key.Left + key.Width - 3, key.Top + key.Height / 2, 0xFF0E6BB5));
}

// Without a viewBox, the 30 by 30 rect covers only the top left quarter of the 60 by 60 picture.
// With viewBox "0 0 30 30" it fills the whole cap.
TEST_F(KeyThemeTest, ViewBoxOfTheThemeOrElseItsOwnGeometry) {
  const struct {
    const char* Name;
    std::string Geometry;
    bool FillsTheCap;
  } cases[] = {
      {"own geometry", R"(width="60" height="60")", false},
      {"viewBox", R"(width="60" height="60" viewBox="0 0 30 30")", true},
  };
  for (const auto& c : cases) {
    UseTheme(R"(<svg xmlns="http://www.w3.org/2000/svg" id="svg" )" + c.Geometry + " " + DefaultMetrics +
             R"(><rect width="30" height="30" fill="#0e6bb5"/></svg>)");
    Theme.RecreateImages();
    TKeyList keys = MakeKeys({{L"A", false}});
    auto image = Theme.GetKeysImage(keys, 70, 96);
    const TKey& key = *keys[0];
    EXPECT_TRUE(PixelIs(*image, key.Left + 3, key.Top + 3, KeyColor)) << c.Name;
    EXPECT_TRUE(
        PixelIs(*image, key.Left + key.Width - 3, key.Top + key.Height - 3, c.FillsTheCap ? KeyColor : Transparent))
        << c.Name;
  }
}

// With automatic colour, a light cap gets black text at alpha 0xB4 and a dark cap gets white text
// at alpha 0xC8. For example, white at 200 over 0x24 gives 36 * 55 / 255 + 200 = 207.8, so
// 0xFFD0D0D0. "BG" gives the bar colour, set here to a red that stands apart from both caps. "FG"
// leaves no pixel that differs clearly from the cap colour.
TEST_F(KeyThemeTest, TextColourRules) {
  Settings.KeyBGColor = 0xFFC00000;
  const struct {
    const char* TextColor;
    uint32_t Cap;
    uint32_t Solid;  // the fully covered text pixel; 0 for text that does not show
  } cases[] = {
      {"", KeyColor, Blend(KeyColor, 0xFF000000, 0xB4)},
      {"", 0xFF242424, Blend(0xFF242424, 0xFFFFFFFF, 0xC8)},
      {"BG", KeyColor, 0xFFC00000},
      {"FG", KeyColor, 0},
  };
  for (const auto& c : cases) {
    UseTheme(SolidTheme(Metrics(c.TextColor, "0", "2")));
    Theme.RecreateImages();
    Settings.KeyKeyColor = c.Cap;
    TKeyList keys = MakeKeys({{L"W", false}});
    auto image = Theme.GetFullImage(keys, 70, 96);
    const TInk ink = FindInk(*image, *keys[0], c.Cap);
    // Zero marks the case where no text pixel may show at all.
    if (c.Solid == 0) {
      EXPECT_EQ(ink.Count, 0) << c.TextColor;
      continue;
    }
    ASSERT_GT(ink.Count, 50) << c.TextColor;
    const auto luma = [](uint32_t color) { return Channel(color, 16) + Channel(color, 8) + Channel(color, 0); };
    // The fully covered text pixel is the extreme ink on the side where the expected colour lies:
    // the darkest for black text, the brightest for white or red.
    const uint32_t strongest = luma(c.Solid) < luma(c.Cap) ? ink.Darkest : ink.Brightest;
    EXPECT_TRUE(Near(strongest, c.Solid, 4)) << c.TextColor << std::hex << " " << strongest << " " << c.Solid;
  }
}

// The corner box is the bar height times the radius over 100, at least 1: radius 50 gives 35 on 70
// pixels, and radius 0 gives 1. An empty list gives the 16-pixel background.
TEST_F(KeyThemeTest, BackgroundCornerBoxFollowsTheThemeRadius) {
  const struct {
    const char* Radius;
    uint32_t CornerAlpha;  // of pixel (3, 3)
  } cases[] = {
      {"0", 0xFF},   // box 1: square corners
      {"50", 0x00},  // box 35 on a 70-pixel bar: radius 17.5
  };
  for (const auto& c : cases) {
    UseTheme(SolidTheme(Metrics("", c.Radius, "2")));
    Theme.RecreateImages();
    TKeyList keys;
    auto image = Theme.GetBGImage(keys, 70, 96);
    // Pixel (3, 3) lies outside a corner of radius 17.5, but inside the square one.
    EXPECT_EQ(Pixel(*image, 3, 3) >> 24, c.CornerAlpha) << c.Radius;
    EXPECT_EQ(Pixel(*image, 8, 35) >> 24, 0xFFu) << c.Radius;
  }
}

// How far in from the edge the rounding cuts a row of a corner: the leading pixels under half opacity.
int CornerCut(Bitmap& image, int y, bool fromRight) {
  // Counts from the chosen edge while alpha is under 0x80. A row that is transparent throughout
  // gives the full width.
  const int width = static_cast<int>(image.GetWidth());
  int cut = 0;
  while (cut < width && (Pixel(image, fromRight ? width - 1 - cut : cut, y) >> 24) < 0x80) ++cut;
  return cut;
}

// A corner that is round cuts its outermost rows by more than the one-pixel edge of a square one. The
// bottom corners of an 11-pixel box were drawn square while the top ones were round.
TEST_F(KeyThemeTest, BackgroundCornersAreRoundAtTheBottomAsAtTheTop) {
  // Rows 0 and 69 are the outermost rows, where a round corner cuts deepest. The boxes follow 70 *
  // radius / 100: 11.2, 11.9, 16.1 and 35 give 11, 12, 16 and 35.
  for (const char* radius : {"16", "17", "23", "50"}) {  // corner boxes 11, 12, 16 and 35 on 70 pixels
    UseTheme(SolidTheme(Metrics("", radius, "2")));
    Theme.RecreateImages();
    TKeyList keys = MakeKeys({{L"WWW", false}});
    auto image = Theme.GetBGImage(keys, 70, 96);
    for (const int y : {0, 69})
      for (const bool right : {false, true})
        EXPECT_GE(CornerCut(*image, y, right), 2)
            << "radius " << radius << (y ? " bottom" : " top") << (right ? " right" : " left");
  }
}

// The background drawn directly, as one path over the whole bar.
std::unique_ptr<Bitmap> DrawnBackground(int width, int height, uint32_t color, int cornerBox, bool barMode) {
  // Same drawing settings for every reference: a fill in the bar colour, then a 1-pixel white edge
  // at alpha 0x32 along the same path. In bar mode the path is a plain rectangle and the corner
  // box is not used.
  auto bitmap = std::make_unique<Bitmap>(width, height, PixelFormat32bppARGB);
  Gdiplus::Graphics graphics(bitmap.get());
  graphics.SetSmoothingMode(Gdiplus::SmoothingModeHighQuality);
  graphics.SetPixelOffsetMode(Gdiplus::PixelOffsetModeHalf);
  const Gdiplus::RectF rect(0, 0, static_cast<float>(width), static_cast<float>(height));
  TPainter painter;
  auto path =
      barMode ? painter.GetRectPath(rect) : painter.GetRoundRectPath(rect, cornerBox, cornerBox, cornerBox, cornerBox);
  Gdiplus::SolidBrush brush{Gdiplus::Color(color)};
  graphics.FillPath(&brush, path.get());
  Gdiplus::Pen pen(Gdiplus::Color(0x32FFFFFF), 1);
  graphics.DrawPath(&pen, path.get());
  return bitmap;
}

// Every pixel must be within 2 per channel of the one path drawn at the bar's full width. The two
// caption lengths give two bar widths in the cap-row cases.
TEST_F(KeyThemeTest, BackgroundOfAnyWidthIsTheOnePathDrawnWhole) {
  const struct {
    const char* Radius;
    int CornerBox;
    int Mode;
    int MonitorWidth;
  } cases[] = {
      {"0", 1, 0, 1920},
      {"50", 35, 0, 1920},
      {"30", 21, 0, 1920},
      {"30", 1, 1, 700},
  };
  for (const auto& c : cases) {
    UseTheme(SolidTheme(Metrics("", c.Radius, "2")));
    Theme.RecreateImages();
    Settings.KeyMode = c.Mode;
    UseMonitors({{c.MonitorWidth, 96}});
    for (const wchar_t* caption : {L"WWW", L"WWWWWWWWWW"}) {
      TKeyList keys = MakeKeys({{caption, false}});  // the one cap belongs to the keys image
      auto image = Theme.GetBGImage(keys, 70, 96);
      const int width = static_cast<int>(image->GetWidth());
      auto expected = DrawnBackground(width, 70, BGColor, c.CornerBox, c.Mode != 0);
      for (int y = 0; y < 70; ++y)
        for (int x = 0; x < width; ++x)
          ASSERT_TRUE(Near(Pixel(*image, x, y), Pixel(*expected, x, y), 2))
              << c.Radius << " " << width << ": " << x << "," << y << std::hex << " " << Pixel(*image, x, y) << " "
              << Pixel(*expected, x, y);
    }
  }
}

// A centred caption moves by half the theme offset, scaled by dpi / 96: 4 gives 2 pixels at 96 dpi
// and 4 at 192. The bar size is scaled the same way, so 192 dpi uses 140.
TEST_F(KeyThemeTest, TextOffsetsMoveCentredCaptionsByHalfAndScaleWithDpi) {
  const TKeyData withSymbol(L"Tab", L"G", Gdiplus::StringAlignmentFar, false, false);
  const auto inkOf = [&](const std::string& offsetX, const std::string& offsetY, int dpi) {
    UseTheme(SolidTheme(Metrics("", "0", "2", offsetX, offsetY)));
    Theme.RecreateImages();
    TKeyList keys;
    keys.push_back(MakeKey(L"H"));
    keys.push_back(MakeKey(L"Tab", false, withSymbol));
    // The size is scaled with the DPI so both runs keep the same layout in theme units.
    auto image = Theme.GetFullImage(keys, 70 * dpi / 96, dpi);
    return std::pair{FindInk(*image, *keys[0], KeyColor), FindInk(*image, *keys[1], KeyColor)};
  };
  const struct {
    int Dpi;
    const char *OffsetX, *OffsetY;
    int MoveX, MoveY;
  } cases[] = {
      {96, "4", "0", 2, 0},
      {96, "0", "6", 0, 3},
      {192, "4", "0", 4, 0},
      {96, "-4", "0", -2, 0},
  };
  for (const auto& c : cases) {
    const auto [plain, plainSymbol] = inkOf("0", "0", c.Dpi);
    const auto [moved, movedSymbol] = inkOf(c.OffsetX, c.OffsetY, c.Dpi);
    ASSERT_GT(plain.Count, 30);
    EXPECT_EQ(moved.Left - plain.Left, c.MoveX) << c.Dpi << " " << c.OffsetX << " " << c.OffsetY;
    EXPECT_EQ(moved.Right - plain.Right, c.MoveX) << c.Dpi << " " << c.OffsetX << " " << c.OffsetY;
    EXPECT_EQ(moved.Top - plain.Top, c.MoveY) << c.Dpi << " " << c.OffsetX << " " << c.OffsetY;
    // A caption with a symbol ignores the X offset.
    if (c.MoveY == 0) {
      EXPECT_EQ(movedSymbol.Left, plainSymbol.Left);
      EXPECT_EQ(movedSymbol.Right, plainSymbol.Right);
    }
  }
}

// Cached caps are reused while the size stays the same, even after the file changes. A new size
// drops the cache and renders from the current file; going back to 70 renders again, so only one
// size is kept.
TEST_F(KeyThemeTest, CapCacheIsEmptiedOnASizeChangeOnly) {
  UseTheme(SolidTheme());
  TKeyList keys = MakeKeys({{L"A", false}});
  const auto capPixel = [&](int size) {
    auto image = Theme.GetKeysImage(keys, size, 96);
    return Pixel(*image, static_cast<int>(keys[0]->Left) + 3, static_cast<int>(keys[0]->Top) + 3);
  };
  EXPECT_TRUE(Near(capPixel(70), KeyColor));
  UseTheme(SolidTheme(DefaultMetrics, "#00FF00"));
  // Without RecreateImages, the changed file is not read at the same size.
  EXPECT_TRUE(Near(capPixel(70), KeyColor));  // same size: the cached cap
  EXPECT_TRUE(Near(capPixel(105), 0xFF00FF00));
  UseTheme(SolidTheme());
  EXPECT_TRUE(Near(capPixel(105), 0xFF00FF00));
  EXPECT_TRUE(Near(capPixel(70), KeyColor));
}

// The fill is made half transparent, so any place where parts of the cap overlap or leave a gap
// would show as a darker or lighter column along the middle row. The sizes include the odd 71.
TEST_F(KeyThemeTest, TranslucentCapsShowNoSeamsBetweenTheirSlices) {
  UseTheme(SolidTheme(DefaultMetrics, "#0e6bb5\" fill-opacity=\"0.5"));
  for (int size : {70, 71, 105}) {
    TKeyList keys = MakeKeys({{L"", false}});  // no caption over the cap
    auto image = Theme.GetKeysImage(keys, size, 96);
    const TKey& key = *keys[0];
    const int y = static_cast<int>(key.Top + key.Height / 2);
    const uint32_t first = Pixel(*image, static_cast<int>(key.Left), y);
    // Half alpha carrying the cap colour: the placeholder becomes the cap colour and fill-opacity
    // 0.5 gives alpha 0x80.
    EXPECT_TRUE(Near(first, 0x809EA1A8, 2)) << std::hex << first;
    for (int x = static_cast<int>(key.Left); x < static_cast<int>(key.Left + key.Width); ++x)
      ASSERT_TRUE(Near(Pixel(*image, x, y), first, 2)) << size << ": " << x << std::hex << " " << Pixel(*image, x, y);
  }
}

// The search is relative to the current directory. The test is skipped when no theme is found
// there. Each theme must load without failing and draw visible ink on the A cap.
TEST_F(KeyThemeTest, ShippedKeystrokeThemesAreUsable) {
  // The tests run in the program folder, where the build puts the shipped themes.
  WIN32_FIND_DATAW found;
  const HANDLE search = FindFirstFileW(L"keystrokes\\*.svg", &found);
  if (search == INVALID_HANDLE_VALUE)
    GTEST_SKIP() << "no keystroke themes beside the tests";
  int themes = 0;
  do {
    Settings.KeyTheme = std::wstring(L"keystrokes\\") + found.cFileName;
    Theme.RecreateImages();
    TKeyList keys = MakeKeys({{L"A", false}, {L"Ctrl", true}, {L"B", false}});
    auto image = Theme.GetFullImage(keys, 70, 96);
    EXPECT_FALSE(Theme.ThemeFailed()) << ::testing::PrintToString(Settings.KeyTheme);
    EXPECT_GT(FindInk(*image, *keys[0], KeyColor).Count, 0);
    ++themes;
  } while (FindNextFileW(search, &found));
  FindClose(search);
  EXPECT_GT(themes, 0);
}

}  // namespace

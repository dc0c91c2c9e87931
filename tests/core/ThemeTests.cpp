#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/Theme.h"
#include "platform/rtl/Rounding.h"
#include "tests/common/TempFolder.h"

namespace {

using Gdiplus::Bitmap;

constexpr uint32_t BGColor = 0xFF242424;
constexpr uint32_t KeyColor = 0xFF9EA1A8;
constexpr uint32_t ModifierColor = 0xFF99A6C9;
constexpr uint32_t Transparent = 0;

uint32_t Pixel(Bitmap& bitmap, int x, int y) {
  Gdiplus::Color color;
  bitmap.GetPixel(x, y, &color);
  return color.GetValue();
}

int Channel(uint32_t color, int shift) { return static_cast<int>((color >> shift) & 0xFF); }

// Equal within a few steps per channel: anti-aliasing and bicubic stretching move colours slightly.
bool Near(uint32_t actual, uint32_t expected, int tolerance = 3) {
  for (int shift : {0, 8, 16, 24})
    if (std::abs(Channel(actual, shift) - Channel(expected, shift)) > tolerance)
      return false;
  return true;
}

::testing::AssertionResult PixelIs(Bitmap& bitmap, float x, float y, uint32_t expected) {
  const uint32_t actual = Pixel(bitmap, static_cast<int>(x), static_cast<int>(y));
  if (Near(actual, expected))
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << std::hex << "pixel (" << std::dec << x << ", " << y << ") is " << std::hex
                                       << actual << ", expected " << expected;
}

// Text-free spot of a cap: the cap colour shows there.
float CapSampleX(const TKey& key) { return key.Left + key.Width / 2; }
float CapSampleY(const TKey& key) { return key.Top + 2; }

std::unique_ptr<TKey> MakeKey(const std::wstring& caption, bool isModifier = false, TKeyData data = {}) {
  auto key = std::make_unique<TKey>();
  key->Caption = caption;
  key->IsModifier = isModifier;
  key->Data = std::move(data);
  return key;
}

TKeyList MakeKeys(std::initializer_list<std::pair<const wchar_t*, bool>> caps) {
  TKeyList keys;
  for (const auto& [caption, isModifier] : caps) keys.push_back(MakeKey(caption, isModifier));
  return keys;
}

// The cap's pixels that differ clearly from the cap colour: its caption and symbol.
struct TInk {
  int Count = 0;
  int Left = INT32_MAX, Right = -1, Top = INT32_MAX, Bottom = -1;
  int DarkestLuma = 256, BrightestLuma = -1;
  uint32_t Darkest = 0, Brightest = 0;
};

TInk FindInk(Bitmap& bitmap, uint32_t capColor, int x0, int y0, int x1, int y1) {
  TInk ink;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const uint32_t c = Pixel(bitmap, x, y);
      if (Near(c, capColor, 40))
        continue;
      ++ink.Count;
      ink.Left = std::min(ink.Left, x);
      ink.Right = std::max(ink.Right, x);
      ink.Top = std::min(ink.Top, y);
      ink.Bottom = std::max(ink.Bottom, y);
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

TInk FindInk(Bitmap& bitmap, const TKey& key, uint32_t capColor) {
  // Inside the cap, clear of its anti-aliased edge.
  return FindInk(bitmap, capColor, static_cast<int>(key.Left) + 3, static_cast<int>(key.Top) + 3,
                 static_cast<int>(key.Left + key.Width) - 3, static_cast<int>(key.Top + key.Height) - 3);
}

// Straight-alpha colour of `ink` at `alpha` drawn over an opaque `under`.
uint32_t Blend(uint32_t under, uint32_t ink, int alpha) {
  uint32_t result = 0xFF000000;
  for (int shift : {0, 8, 16}) {
    const double c = Channel(under, shift) * (255 - alpha) / 255.0 + Channel(ink, shift) * alpha / 255.0;
    result |= static_cast<uint32_t>(std::lround(c)) << shift;
  }
  return result;
}

class KeyThemeTest : public ::testing::Test {
 protected:
  KeyThemeTest() {
    Settings.KeyBGColor = BGColor;
    Settings.KeyKeyColor = KeyColor;
    Settings.KeyModifierKeyColor = ModifierColor;
    Settings.KeyTheme = Folder.File(L"absent.svg");
    Theme.SetMonitorQuery([this](int index) {
      QueriedMonitor = index;
      return Monitor;
    });
  }

  // Writes a theme into the temporary folder and selects it.
  void UseTheme(const std::string& svg, const wchar_t* name = L"theme.svg") {
    WriteFileBytes(Folder.File(name), svg);
    Settings.KeyTheme = Folder.File(name);
  }

  TTempFolder Folder;
  TSettings Settings;
  TKeyTheme Theme{Settings};
  TMonitorGeometry Monitor{1920, 96};
  int QueriedMonitor = -1;
};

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
  for (const auto& c : cases) {
    TKeyList keys;
    for (bool modifier : c.Modifiers) keys.push_back(MakeKey(L"A", modifier));
    EXPECT_EQ(TKeyTheme::GetLastGroupStart(keys), c.Start) << ::testing::PrintToString(c.Modifiers);
  }
}

TEST_F(KeyThemeTest, ModifierCapsAreFollowedByHalfAGapAndGroupWithTheNextKey) {
  TKeyList keys = MakeKeys({{L"A", false}, {L"Ctrl", true}, {L"Alt", true}, {L"C", false}});
  auto background = Theme.GetBGImage(keys, 70, 96);
  ASSERT_EQ(keys.size(), 4u);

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
  EXPECT_EQ(background->GetWidth(), static_cast<UINT>(Round(sum) + 16));
  EXPECT_EQ(background->GetHeight(), 70u);

  // The background holds A only; Ctrl, Alt and C come with the keys image, at the same places.
  auto group = Theme.GetKeysImage(keys, 70, 96);
  ASSERT_EQ(group->GetWidth(), background->GetWidth());
  const uint32_t expectedBackground[] = {KeyColor, BGColor, BGColor, BGColor};
  const uint32_t expectedGroup[] = {Transparent, ModifierColor, ModifierColor, KeyColor};
  for (size_t i = 0; i < keys.size(); ++i) {
    EXPECT_TRUE(PixelIs(*background, CapSampleX(*keys[i]), CapSampleY(*keys[i]), expectedBackground[i])) << i;
    EXPECT_TRUE(PixelIs(*group, CapSampleX(*keys[i]), CapSampleY(*keys[i]), expectedGroup[i])) << i;
  }
  // Between the caps the keys image stays transparent.
  EXPECT_EQ(Pixel(*group, static_cast<int>(keys[1]->Left - 4), 35) >> 24, 0u);
}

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
      EXPECT_TRUE(PixelIs(*background, x, y, c.InBackground[i] ? cap : BGColor)) << c.Name << " " << i;
      EXPECT_TRUE(PixelIs(*group, x, y, c.InBackground[i] ? Transparent : cap)) << c.Name << " " << i;
    }
  }
}

TEST_F(KeyThemeTest, EmptyListGivesBackgroundOnlyAndATransparentKeysImage) {
  TKeyList keys;
  auto background = Theme.GetBGImage(keys, 70, 96);
  auto group = Theme.GetKeysImage(keys, 70, 96);
  ASSERT_EQ(background->GetWidth(), 16u);
  ASSERT_EQ(background->GetHeight(), 70u);
  ASSERT_EQ(group->GetWidth(), 16u);
  EXPECT_TRUE(PixelIs(*background, 8, 35, BGColor));
  for (int y = 0; y < 70; ++y)
    for (int x = 0; x < 16; ++x) ASSERT_EQ(Pixel(*group, x, y), 0u) << x << "," << y;
}

TEST_F(KeyThemeTest, NoCapIsNarrowerThanTheLetterW) {
  TKeyList keys;
  keys.push_back(MakeKey(L"W"));
  keys.push_back(MakeKey(L"i"));
  keys.push_back(MakeKey(L"."));
  keys.push_back(MakeKey(L"WWW"));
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

TEST_F(KeyThemeTest, BarModeCentresTheCapsOnTheWholeMonitorWidth) {
  Settings.KeyMode = 1;
  Monitor = {1000, 96};
  TKeyList keys = MakeKeys({{L"A", false}, {L"Ctrl", true}, {L"B", false}});
  auto image = Theme.GetFullImage(keys, 70, 96);
  ASSERT_EQ(keys.size(), 3u);
  ASSERT_EQ(image->GetWidth(), 1000u);
  ASSERT_EQ(image->GetHeight(), 70u);

  const auto total = static_cast<int>(Round(keys[0]->Width + 8 + keys[1]->Width + 4 + keys[2]->Width));
  EXPECT_EQ(keys[0]->Left, static_cast<float>((1000 - total) / 2));
  EXPECT_TRUE(PixelIs(*image, CapSampleX(*keys[2]), CapSampleY(*keys[2]), KeyColor));
  // A plain rectangle: its corners are covered.
  for (auto [x, y] : {std::pair{0, 0}, {999, 0}, {0, 69}, {999, 69}})
    EXPECT_EQ(Pixel(*image, x, y) >> 24, 0xFFu) << x << "," << y;
  EXPECT_TRUE(PixelIs(*image, 500, 3, BGColor));
}

TEST_F(KeyThemeTest, BarModeEmptiesAListWiderThanTheMonitor) {
  Settings.KeyMode = 1;
  Monitor = {120, 96};
  TKeyList keys = MakeKeys({{L"A", false}, {L"B", false}, {L"C", false}});
  auto background = Theme.GetBGImage(keys, 70, 96);
  EXPECT_TRUE(keys.empty());
  ASSERT_EQ(background->GetWidth(), 120u);
  for (int x = 1; x < 119; x += 7) EXPECT_TRUE(PixelIs(*background, static_cast<float>(x), 35, BGColor)) << x;
}

TEST_F(KeyThemeTest, SizeAndDpiZeroComeFromTheSettingsAndMonitor) {
  Settings.KeySize = 70;
  Settings.KeyMonitor = 1;
  Monitor = {1920, 192};
  const struct {
    int Size, Dpi;
    UINT Height;
  } cases[] = {
      {0, 0, 140},   // the monitor's DPI
      {0, 120, 88},  // MulDiv rounds 87.5 up
      {0, 96, 70},
      {50, 0, 50},
  };
  for (const auto& c : cases) {
    TKeyList keys = MakeKeys({{L"A", false}});
    auto image = Theme.GetFullImage(keys, c.Size, c.Dpi);
    EXPECT_EQ(image->GetHeight(), c.Height) << c.Size << " " << c.Dpi;
    EXPECT_EQ(keys[0]->Top, static_cast<float>(c.Height / 8));
  }
  EXPECT_EQ(QueriedMonitor, 1);
}

TEST_F(KeyThemeTest, AutoTextColourFollowsTheCapLightness) {
  const struct {
    uint32_t Cap;
    uint32_t Text;
    bool DarkInk;
  } cases[] = {
      {0xFF9EA1A8, 0xB4000000, true},
      {0xFF242424, 0xC8FFFFFF, false},
  };
  for (const auto& c : cases) {
    Settings.KeyKeyColor = c.Cap;
    TKeyList keys = MakeKeys({{L"W", false}});
    auto image = Theme.GetFullImage(keys, 70, 96);
    // Rows clear of the rounded corners, where the glyph's ends lie over the background.
    const TKey& key = *keys[0];
    const TInk ink = FindInk(*image, c.Cap, static_cast<int>(key.Left), static_cast<int>(key.Top) + 8,
                             static_cast<int>(key.Left + key.Width), static_cast<int>(key.Top + key.Height) - 8);
    ASSERT_GT(ink.Count, 50) << std::hex << c.Cap;
    const uint32_t solid = Blend(c.Cap, c.Text, static_cast<int>(c.Text >> 24));
    EXPECT_TRUE(Near(c.DarkInk ? ink.Darkest : ink.Brightest, solid, 4))
        << std::hex << (c.DarkInk ? ink.Darkest : ink.Brightest) << " " << solid;
  }
}

TEST_F(KeyThemeTest, CaptionAndSymbolAreDrawnWithoutTheSymbolFont) {
  // The symbol font need not be installed: its letters then show in a fallback family.
  TKeyList keys;
  keys.push_back(MakeKey(L"Tab", false, TKeyData(L"Tab", L"G", Gdiplus::StringAlignmentFar, true, false)));
  keys.push_back(MakeKey(L"Left", false, TKeyData(L"Left", L"K", Gdiplus::StringAlignmentCenter, false, true)));
  auto image = Theme.GetFullImage(keys, 70, 96);

  const TKey& tab = *keys[0];
  const int middle = static_cast<int>(tab.Top + tab.Height / 2);
  const int left = static_cast<int>(tab.Left) + 3, right = static_cast<int>(tab.Left + tab.Width) - 3;
  const TInk symbol = FindInk(*image, KeyColor, left, static_cast<int>(tab.Top) + 3, right, middle);
  const TInk caption = FindInk(*image, KeyColor, left, middle, right, static_cast<int>(tab.Top + tab.Height) - 3);
  EXPECT_GT(symbol.Count, 10);
  EXPECT_GT(caption.Count, 10);
  // Both hug the right edge.
  EXPECT_GT(symbol.Right, static_cast<int>(tab.Left + tab.Width * 2 / 3));
  EXPECT_GT(caption.Right, static_cast<int>(tab.Left + tab.Width * 2 / 3));

  EXPECT_GT(FindInk(*image, *keys[1], KeyColor).Count, 10);
}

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

}  // namespace

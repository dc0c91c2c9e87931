// Key themes with metrics out of all proportion and pictures that once froze or crashed the renderer:
// the key bar stays a bar, and no image request raises or takes long. Themes of megabytes are not read.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "core/AppData.h"
#include "core/CurTheme.h"
#include "core/Theme.h"
#include "core/ThemeFileLimit.h"
#include "platform/rtl/Utf.h"
#include "tests/common/HostileFiles.h"
#include "tests/common/TempFolder.h"
#include "tests/common/TestMonitors.h"

namespace {

// Milliseconds of processor time for a cold request, which renders the theme: the renderer bounds its
// work, and a busy machine only stretches the time on the clock.
constexpr DWORD RequestLimit = 3000;

TKeyList MakeKeys() {
  TKeyList keys;
  for (const wchar_t* caption : {L"Ctrl", L"A", L"Page Down", L"W"}) {
    auto key = std::make_unique<TKey>();
    key->Caption = caption;
    key->IsModifier = caption == std::wstring(L"Ctrl");
    keys.push_back(std::move(key));
  }
  return keys;
}

TEST(KeyThemeHostile, CorpusThemesGiveBarsOfSaneSizeInBoundedTime) {
  TTestMonitors monitors({TestMonitor({0, 0, 1920, 1080})});
  TTempFolder folder;
  for (const THostileFile& file : HostileFiles(L".svg")) {
    SCOPED_TRACE(Utf16ToUtf8(file.Name));
    WriteFileBytes(folder.File(file.Name), file.Bytes);
    for (int mode : {0, 1}) {
      TSettings settings;
      settings.KeyTheme = folder.File(file.Name);
      settings.KeyMode = mode;
      TKeyTheme theme(settings);
      TKeyList keys = MakeKeys();
      TCaseWatchdog watchdog(Utf16ToUtf8(file.Name) + " in key mode " + std::to_string(mode), RequestLimit);
      auto full = theme.GetFullImage(keys, 70, 96);
      auto background = theme.GetBGImage(keys, 0, 96);
      auto group = theme.GetKeysImage(keys, 0, 96);
      EXPECT_LE(watchdog.ProcessorTime(), RequestLimit);
      // The cap of a 70-pixel bar is 54 pixels high: nothing of the theme reaches further than that.
      const int cap = 54;
      EXPECT_LE(std::abs(theme.TextOffset().X), cap);
      EXPECT_LE(std::abs(theme.TextOffset().Y), cap);
      EXPECT_GE(theme.TextMargin(), 0);
      EXPECT_LE(theme.TextMargin(), cap);
      EXPECT_LE(theme.BGRadius(), 100);
      EXPECT_GE(theme.TextSize(), 1.0);
      EXPECT_EQ(full->GetHeight(), 70u);
      EXPECT_EQ(background->GetHeight(), 70u);
      EXPECT_EQ(group->GetWidth(), background->GetWidth());
      // Four caps of at most a few cap heights each, or the monitor's width as a bar.
      EXPECT_LE(full->GetWidth(), mode == 0 ? 4u * 6 * cap : 1920u);
      EXPECT_FALSE(keys.empty()) << "four caps no longer fit a 1920-pixel bar";
    }
  }
}

// The overlay makes its image requests while it handles a key: one that cannot be met gives a picture anyway.
TEST(KeyThemeHostile, ImageRequestsThatCannotBeMetDoNotRaise) {
  TTestMonitors monitors({TestMonitor({0, 0, 1920, 1080})});
  TSettings settings;
  settings.KeyTheme = L"keystrokes\\8.svg";
  TKeyTheme theme(settings);
  for (int size : {100000, 2147483647}) {
    TKeyList keys = MakeKeys();
    std::unique_ptr<Gdiplus::Bitmap> images[3];
    EXPECT_NO_THROW(images[0] = theme.GetFullImage(keys, size, 96)) << size;
    EXPECT_NO_THROW(images[1] = theme.GetBGImage(keys, size, 96)) << size;
    EXPECT_NO_THROW(images[2] = theme.GetKeysImage(keys, size, 96)) << size;
    for (const auto& image : images) EXPECT_NE(image, nullptr) << size;
  }
  // And the theme works again at a sane size.
  TKeyList keys = MakeKeys();
  EXPECT_EQ(theme.GetFullImage(keys, 70, 96)->GetHeight(), 70u);
}

// A halo of about a hundred blurred shapes once held the GUI thread 1.5 s for the three halo pictures at
// halo size 100 and 144 dpi. Now its filters stop at the work budget: the halo still shows, with its
// glow, in a fraction of the processor time. The best of three runs keeps a machine whose other work
// slows this thread's (shared caches, clock speed) from failing the test.
TEST(CursorThemeHostile, HundredBlursGiveTheHaloQuickly) {
  TTempFolder folder;
  const THostileFile file = HostileFile(L"blurred-halo.svg");
  WriteFileBytes(folder.File(file.Name), file.Bytes);
  TSettings settings;
  settings.MouseTheme = folder.File(file.Name);
  settings.MouseSize = 100;
  settings.MouseShowGlow = true;
  TCurTheme theme(settings);
  DWORD best = MAXDWORD;
  for (int run = 0; run < 3; ++run) {
    TCaseWatchdog watchdog("the cursor theme of a hundred blurs", RequestLimit);
    theme.RecreateImages(144);
    best = std::min(best, watchdog.ProcessorTime());
  }
  EXPECT_LE(best, 250u);
  EXPECT_TRUE(theme.LastError().empty());
  Gdiplus::Bitmap* halo = theme.GetBmp(144);
  ASSERT_NE(halo, nullptr);
  ASSERT_EQ(halo->GetWidth(), 450u);
  // In theme units from the centre: BG to 36, BORDER from 35 to 38, the blurred GLOW ring from 30 to 42.
  const auto alphaAt = [&](double units) {
    Gdiplus::Color color;
    halo->GetPixel(225 + static_cast<int>(units * 4.5), 225, &color);
    return color.GetA();
  };
  EXPECT_NEAR(alphaAt(0), 64, 8);
  EXPECT_GE(alphaAt(36.5), 150);
  EXPECT_NEAR(alphaAt(40), 64, 16);
  EXPECT_GT(alphaAt(43), 0) << "the glow is blurred";
  EXPECT_LT(alphaAt(43), alphaAt(40));
}

// Themes of megabytes once stalled every render for seconds: one far larger than any theme counts as
// unreadable, and gives what a missing theme gives, at once.
TEST(ThemeHostile, ThemeFilesOfMegabytesCountAsUnreadable) {
  TTestMonitors monitors({TestMonitor({0, 0, 1920, 1080})});
  TTempFolder folder;
  const std::wstring theme = folder.File(L"huge.svg");
  std::string svg = ReadFileBytes(GetProgramFolder() + L"keystrokes\\8.svg");
  const size_t end = svg.rfind("</svg>");
  ASSERT_NE(end, std::string::npos);
  std::string padding;
  while (padding.size() < MaxThemeFileSize) padding += "<!-- a comment that makes the theme large -->\n";
  svg.insert(end, padding);
  WriteFileBytes(theme, svg);
  TSettings settings;
  settings.KeyTheme = theme;
  settings.MouseTheme = theme;
  TKeyTheme keyTheme(settings);
  TSettings missing;
  missing.KeyTheme = folder.File(L"missing.svg");
  TKeyTheme missingTheme(missing);
  TKeyList keys = MakeKeys(), sameKeys = MakeKeys();
  TCaseWatchdog watchdog("a key theme of megabytes", RequestLimit);
  const auto bar = keyTheme.GetFullImage(keys, 70, 96);
  const auto missingBar = missingTheme.GetFullImage(sameKeys, 70, 96);
  EXPECT_EQ(bar->GetWidth(), missingBar->GetWidth());
  TCurTheme cursorTheme(settings);
  cursorTheme.RecreateImages(96);
  EXPECT_EQ(cursorTheme.GetBmp(96), nullptr);
  EXPECT_NE(cursorTheme.LastError().find(L"too large"), std::wstring::npos);
  EXPECT_LE(watchdog.ProcessorTime(), 500u);
}

}  // namespace

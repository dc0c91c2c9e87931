// A key-colour preset chosen in the settings window of the real Tapglow.exe: opened from the tray, the
// "Keystroke Highlight" page, the "Color Theme" card, a swatch clicked with the mouse, and the key caps
// typed afterwards seen on the screen in the preset's colours.
#include <gtest/gtest.h>
#include <windows.h>

#include <vector>

#include "tests/common/InjectedInput.h"
#include "tests/common/NearColor.h"
#include "tests/common/ProgramRun.h"
#include "tests/common/PumpMessages.h"
#include "tests/common/ScreenShot.h"
#include "tests/common/TempFolder.h"
#include "tests/common/WindowPlaces.h"
#include "tests/shell/RunningProgramFixture.h"

namespace {

// The fourth swatch; the caps start in the first preset's colours.
constexpr uint32_t OldBar = 0x242424, OldKey = 0x9EA1A8;
constexpr uint32_t NewBar = 0x272727, NewKey = 0xD7D5CA;
constexpr int Swatch = 36;

// The settings window tall enough at 96 DPI to show the colour card open without scrolling.
constexpr char FormIni[] =
    "[frmSettings]\r\nLeft=0\r\nTop=0\r\nWidth=900\r\nHeight=1040\r\nMonNum=0\r\nMonLeft=0\r\nMonTop=0\r\n"
    "MonWidth=1920\r\nMonHeight=1080\r\nMonDpi=96\r\n";

struct TWindowList {
  std::vector<HWND> Windows;
};

BOOL CALLBACK CollectChild(HWND window, LPARAM list) {
  reinterpret_cast<TWindowList*>(list)->Windows.push_back(window);
  return TRUE;
}

class SettingsColorPreset : public RunningProgramFixture {
protected:
  SettingsColorPreset()
      : RunningProgramFixture(
            "{ \"FirstStart\": false, \"Theme\": 1, \"CurHighlightEnabled\": false, \"KeyAnimation\": 0 }") {}
  void SetUp() override {
    WriteFileBytes(FFolder.File(L"form.ini"), FormIni);
    SetCursorPos(1000, 300);
    RunningProgramFixture::SetUp();
  }
  static std::vector<HWND> VisibleDescendants(HWND window) {
    TWindowList list;
    EnumChildWindows(window, CollectChild, reinterpret_cast<LPARAM>(&list));
    std::vector<HWND> visible;
    for (HWND child : list.Windows)
      if (IsWindowVisible(child))
        visible.push_back(child);
    return visible;
  }
  // The first shown control of that size, or null.
  static HWND ControlOfSize(HWND window, int width, int height) {
    for (HWND child : VisibleDescendants(window)) {
      const RECT r = WindowRect(child);
      if (r.right - r.left == width && r.bottom - r.top == height)
        return child;
    }
    return nullptr;
  }
  // Types a key and answers the share of the key box's pixels near the bar's and a cap's colour.
  struct TCapColors {
    double Bar = 0;
    double Key = 0;
    double OtherKey = 0;  // the cap colour of the other preset
  };
  TCapColors TypeAndLook(uint32_t bar, uint32_t key, uint32_t otherKey) {
    // The box hides after its timeout: wait for that so the key comes to an empty box.
    PumpMessagesUntil([&] { return !VisibleKeyBox(); }, 4000);
    SendKeyCombination({'H'});
    HWND box = nullptr;
    EXPECT_TRUE(PumpMessagesUntil([&] { return (box = VisibleKeyBox()) != nullptr; }, 3000)) << "no key box";
    TCapColors seen;
    if (!box)
      return seen;
    const RECT area = WindowRect(box);
    WaitForScreen(area, [&](const TScreenShot& shot) {
      int barPixels = 0, keyPixels = 0, otherPixels = 0, all = 0;
      for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x, ++all) {
          const uint32_t pixel = shot.Pixel(x, y);
          barPixels += NearColor(pixel, bar, 1);
          keyPixels += NearColor(pixel, key, 4);
          otherPixels += NearColor(pixel, otherKey, 4);
        }
      seen = {static_cast<double>(barPixels) / all, static_cast<double>(keyPixels) / all,
              static_cast<double>(otherPixels) / all};
      return seen.Bar > 0.05 && seen.Key > 0.02;
    });
    return seen;
  }
  HWND VisibleKeyBox() const {
    const HWND box = FRun->FindWindowOfClass(L"TfrmScreencast");
    return box && IsWindowVisible(box) ? box : nullptr;
  }
};

TEST_F(SettingsColorPreset, AClickedSwatchRecoloursTheKeyCapsOnTheScreen) {
  const TCapColors before = TypeAndLook(OldBar, OldKey, NewKey);
  EXPECT_GT(before.Bar, 0.05) << "the key box is not in the first preset's bar colour";
  EXPECT_GT(before.Key, 0.02) << "the cap is not in the first preset's key colour";
  EXPECT_LT(before.OtherKey, 0.005);

  const HWND settings = OpenSettingsWindow(*FRun, 5000);
  ASSERT_TRUE(settings) << "the tray's left click opens no settings window";

  // The page list: 230 wide, 40-pixel rows; the third row is "Keystroke Highlight".
  HWND pages = nullptr;
  PumpMessagesUntil(
      [&] {
        for (HWND child : VisibleDescendants(settings)) {
          const RECT r = WindowRect(child);
          if (r.right - r.left == 230 && GetParent(child) == settings)
            pages = child;
        }
        return pages != nullptr;
      },
      3000);
  ASSERT_TRUE(pages) << "no page list";
  const RECT list = WindowRect(pages);
  ClickAt({list.left + 100, list.top + 2 * 40 + 20});

  // The colour card's swatches: one row of eight in its header.
  HWND swatches = nullptr;
  ASSERT_TRUE(
      PumpMessagesUntil([&] { return (swatches = ControlOfSize(settings, 8 * Swatch + 1, Swatch)) != nullptr; }, 3000))
      << "the Keystroke Highlight page shows no colour swatches";
  const HWND card = GetParent(swatches);
  const RECT header = WindowRect(card);
  const int closedHeight = header.bottom - header.top;
  ClickAt({header.left + 30, header.top + 35});  // on the card's glyph: opens it
  EXPECT_TRUE(PumpMessagesUntil(
      [&] {
        const RECT r = WindowRect(card);
        return r.bottom - r.top > closedHeight;
      },
      3000))
      << "the Color Theme card does not open";

  const RECT row = WindowRect(swatches);
  ClickAt({row.left + 3 * Swatch + Swatch / 2, row.top + Swatch / 2});
  MoveMouseTo({1000, 300});
  // The program takes the click before the key typed next, and the look waits for the new colours.

  const TCapColors after = TypeAndLook(NewBar, NewKey, OldKey);
  EXPECT_GT(after.Bar, 0.05) << "the key box keeps its old bar colour";
  EXPECT_GT(after.Key, 0.02) << "the cap is not in the preset's key colour";
  EXPECT_LT(after.OtherKey, 0.005) << "the cap keeps its old colour";
}

}  // namespace

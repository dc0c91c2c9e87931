// The tray menu of the real Tapglow.exe at 144 DPI: opened by the tray icon's right click (sent to the
// icon's window, as Wine shows no notification area here), seen on the screen, used with the mouse.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "core/Settings.h"
#include "tests/common/InjectedInput.h"
#include "tests/common/LogPixels.h"
#include "tests/common/ProgramRun.h"
#include "tests/common/PumpMessages.h"
#include "tests/common/ScreenShot.h"
#include "tests/common/WindowPlaces.h"
#include "tests/shell/RunningProgramFixture.h"
#include "tests/shell/TrayMenuOnScreen.h"

namespace {

// The menu at 144 DPI: four rows of 63 pixels, a separator of 8 and a padding of 3 above and below.
constexpr int RowHeight = 63;
constexpr int MenuHeight = 3 + 4 * RowHeight + 8 + 3;
constexpr POINT Pointer{900, 700};

class TrayMenuProgram : public RunningProgramFixture {
protected:
  TrayMenuProgram()
      : RunningProgramFixture("{ \"FirstStart\": false, \"Theme\": 1, \"CurHighlightEnabled\": false }") {}

  // A right click on the tray icon with the pointer at Pointer; the menu's window once it shows.
  HWND OpenMenu() { return OpenTrayMenu(*FRun, Pointer); }
  static RECT RowRect(HWND menu, int row) { return TrayMenuRow(menu, row, 144); }
  static double GlyphInk(HWND menu, int row) { return TrayMenuGlyphInk(menu, row, 144); }
  bool HaloShown() const { return FRun->FindWindowWithCaption(L"frmMouseHighlight") != nullptr; }

  TLogPixels FLogPixels{144};
};

TEST_F(TrayMenuProgram, TheRightClickMenuTogglesTheHaloAndExitEndsTheProgramAndSaves) {
  HWND menu = OpenMenu();
  ASSERT_TRUE(menu) << "the right click opens no menu";
  RECT bounds{};
  GetWindowRect(menu, &bounds);
  EXPECT_EQ(bounds.bottom - bounds.top, MenuHeight);
  EXPECT_EQ(bounds.left, Pointer.x);
  EXPECT_EQ(bounds.bottom, Pointer.y);
  // On the screen: the light popup colour, with the captions' dark ink in the rows.
  EXPECT_TRUE(WaitForScreen(RowRect(menu, 0), [&](const TScreenShot& shot) {
    const RECT r = RowRect(menu, 0);
    int light = 0, dark = 0;
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left + RowHeight; x < r.right - 20; ++x) {
        const uint32_t pixel = shot.Pixel(x, y);
        light += IsLightMenuBackground(pixel);
        dark += ScreenRed(pixel) < 0x60;
      }
    return light > 1000 && dark > 50;
  })) << "the menu is not on the screen";
  EXPECT_LT(GlyphInk(menu, 0), 0.01) << "a check glyph while the halo is off";
  EXPECT_GT(GlyphInk(menu, 1), 0.03) << "no check glyph while the keystroke overlay is on";

  ClickAt(CentreOf(RowRect(menu, 0)));  // "Highlight Cursor"
  EXPECT_TRUE(PumpMessagesUntil([&] { return HaloShown(); }, 3000)) << "no halo";
  EXPECT_TRUE(PumpMessagesUntil([&] { return !IsWindow(menu); }, 3000)) << "the menu stays";

  menu = OpenMenu();
  ASSERT_TRUE(menu);
  EXPECT_TRUE(PumpMessagesUntil([&] { return GlyphInk(menu, 0) > 0.03; }, 2000)) << "no check glyph";
  ClickAt(CentreOf(RowRect(menu, 4)));  // "Exit"
  ASSERT_EQ(WaitForSingleObject(FRun->Process(), 15000), WAIT_OBJECT_0) << "Exit does not end the program";
  EXPECT_EQ(FRun->ExitCode(), 0u);
  EXPECT_TRUE(SavedSettings().CurHighlightEnabled);
}

}  // namespace

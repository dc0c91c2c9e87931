// The cursor halo with the mouse hook installed as the program has it, clicks injected with SendInput,
// and the virtual screen read back.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/CurTheme.h"
#include "core/MouseHighlight.h"
#include "core/MouseHook.h"
#include "core/Settings.h"
#include "tests/common/PumpMessages.h"
#include "tests/common/ScreenShot.h"
#include "tests/common/TempFolder.h"
#include "tests/core/HaloThemeFixture.h"

namespace {

void Click(DWORD flags) {
  INPUT input{};
  input.type = INPUT_MOUSE;
  input.mi.dwFlags = flags;
  SendInput(1, &input, sizeof(INPUT));
  PumpMessagesFor(60);
}

class HaloEndToEnd : public testing::Test {
protected:
  void SetUp() override {
    WriteFileBytes(FThemeFile, HaloTheme);
    FSettings.MouseTheme = FThemeFile;
    FSettings.MouseClickMode = 3;
    FSettings.MouseAlpha = 100;
    FSettings.MouseShowBG = false;
    FSettings.MouseColor = 0xFFFF0000;
    FSettings.MouseLColor = 0xFF00FF00;
    FSettings.MouseRColor = 0xFF0000FF;
    SetCursorPos(500, 400);
    FTheme.RecreateImages(96);
    frmMouseHighlight = new TfrmMouseHighlight(FSettings, FTheme);
    frmMouseHighlight->SetEnableHighlight(true);
    InstallMouseHook();
    PumpMessagesFor(60);
  }
  void TearDown() override {
    UninstallMouseHook();
    FreeAndNil(frmMouseHighlight);
    PumpMessagesFor(1200);  // the marks fade and free themselves
  }

  TTempFolder FFolder;
  std::wstring FThemeFile = FFolder.File(L"cursor.svg");
  TSettings FSettings;
  TCurTheme FTheme{FSettings};
};

TEST_F(HaloEndToEnd, InjectedClicksColourTheHaloAndLeaveMarks) {
  const uint32_t ground = TScreenShot({300, 200, 700, 600}).Pixel(548, 401);
  // The ring lies 60 pixels from the centre of the 150-pixel halo; a mark has a radius of 37.
  EXPECT_EQ(TScreenShot({300, 200, 700, 600}).Pixel(560, 401), 0xFF0000u);

  Click(MOUSEEVENTF_LEFTDOWN);
  EXPECT_TRUE(frmMouseHighlight->MouseLDown());
  {
    const TScreenShot shot({300, 200, 700, 600});
    EXPECT_EQ(shot.Pixel(560, 401), 0x00FF00u) << "the ring in the left-click colour";
    EXPECT_EQ(shot.Pixel(548, 401), ground) << "nothing between the ring and the mark";
    const uint32_t mark = shot.Pixel(500, 401);
    EXPECT_EQ(ScreenRed(mark), 0);
    EXPECT_GT(ScreenGreen(mark), 90) << "a green mark at an alpha of about 120";
    EXPECT_LT(ScreenGreen(mark), 125);
  }
  Click(MOUSEEVENTF_LEFTUP);
  EXPECT_FALSE(frmMouseHighlight->MouseLDown());
  EXPECT_EQ(TScreenShot({300, 200, 700, 600}).Pixel(560, 401), 0xFF0000u) << "released";

  Click(MOUSEEVENTF_RIGHTDOWN);
  EXPECT_TRUE(frmMouseHighlight->MouseRDown());
  {
    const TScreenShot shot({300, 200, 700, 600});
    EXPECT_EQ(shot.Pixel(560, 401), 0x0000FFu) << "the ring in the right-click colour";
    // Two marks now, each putting itself back on top at its own ticks: either may show.
    const uint32_t marks = shot.Pixel(500, 401);
    EXPECT_EQ(ScreenRed(marks), 0);
    EXPECT_GT(std::max(ScreenGreen(marks), ScreenBlue(marks)), 80);
  }
  Click(MOUSEEVENTF_RIGHTUP);
  EXPECT_FALSE(frmMouseHighlight->MouseRDown());
}

}  // namespace

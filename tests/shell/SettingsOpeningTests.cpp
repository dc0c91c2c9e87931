// The settings window as the running program opens it: from the tray icon and its menu, once only,
// brought forward and restored, built anew after a close, and freed with the program.
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "core/AppData.h"
#include "core/JsonIO.h"
#include "core/Settings.h"
#include "platform/forms/ActionList.h"
#include "platform/forms/Form.h"
#include "platform/forms/MenuItem.h"
#include "shell/FormMain.h"
#include "shell/FormSetting.h"
#include "shell/FormSettings.h"
#include "tests/common/ProgramRun.h"
#include "tests/common/PumpMessages.h"
#include "tests/common/WindowPlaces.h"
#include "tests/shell/SettingsWindowFixtures.h"
#include "toolkit/ZelCheckBox.h"
#include "toolkit/ZelComboBox.h"
#include "toolkit/ZelTextBlock.h"
#include "toolkit/ZelToggleSwitch.h"

namespace {

std::wstring CaptionOf(HWND window) {
  wchar_t caption[64] = {};
  GetWindowTextW(window, caption, 64);
  return caption;
}

// The visible settings windows of this process, as the user would count them.
std::vector<HWND> VisibleSettingsWindows() {
  std::vector<HWND> found;
  for (HWND window : VisibleWindowsOfClass(L"TapglowForm")) {
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process == GetCurrentProcessId() && CaptionOf(window) == L"Tapglow")
      found.push_back(window);
  }
  return found;
}

class SettingsOpening : public ProgramMainFormFixture {
protected:
  SettingsOpening()
      : ProgramMainFormFixture("{ \"FirstStart\": false, \"CurHighlightEnabled\": false, \"Theme\": 1 }") {}
  void TearDown() override {
    if (Cover)
      DestroyWindow(Cover);
    ProgramMainFormFixture::TearDown();
  }
  TfrmSettings& OpenWith(const std::function<void()>& open) {
    open();
    PumpMessagesUntilIdle();
    EXPECT_TRUE(frmSettings);
    return *frmSettings;
  }
  TfrmSettings& Open() {
    return OpenWith([this] { Main->actSettings->Execute(); });
  }
  // An ordinary window of another kind laid over the settings window and made active.
  void CoverWindow(const TfrmSettings& form) {
    const RECT r = form.BoundsRect();
    Cover = CreateWindowExW(0, L"STATIC", L"cover", WS_POPUP | WS_VISIBLE, r.left, r.top, r.right - r.left,
                            r.bottom - r.top, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    SetForegroundWindow(Cover);
    PumpMessagesUntil([&] { return GetForegroundWindow() == Cover; }, 2000);
  }

  HWND Cover = nullptr;
};

TEST_F(SettingsOpening, TheTrayLeftClickAndTheMenuRowOpenTheSameOneWindow) {
  Main->TrayIcon1MouseUp(mbMiddle, {}, 0, 0);
  PumpMessagesUntilIdle();
  EXPECT_EQ(frmSettings, nullptr) << "a middle click opens the window";

  TfrmSettings& form = OpenWith([this] { Main->TrayIcon1MouseUp(mbLeft, {}, 0, 0); });
  EXPECT_EQ(VisibleSettingsWindows(), std::vector<HWND>{form.Handle()});
  EXPECT_EQ(form.WindowState(), wsNormal);
  EXPECT_EQ(form.lblTitle->Caption(), L"General");
  EXPECT_EQ(form.cmbTheme->ItemIndex(), 1) << "the controls do not show the program's settings";

  ASSERT_EQ(Main->Settings1->Action(), Main->actSettings);
  const HWND handle = form.Handle();
  for (int i = 0; i < 2; ++i) {
    Main->Settings1->Action()->Execute();  // "Settings..."
    Main->TrayIcon1MouseUp(mbLeft, {}, 0, 0);
    PumpMessagesUntilIdle();
  }
  EXPECT_EQ(frmSettings, &form);
  EXPECT_EQ(VisibleSettingsWindows(), std::vector<HWND>{handle});
}

TEST_F(SettingsOpening, OpeningAgainBringsTheWindowForwardAndLeavesItAnOrdinaryWindow) {
  TfrmSettings& form = Open();
  CoverWindow(form);
  ASSERT_TRUE(IsAbove(Cover, form.Handle()));

  Main->actSettings->Execute();
  PumpMessagesUntil([&] { return GetForegroundWindow() == form.Handle(); }, 2000);
  EXPECT_TRUE(IsAbove(form.Handle(), Cover)) << "the window stays behind";
  EXPECT_EQ(GetForegroundWindow(), form.Handle());
  // Above all once, not for good.
  EXPECT_FALSE(GetWindowLongPtrW(form.Handle(), GWL_EXSTYLE) & WS_EX_TOPMOST);
  EXPECT_EQ(form.FormStyle(), fsNormal);
}

TEST_F(SettingsOpening, AMinimisedWindowComesBackAsANormalWindow) {
  TfrmSettings& form = Open();
  const RECT placed = form.BoundsRect();
  form.SetWindowState(wsMinimized);
  PumpMessagesUntil([&] { return IsIconic(form.Handle()); }, 2000);
  ASSERT_TRUE(IsIconic(form.Handle()));

  Main->actSettings->Execute();
  PumpMessagesUntil([&] { return !IsIconic(form.Handle()); }, 2000);
  EXPECT_EQ(frmSettings, &form);
  EXPECT_FALSE(IsIconic(form.Handle()));
  EXPECT_EQ(form.WindowState(), wsNormal);
  const RECT restored = form.BoundsRect();
  EXPECT_EQ(restored.left, placed.left);
  EXPECT_EQ(restored.right - restored.left, placed.right - placed.left);
  EXPECT_EQ(VisibleSettingsWindows().size(), 1u);
}

// The window keeps nothing of its own: what one window changed, the next one shows.
TEST_F(SettingsOpening, AWindowOpenedAfterAClosedOneShowsWhatThatOneChanged) {
  TfrmSettings& first = Open();
  first.cmbTheme->SetItemIndex(2);  // the user's pick of "Dark"
  first.cmbTheme->OnChange(first.cmbTheme);
  first.cbKeyEnabled->Toggle();
  first.cbUseCurShortcut->Toggle();
  ASSERT_FALSE(Main->IsKeyHighlightOn());
  const HWND firstHandle = first.Handle();
  first.Close();
  ASSERT_TRUE(PumpMessagesUntil([] { return frmSettings == nullptr; }, 2000)) << "closing keeps the window";
  EXPECT_FALSE(IsWindow(firstHandle));
  EXPECT_TRUE(VisibleSettingsWindows().empty());

  TfrmSettings& second = Open();
  EXPECT_NE(second.Handle(), firstHandle);
  EXPECT_EQ(second.cmbTheme->ItemIndex(), 2);
  EXPECT_FALSE(second.cbKeyEnabled->IsOn());
  EXPECT_FALSE(second.cbUseCurShortcut->Checked());
  EXPECT_TRUE(second.cbUseKeyShortcut->Checked());
  // The new window still follows the tray menu.
  Main->actKeystroke->Execute();
  EXPECT_TRUE(second.cbKeyEnabled->IsOn());
}

// An open request that arrives after the close, before the closed window is freed, builds a new window.
TEST_F(SettingsOpening, OpeningRightAfterACloseBuildsANewWindow) {
  TfrmSettings& first = Open();
  const HWND firstHandle = first.Handle();
  first.Close();
  Main->actSettings->Execute();
  ASSERT_NE(frmSettings, nullptr);
  ASSERT_NE(frmSettings, &first);
  const HWND secondHandle = frmSettings->Handle();
  ASSERT_TRUE(PumpMessagesUntil([&] { return !IsWindow(firstHandle); }, 2000)) << "closing keeps the window";
  EXPECT_EQ(frmSettings->Handle(), secondHandle);
  EXPECT_EQ(VisibleSettingsWindows(), std::vector<HWND>{secondHandle});
}

// At exit the open window goes first, writing its placement, and the settings it changed are saved.
TEST_F(SettingsOpening, TheProgramEndingWithTheWindowOpenFreesItAndSavesBothFiles) {
  TfrmSettings& form = Open();
  form.SetBounds(130, 70, 880, 580);
  form.cbKeyEnabled->Toggle();
  const HWND handle = form.Handle();
  Main->Free();
  Main = nullptr;
  EXPECT_EQ(frmSettings, nullptr);
  EXPECT_FALSE(IsWindow(handle));

  wchar_t width[16] = {};
  GetPrivateProfileStringW(L"frmSettings", L"Width", L"", width, 16, TFormSetting::GetFormIniPath().c_str());
  EXPECT_STREQ(width, L"880");
  TSettings saved;
  LoadFromJsonFile(GetDataFilePath(L"settings.json"), saved);
  EXPECT_FALSE(saved.KeyHighlightEnabled);
  EXPECT_EQ(saved.Theme, 1);
}

}  // namespace

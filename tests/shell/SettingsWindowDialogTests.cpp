// The settings window's modal dialogs run their own message loop inside a handler of the window: a close
// of the window that arrives meanwhile must not free the window (and the dialog it owns) under that loop.
#include <gtest/gtest.h>
#include <windows.h>

#include "core/Settings.h"
#include "platform/forms/Timer.h"
#include "shell/FormMain.h"
#include "shell/FormSettings.h"
#include "tests/common/PumpMessages.h"
#include "tests/shell/SettingsWindowFixtures.h"
#include "toolkit/ZelAppBarColorButton.h"
#include "toolkit/ZelColorPickerDialog.h"
#include "toolkit/ZelHotKeyDialog.h"

namespace {

HWND OpenPicker() {
  HWND window = FindWindowW(L"TapglowForm", L"Color Picker");
  return window && IsWindowVisible(window) ? window : nullptr;
}

class SettingsDialogs : public SettingsWindowFixture {};

TEST_F(SettingsDialogs, AClosePostedWhileAColourPickerIsOpenCancelsThePickerAndThenFreesTheWindow) {
  const struct {
    const char* Name;
    TZelAppBarColorButton* TfrmSettings::*Button;
    uint32_t TSettings::*Setting;
  } cases[] = {
      {"halo colour", &TfrmSettings::btnCurColor, &TSettings::MouseColor},
      {"key background", &TfrmSettings::btnKeyBGColor, &TSettings::KeyBGColor},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TfrmSettings* form = &OpenOnPage(GeneralPageIndex);
    const uint32_t before = FSettings.*c.Setting;
    // As a close from outside (taskkill without /F) reaches the window while the picker is up.
    TTimer closer;
    closer.SetInterval(20);
    int ticks = 0;
    closer.OnTimer = [&] {
      if (HWND picker = OpenPicker()) {
        if (++ticks == 1)
          PostMessageW(form->Handle(), WM_CLOSE, 0, 0);
        else if (ticks > 100)
          PostMessageW(picker, WM_CLOSE, 0, 0);  // the picker stayed: end the test instead of hanging
      }
    };
    (form->*c.Button)->Click();
    closer.SetEnabled(false);
    EXPECT_EQ(ticks, 1) << "the picker stayed open after the window was asked to close";
    EXPECT_EQ(FSettings.*c.Setting, before);
    EXPECT_EQ(frmSettings, form) << "freed while its handler still ran";
    PumpMessagesUntilIdle();
    EXPECT_EQ(frmSettings, nullptr) << "the close was lost";
    EXPECT_EQ(OpenPicker(), nullptr);
  }
}

// The shortcut dialog needs the main form's hotkeys: the window on a real main form.
class SettingsShortcutDialog : public ProgramSettingsWindowFixture {
protected:
  SettingsShortcutDialog()
      : ProgramSettingsWindowFixture(
            "{ \"FirstStart\": false, \"CurHighlightEnabled\": false, \"KeyHighlightEnabled\": false, "
            "\"CurShortcut\": \"ctrl+alt+shift+m\" }") {}
};

TEST_F(SettingsShortcutDialog, AClosePostedWhileTheShortcutDialogIsOpenCancelsItAndThenFreesTheWindow) {
  TfrmSettings* form = frmSettings;
  TTimer closer;
  closer.SetInterval(20);
  int ticks = 0;
  closer.OnTimer = [&] {
    if (ZelHotKeyDialog && ZelHotKeyDialog->Visible()) {
      if (++ticks == 1)
        PostMessageW(form->Handle(), WM_CLOSE, 0, 0);
      else if (ticks > 100)
        ZelHotKeyDialog->Close();  // the dialog stayed: end the test instead of hanging
    }
  };
  form->btnCurHotKeyClicked();
  closer.SetEnabled(false);
  EXPECT_EQ(ticks, 1) << "the dialog stayed open after the window was asked to close";
  EXPECT_EQ(Main->Settings().CurShortcut, L"ctrl+alt+shift+m");
  EXPECT_EQ(frmSettings, form) << "freed while its handler still ran";
  PumpMessagesUntilIdle();
  EXPECT_EQ(frmSettings, nullptr) << "the close was lost";
}

}  // namespace

// The main form in the test process: its switches, its word on refused shortcuts and its answer to
// display changes, with monitors of the test's own. The program's own runs are in ProgramTests.
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <initializer_list>
#include <string>

#include "core/AppData.h"
#include "core/FormScreencast.h"
#include "core/JsonIO.h"
#include "core/KeyboardHook.h"
#include "core/MouseHighlight.h"
#include "core/MouseHook.h"
#include "core/Settings.h"
#include "shell/FormMain.h"
#include "tests/common/ProgramRun.h"
#include "tests/common/PumpMessages.h"
#include "tests/common/TempFolder.h"
#include "tests/common/TestMonitors.h"
#include "toolkit/PainterBase.h"
#include "toolkit/Win11Painter.h"
#include "toolkit/WindowsThemeManager.h"
#include "toolkit/ZelHotKey.h"
#include "toolkit/ZelMenuFlyout.h"
#include "toolkit/ZelMenuFlyoutForm.h"

namespace {

class MainForm : public testing::Test {
protected:
  void SetUp() override {
    DeleteFileW(SettingsFile().c_str());
    ASSERT_EQ(frmMouseHighlight, nullptr);
    ASSERT_EQ(frmScreencast, nullptr);
  }
  void TearDown() override {
    if (FForm)
      FForm->Free();
    PumpMessagesUntilIdle();  // a tray menu left open goes with the form
    DeleteFileW(SettingsFile().c_str());
  }
  static std::wstring SettingsFile() { return GetDataFilePath(L"settings.json"); }
  TfrmMain& Create(const char* settingsJson) {
    WriteFileBytes(SettingsFile(), settingsJson);
    FForm = TForm::Create<TfrmMain>(nullptr);
    return *FForm;
  }

  TfrmMain* FForm = nullptr;
};

TEST_F(MainForm, AKeyMonitorLeftWithoutItsMonitorBecomesTheFirstOnTheDisplayChange) {
  TTestMonitors monitors(
      {TestMonitor({0, 0, 1920, 1080}), TestMonitor({1920, 0, 3840, 1080}), TestMonitor({3840, 0, 5760, 1080})});
  TfrmMain& form = Create("{ \"FirstStart\": false, \"KeyHighlightEnabled\": false, \"KeyMonitor\": 2 }");
  EXPECT_EQ(form.Settings().KeyMonitor, 2);

  // The third monitor is unplugged.
  Screen.UseTestMonitors({TestMonitor({0, 0, 1920, 1080}), TestMonitor({1920, 0, 3840, 1080})});
  SendMessageW(form.Handle(), WM_DISPLAYCHANGE, 32, MAKELPARAM(1920, 1080));
  EXPECT_EQ(form.Settings().KeyMonitor, 0);
}

TEST_F(MainForm, EachOverlayIsOnExactlyWhileItsWindowExists) {
  TfrmMain& form = Create("{ \"FirstStart\": false }");
  // The defaults: the overlay on (hidden until a key), the halo off, the mouse hook in place.
  EXPECT_TRUE(IsKeyboardHookInstalled());
  ASSERT_NE(frmScreencast, nullptr);
  EXPECT_EQ(frmMouseHighlight, nullptr);
  EXPECT_TRUE(MouseHookHandle);

  // Switching on what is on changes nothing: no second window.
  TfrmScreencast* overlay = frmScreencast;
  form.KeyHighlight(true);
  EXPECT_EQ(frmScreencast, overlay);

  form.actKeystroke->Execute();
  EXPECT_FALSE(form.Settings().KeyHighlightEnabled);
  EXPECT_FALSE(IsKeyboardHookInstalled());
  EXPECT_EQ(frmScreencast, nullptr);

  form.actMouse->Execute();
  EXPECT_TRUE(form.Settings().CurHighlightEnabled);
  ASSERT_NE(frmMouseHighlight, nullptr);
  TfrmMouseHighlight* halo = frmMouseHighlight;
  form.CurHighlight(true);
  EXPECT_EQ(frmMouseHighlight, halo);
  EXPECT_TRUE(MouseHookHandle);

  // Freeing the form switches both off and removes the hooks.
  form.actKeystroke->Execute();
  FForm->Free();
  FForm = nullptr;
  EXPECT_EQ(frmMouseHighlight, nullptr);
  EXPECT_EQ(frmScreencast, nullptr);
  EXPECT_FALSE(IsKeyboardHookInstalled());
  EXPECT_FALSE(MouseHookHandle);
}

TEST_F(MainForm, TheSettingsAreWrittenOnlyWhenTheFormGoes) {
  TfrmMain& form = Create("{ \"FirstStart\": false, \"CurHighlightEnabled\": false }");
  form.actMouse->Execute();
  EXPECT_EQ(ReadFileBytes(SettingsFile()), "{ \"FirstStart\": false, \"CurHighlightEnabled\": false }");
  FForm->Free();
  FForm = nullptr;
  TSettings saved;
  LoadFromJsonFile(SettingsFile(), saved);
  EXPECT_TRUE(saved.CurHighlightEnabled);
}

}  // namespace

namespace {

// The Windows app theme as the theme query reads it, set for one test and put back after.
class TAppsTheme {
public:
  explicit TAppsTheme(DWORD appsUseLightTheme) {
    RegCreateKeyExW(HKEY_CURRENT_USER, TWindowsThemeManager::PersonalizeKeyPath, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                    &FKey, nullptr);
    DWORD size = sizeof(FOld);
    FHadValue = RegQueryValueExW(FKey, L"AppsUseLightTheme", nullptr, nullptr, reinterpret_cast<BYTE*>(&FOld), &size) ==
                ERROR_SUCCESS;
    Set(appsUseLightTheme);
  }
  ~TAppsTheme() {
    if (FHadValue)
      Set(FOld);
    else
      RegDeleteValueW(FKey, L"AppsUseLightTheme");
    RegCloseKey(FKey);
  }
  TAppsTheme(const TAppsTheme&) = delete;
  TAppsTheme& operator=(const TAppsTheme&) = delete;

private:
  void Set(DWORD value) {
    RegSetValueExW(FKey, L"AppsUseLightTheme", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof(value));
  }
  HKEY FKey = nullptr;
  DWORD FOld = 0;
  bool FHadValue = false;
};

TEST_F(MainForm, AnyClickOnTheTrayIconSetsThePaintersLookFromTheThemeSetting) {
  struct TCase {
    int Theme;
    DWORD AppsUseLightTheme;
    bool Dark;
  };
  InitializeWin11Painter();
  TfrmMain& form = Create("{ \"FirstStart\": false }");
  for (const TCase& c : {TCase{0, 1, false}, TCase{0, 0, true}, TCase{1, 0, false}, TCase{2, 1, true}}) {
    SCOPED_TRACE(testing::Message() << "Theme " << c.Theme << ", apps light " << c.AppsUseLightTheme);
    const TAppsTheme appsTheme(c.AppsUseLightTheme);
    form.Settings().Theme = c.Theme;
    Painter->SetDarkMode(!c.Dark);
    form.TrayIcon1MouseUp(mbMiddle, 0, 0, 0);
    EXPECT_EQ(Painter->DarkMode(), c.Dark);
    EXPECT_EQ(form.ZelMenuFlyout1->FlyoutForm(), nullptr);  // only the right button opens the menu
    // The menu opens in that look (its backdrop sets the painter to light for a moment).
    Painter->SetDarkMode(!c.Dark);
    form.TrayIcon1MouseUp(mbRight, 0, 0, 0);
    TMenuFlyoutForm* flyout = form.ZelMenuFlyout1->FlyoutForm();
    ASSERT_NE(flyout, nullptr);
    EXPECT_EQ(flyout->Color(), c.Dark ? 0x202020u : 0xF3F3F3u);
    EXPECT_EQ(Painter->DarkMode(), c.Dark);
    form.ZelMenuFlyout1->ClosePopup();
    PumpMessagesUntilIdle();
  }
  FForm->Free();
  FForm = nullptr;
  FinalizeWin11Painter();
}

}  // namespace

namespace {

// Combinations that a window of the test holds while it lives, as another program would.
class TShortcutHolder {
public:
  explicit TShortcutHolder(std::initializer_list<UINT> keys)
      : FWindow(CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr)) {
    int id = 0;
    for (const UINT key : keys) EXPECT_TRUE(RegisterHotKey(FWindow, ++id, Modifiers, key)) << "key " << key;
  }
  ~TShortcutHolder() { DestroyWindow(FWindow); }
  TShortcutHolder(const TShortcutHolder&) = delete;
  TShortcutHolder& operator=(const TShortcutHolder&) = delete;

  static constexpr UINT Modifiers = MOD_WIN | MOD_CONTROL | MOD_ALT | MOD_SHIFT;

private:
  HWND FWindow;
};

// The start balloon tells of each shortcut Windows refused, in one balloon with what else start-up says.
TEST_F(MainForm, TheStartBalloonTellsOfEachRefusedShortcut) {
  const TShortcutHolder holder({VK_F21, VK_F22});
  const std::wstring refusedF21 = L"Win+Ctrl+Alt+Shift+F21 is used by another program.";
  const struct {
    const char* Json;
    std::wstring Balloon;
  } cases[] = {
      {R"({ "FirstStart": false, "CurShortcut": "Win+Ctrl+Alt+Shift+F21" })",
       refusedF21 + L" Choose another shortcut in the settings."},
      {R"({ "FirstStart": false, "KeyShortcut": "Win+Ctrl+Alt+Shift+F21", "CurShortcut": "Win+Ctrl+Alt+Shift+F22" })",
       L"Win+Ctrl+Alt+Shift+F22 is used by another program. " + refusedF21 +
           L" Choose other shortcuts in the settings."},
      {R"({ "FirstStart": false, "CurShortcut": "Win+Ctrl+Alt+Shift+F23", "KeyShortcut": "Win+Ctrl+Alt+Shift+F23" })",
       L"Win+Ctrl+Alt+Shift+F23 is already the shortcut of \"Highlight Cursor\". Choose another shortcut in the "
       L"settings."},
      {R"({ "CurShortcut": "Win+Ctrl+Alt+Shift+F21" })",
       std::wstring(TfrmMain::FirstStartBalloon) + L" " + refusedF21 + L" Choose another shortcut in the settings."},
      // Switched off: not asked for, so not refused.
      {R"({ "FirstStart": false, "CurShortcut": "Win+Ctrl+Alt+Shift+F21", "UseCurShortcut": false })", L""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Json);
    TfrmMain& form = Create(c.Json);
    EXPECT_EQ(form.TrayIcon1->BalloonHint, c.Balloon);
    if (!c.Balloon.empty()) {
      EXPECT_EQ(form.TrayIcon1->BalloonTitle, L"Tapglow");
      EXPECT_EQ(form.TrayIcon1->BalloonFlags, bfWarning);
    }
    FForm->Free();
    FForm = nullptr;
  }
  // Both switches with one shortcut: the first one has it.
  TfrmMain& form = Create(
      R"({ "FirstStart": false, "CurShortcut": "Win+Ctrl+Alt+Shift+F23", "KeyShortcut": "Win+Ctrl+Alt+Shift+F23" })");
  EXPECT_TRUE(form.CurHotKey().Registered());
  EXPECT_TRUE(form.KeyHotKey().Refused());
}

// A shortcut the user asks for later (saved in the settings window's dialog, or switched on) that
// Windows refuses is told of each time, the same combination too; a free one registers and is not told
// of, nor is the other switch's refused one told of again.
TEST_F(MainForm, ARefusedShortcutIsToldOfEachTimeItIsChosen) {
  const TShortcutHolder holder({VK_F21, VK_F22});
  TfrmMain& form = Create(
      R"({ "FirstStart": false, "CurShortcut": "Win+Ctrl+Alt+Shift+F21", "KeyShortcut": "Win+Ctrl+Alt+Shift+F22" })");
  EXPECT_NE(form.TrayIcon1->BalloonHint, L"");
  TZelHotKey& hotKey = form.CurHotKey();
  const auto refused = [](const wchar_t* key) {
    return L"Win+Ctrl+Alt+Shift+" + std::wstring(key) +
           L" is used by another program. Choose another shortcut in the settings.";
  };
  const struct {
    const char* Step;
    std::function<void()> Change;
    std::wstring Balloon;
  } steps[] = {
      {"the shortcut box off and on",
       [&] {
         hotKey.SetActive(false);
         hotKey.SetActive(true);
       },
       refused(L"F21")},
      {"a free shortcut", [&] { hotKey.SetHotKeyText(L"Win+Ctrl+Alt+Shift+F23"); }, L""},
      {"the refused one again", [&] { hotKey.SetHotKeyText(L"Win+Ctrl+Alt+Shift+F21"); }, refused(L"F21")},
      {"the same one saved once more", [&] { hotKey.SetHotKeyText(L"Win+Ctrl+Alt+Shift+F21"); }, refused(L"F21")},
      {"the other switch's one saved again", [&] { form.KeyHotKey().SetHotKeyText(L"Win+Ctrl+Alt+Shift+F22"); },
       refused(L"F22")},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.Step);
    form.TrayIcon1->BalloonHint.clear();
    step.Change();
    EXPECT_EQ(form.TrayIcon1->BalloonHint, step.Balloon);
  }
  hotKey.SetHotKeyText(L"Win+Ctrl+Alt+Shift+F23");
  EXPECT_TRUE(hotKey.Registered());
  EXPECT_TRUE(HotKeyHeldElsewhere(TShortcutHolder::Modifiers, VK_F23));
  FForm->Free();
  FForm = nullptr;
  EXPECT_FALSE(HotKeyHeldElsewhere(TShortcutHolder::Modifiers, VK_F23));
}

}  // namespace

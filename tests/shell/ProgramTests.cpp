// Tapglow.exe end to end: the real program, from a copy of the program folder with its own data.
#include <gtest/gtest.h>
#include <windows.h>

#include <shellapi.h>

#include <string>

#include "core/JsonIO.h"
#include "core/Settings.h"
#include "tests/common/ProgramRun.h"
#include "tests/common/PumpMessages.h"
#include "tests/common/ScreenShot.h"
#include "tests/common/TempFolder.h"
#include "tests/common/XKeyboard.h"

namespace {

constexpr DWORD StartTimeout = 30000;
constexpr DWORD EndTimeout = 15000;
constexpr UINT ShortcutModifiers = MOD_CONTROL | MOD_ALT | MOD_SHIFT;

class Program : public testing::Test {
protected:
  void SetUp() override { TProgramRun::PrepareProgramFolder(FFolder.Path()); }

  std::wstring SettingsFile() const { return FFolder.File(L"settings.json"); }
  TSettings SavedSettings() const {
    TSettings settings;
    LoadFromJsonFile(SettingsFile(), settings);
    return settings;
  }
  // Starts the program and waits for its tray icon, the last step of its start-up.
  std::unique_ptr<TProgramRun> Start() {
    auto run = std::make_unique<TProgramRun>(FFolder.Path());
    EXPECT_FALSE(run->Failed());
    EXPECT_TRUE(run->WaitForTrayIcon(StartTimeout)) << "no tray icon";
    return run;
  }
  static void EndSession(TProgramRun& run) {
    ASSERT_TRUE(run.EndSession(EndTimeout)) << "the program did not end with the session";
    EXPECT_EQ(run.ExitCode(), 0u);
  }
  static bool BalloonShown() {
    // The shell's balloon is a tooltip window of its own.
    const ULONGLONG deadline = GetTickCount64() + 3000;
    do {
      if (!VisibleWindowsOfClass(L"tooltips_class32").empty())
        return true;
      Sleep(50);
    } while (GetTickCount64() < deadline);
    return false;
  }
  // The halo: the program's window with that caption, while it is visible.
  static HWND VisibleHalo(const TProgramRun& run) {
    for (HWND window : run.TopLevelWindows()) {
      wchar_t caption[64] = {};
      GetWindowTextW(window, caption, 64);
      if (std::wstring(caption) == L"frmMouseHighlight" && IsWindowVisible(window))
        return window;
    }
    return nullptr;
  }
  static bool HaloAroundPointer(const TProgramRun& run) {
    const HWND halo = VisibleHalo(run);
    if (!halo)
      return false;
    RECT rect{};
    GetWindowRect(halo, &rect);
    POINT pointer{};
    GetCursorPos(&pointer);
    return PtInRect(&rect, pointer) && rect.right - rect.left > 0;
  }
  static HWND VisibleKeyBar(const TProgramRun& run) {
    const HWND overlay = run.FindWindowOfClass(L"TfrmScreencast");
    return overlay && IsWindowVisible(overlay) ? overlay : nullptr;
  }
  // Presses the cursor shortcut and waits until the halo is round the pointer, or gone.
  static testing::AssertionResult PressCursorShortcut(const TProgramRun& run, bool haloExpected) {
    const auto done = [&] { return haloExpected ? HaloAroundPointer(run) : VisibleHalo(run) == nullptr; };
    bool switched = false;
    if (TXKeyboard::Available()) {
      const TXKeyboard keyboard;
      switched = keyboard.PressShortcut("ctrl+alt+shift", "m", done, 3000);
    } else {
      SendKeyCombination({VK_CONTROL, VK_MENU, VK_SHIFT, 'M'});
      switched = PumpMessagesUntil(done, 3000);
    }
    if (switched)
      return testing::AssertionSuccess();
    return testing::AssertionFailure() << (haloExpected ? "no halo round the pointer" : "the halo stays");
  }

  TTempFolder FFolder;
};

TEST_F(Program, FirstStartShowsTheBalloonHoldsBothShortcutsAndSavesAtTheSessionEnd) {
  {
    SetCursorPos(700, 400);
    auto run = Start();
    EXPECT_TRUE(BalloonShown());
    EXPECT_EQ(VisibleHalo(*run), nullptr);
    EXPECT_EQ(VisibleKeyBar(*run), nullptr);  // on, but hidden until the first key
    EXPECT_TRUE(run->FindWindowOfClass(L"TfrmMain"));
    EXPECT_FALSE(IsWindowVisible(run->FindWindowOfClass(L"TfrmMain")));
    EXPECT_TRUE(HotKeyHeldElsewhere(ShortcutModifiers, 'M'));
    EXPECT_TRUE(HotKeyHeldElsewhere(ShortcutModifiers, 'K'));
    for (const WORD key : {'T', 'A', 'P'}) SendKeyCombination({key});
    HWND keyBar = nullptr;
    ASSERT_TRUE(PumpMessagesUntil([&] { return (keyBar = VisibleKeyBar(*run)) != nullptr; }, 3000))
        << "typed keys show no key bar";
    RECT bar{};
    GetWindowRect(keyBar, &bar);
    EXPECT_TRUE(PumpMessagesUntil([&] { return TScreenShot(bar).LitShare() > 0.2; }, 2000))
        << "the key bar is not on the screen";

    EXPECT_TRUE(PressCursorShortcut(*run, true));
    EndSession(*run);
  }
  // The shortcuts go with the program.
  EXPECT_FALSE(HotKeyHeldElsewhere(ShortcutModifiers, 'M'));
  EXPECT_FALSE(HotKeyHeldElsewhere(ShortcutModifiers, 'K'));
  TSettings saved = SavedSettings();
  EXPECT_FALSE(saved.FirstStart);
  EXPECT_TRUE(saved.CurHighlightEnabled);

  // The balloon is said once; the shortcut toggles back.
  {
    auto run = Start();
    EXPECT_FALSE(BalloonShown());
    EXPECT_TRUE(HaloAroundPointer(*run));  // switched on as saved
    EXPECT_TRUE(PressCursorShortcut(*run, false));
    EXPECT_TRUE(PressCursorShortcut(*run, true));
    EXPECT_TRUE(PressCursorShortcut(*run, false));
    EndSession(*run);
  }
  saved = SavedSettings();
  EXPECT_FALSE(saved.CurHighlightEnabled);
}

TEST_F(Program, AnUnreadableSettingsFileStartsWithTheDefaultsAndIsKept) {
  const std::string broken = "{\r\n    \"CurHighlightEnabled\": true,\r\n    \"KeyMonitor\": \"two\"\r\n}";
  WriteFileBytes(SettingsFile(), broken);
  {
    auto run = Start();
    EXPECT_TRUE(BalloonShown());  // saying that the defaults are in use
    EXPECT_TRUE(HotKeyHeldElsewhere(ShortcutModifiers, 'M'));
    EndSession(*run);
  }
  const TSettings saved = SavedSettings();
  EXPECT_FALSE(saved.CurHighlightEnabled);
  EXPECT_FALSE(saved.FirstStart);

  WIN32_FIND_DATAW found;
  const HANDLE search = FindFirstFileW(FFolder.File(L"settings.unreadable-*.json").c_str(), &found);
  ASSERT_NE(search, INVALID_HANDLE_VALUE) << "the unreadable file was not kept";
  FindClose(search);
  EXPECT_EQ(ReadFileBytes(FFolder.File(found.cFileName)), broken);
}

TEST_F(Program, AKeyMonitorThatNamesNoMonitorBecomesTheFirst) {
  for (const char* monitor : {"2", "-1"}) {
    SCOPED_TRACE(monitor);
    WriteFileBytes(SettingsFile(), std::string("{ \"FirstStart\": false, \"KeyMonitor\": ") + monitor + " }");
    auto run = Start();
    EndSession(*run);
    EXPECT_EQ(SavedSettings().KeyMonitor, 0);
  }
}

}  // namespace

namespace {

TEST_F(Program, TheTrayIconComesBackWhenTheTaskbarIsMadeAgain) {
  WriteFileBytes(SettingsFile(), "{ \"FirstStart\": false }");
  auto run = Start();
  const HWND trayWindow = run->FindWindowOfClass(L"TapglowTrayIcon");
  ASSERT_TRUE(trayWindow);
  // What a restarted Explorer does: it has forgotten every icon and tells all top-level windows.
  NOTIFYICONDATAW data{};
  data.cbSize = sizeof(data);
  data.hWnd = trayWindow;
  data.uID = 1;
  Shell_NotifyIconW(NIM_DELETE, &data);
  ASSERT_FALSE(ShellHoldsTrayIcon(trayWindow, 1));
  DWORD_PTR answer = 0;
  SendMessageTimeoutW(HWND_BROADCAST, RegisterWindowMessageW(L"TaskbarCreated"), 0, 0, SMTO_ABORTIFHUNG, 5000, &answer);
  EXPECT_TRUE(run->WaitForTrayIcon(5000));
  EndSession(*run);
}

// Wine passes by the hook of a thread that has asked for no message for five seconds: the first key
// typed after a quiet spell used to show nothing.
TEST_F(Program, TheFirstKeyTypedAfterAQuietSpellShows) {
  if (!TXKeyboard::Available())
    GTEST_SKIP() << "xdotool is not installed";
  WriteFileBytes(SettingsFile(), "{ \"FirstStart\": false }");
  auto run = Start();
  TXKeyboard keyboard;
  PumpMessagesFor(6500);
  ASSERT_TRUE(keyboard.Type("a"));
  ASSERT_TRUE(PumpMessagesUntil([&] { return VisibleKeyBar(*run) != nullptr; }, 3000)) << "the first key shows nothing";
  RECT box{};
  GetWindowRect(VisibleKeyBar(*run), &box);
  EXPECT_TRUE(WaitForScreen(box, [](const TScreenShot& shot) { return shot.LitShare() > 0.2; }))
      << "the key box is not on the screen";
  EndSession(*run);
}

}  // namespace

namespace {

// Both switches given one shortcut by the settings file: the first switch has it, and the balloon says
// once that the second cannot; the file keeps what the user wrote.
TEST_F(Program, OneShortcutForBothSwitchesWorksForTheFirstAndIsToldOfOnce) {
  const std::string settings = R"({ "FirstStart": false, "CurShortcut": "Ctrl+Alt+Shift+M", )"
                               R"("KeyShortcut": "Ctrl+Alt+Shift+M" })";
  WriteFileBytes(SettingsFile(), settings);
  SetCursorPos(700, 400);
  auto run = Start();
  EXPECT_TRUE(BalloonShown());
  EXPECT_TRUE(HotKeyHeldElsewhere(ShortcutModifiers, 'M'));
  EXPECT_TRUE(PressCursorShortcut(*run, true));

  // The balloon goes by itself; none follows (the shell would queue a second one behind it).
  EXPECT_TRUE(PumpMessagesUntil([] { return VisibleWindowsOfClass(L"tooltips_class32").empty(); }, 20000))
      << "the balloon stays";
  EXPECT_FALSE(BalloonShown());
  EndSession(*run);
  const TSettings saved = SavedSettings();
  EXPECT_TRUE(saved.CurHighlightEnabled);
  EXPECT_TRUE(saved.KeyHighlightEnabled);  // the shortcut did not switch the keystrokes too
  EXPECT_EQ(saved.CurShortcut, L"Ctrl+Alt+Shift+M");
  EXPECT_EQ(saved.KeyShortcut, L"Ctrl+Alt+Shift+M");
}

}  // namespace

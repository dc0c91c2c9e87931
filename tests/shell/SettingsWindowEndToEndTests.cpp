// The settings window of the real Tapglow.exe at 96 DPI: opened from the tray icon (messages sent to
// the icon's window, as Wine shows no notification area here), used with the mouse and keyboard, and
// seen on the screen. Its controls live in the program's process: their places follow from the
// window's client area and the page layout.
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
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

constexpr DWORD WaitTimeout = 5000;

// The General page at 96 DPI, in the window's client area: the page area starts 92 down, right of the
// margin (11), the page list (230) and the gap (27); a page is the area's width less 25.
constexpr int PageLeft = 11 + 230 + 27;
constexpr int PageTop = 92;
// An expander card's header is 70 high.
constexpr int CardHeaderHeight = 70;
// The Keystroke card is the second card (the first collapsed to its header). Its switch (86 wide)
// stands left of the expand button, 54 from the card's right edge; its track is the switch's left part.
constexpr int KeystrokeCardTop = PageTop + CardHeaderHeight;
constexpr int SwitchRightInset = 54;
constexpr int SwitchWidth = 86;
constexpr int SwitchTrackCentre = 25;
// The shortcut button in the card's body, right-aligned with the switch.
constexpr int HotKeyButtonTop = KeystrokeCardTop + CardHeaderHeight + 14;
// The "Shortcut" check box at the body's left.
constexpr int ShortcutBoxTop = KeystrokeCardTop + CardHeaderHeight + 16;
// The tray menu at 96 DPI: rows of 42.
constexpr int MenuRowHeight = 42;
constexpr uint32_t RedCover = 0xFF0000;
// The capture dialog's "Save" (96 DPI, client area): the left one of the two buttons along the bottom,
// 20 above it; its centre as far from the left edge and the bottom.
constexpr POINT SaveButtonCentre{20 + 116, 20 + 19};
// Its large shortcut text.
constexpr RECT ShortcutLabel{20, 160, 477, 198};

bool IsAccent(uint32_t pixel) { return ScreenBlue(pixel) > ScreenRed(pixel) + 80; }

LRESULT CALLBACK CoverProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcW(window, message, wParam, lParam);
}

// A red window of the test laid over a rectangle and made the active window.
HWND CoverWith(const RECT& r) {
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = CoverProc;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.hbrBackground = CreateSolidBrush(RGB(0xFF, 0, 0));
  windowClass.lpszClassName = L"TapglowTestCover";
  RegisterClassW(&windowClass);  // fails harmlessly the second time
  const HWND cover =
      CreateWindowExW(0, L"TapglowTestCover", L"", WS_POPUP | WS_VISIBLE, r.left, r.top, r.right - r.left,
                      r.bottom - r.top, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
  SetForegroundWindow(cover);
  return cover;
}

class SettingsWindowProgram : public RunningProgramFixture {
protected:
  // The settings every test starts from, and more settings (JSON members after a comma) for some.
  explicit SettingsWindowProgram(const std::string& moreSettings = "")
      : RunningProgramFixture("{ \"FirstStart\": false, \"Theme\": 1, \"CurHighlightEnabled\": false" + moreSettings +
                              " }") {}
  void TearDown() override {
    if (FCover)
      DestroyWindow(FCover);
    RunningProgramFixture::TearDown();
  }

  static POINT InClient(HWND window, int x, int y) {
    POINT p{x, y};
    ClientToScreen(window, &p);
    return p;
  }
  // Opens the window from the tray and waits until it is drawn.
  HWND OpenWindow() {
    const HWND window = OpenSettingsWindow(*FRun, WaitTimeout);
    if (window) {
      EXPECT_TRUE(WaitForScreen(
          WindowRect(window), [](const TScreenShot& shot) { return shot.LitShare() > 0.95; }, WaitTimeout))
          << "the window is not on the screen";
    }
    return window;
  }
  static RECT InClientRect(HWND window, const RECT& r) {
    const POINT topLeft = InClient(window, r.left, r.top);
    return {topLeft.x, topLeft.y, topLeft.x + r.right - r.left, topLeft.y + r.bottom - r.top};
  }
  static int DarkCount(const TScreenShot& shot, const RECT& r) {
    int dark = 0;
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x) dark += ScreenRed(shot.Pixel(x, y)) < 0x60;
    return dark;
  }
  static bool SamePixels(const TScreenShot& a, const TScreenShot& b, const RECT& r) {
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x)
        if (a.Pixel(x, y) != b.Pixel(x, y))
          return false;
    return true;
  }
  static int ClientWidth(HWND window) {
    RECT r{};
    GetClientRect(window, &r);
    return r.right;
  }
  static int ClientHeight(HWND window) {
    RECT r{};
    GetClientRect(window, &r);
    return r.bottom;
  }
  // The Keystroke card's switch and its header.
  static POINT KeySwitchTrack(HWND window) {
    const int pageRight = ClientWidth(window) - 25;
    return InClient(window, pageRight - SwitchRightInset - SwitchWidth + SwitchTrackCentre,
                    KeystrokeCardTop + CardHeaderHeight / 2);
  }
  static RECT KeySwitchTrackRect(HWND window) {
    const POINT centre = KeySwitchTrack(window);
    return {centre.x - 15, centre.y - 6, centre.x + 15, centre.y + 6};
  }
  static POINT KeystrokeCardHeader(HWND window) {
    return InClient(window, PageLeft + 200, KeystrokeCardTop + CardHeaderHeight / 2);
  }
  static POINT KeyHotKeyButton(HWND window) {
    return InClient(window, ClientWidth(window) - 25 - SwitchRightInset - 15, HotKeyButtonTop + 16);
  }
  static RECT ShortcutBoxRect(HWND window) {
    const POINT topLeft = InClient(window, PageLeft + 56, ShortcutBoxTop);
    return {topLeft.x, topLeft.y, topLeft.x + 32, topLeft.y + 32};
  }
  static int AccentCount(const TScreenShot& shot, const RECT& r) {
    int accent = 0;
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x) accent += IsAccent(shot.Pixel(x, y));
    return accent;
  }
  // Moves the pointer onto a control and clicks once the control shows its hover look (the pixels
  // round the point change) while the screen still shows what stays: a press that comes before the
  // window has taken the move may land elsewhere.
  static bool ClickWhenHovered(POINT point, const std::function<bool(const TScreenShot&)>& stays) {
    const RECT around{point.x - 30, point.y - 12, point.x + 12, point.y + 12};
    RECT area{};
    const RECT screen{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    IntersectRect(&area, &around, &screen);
    const TScreenShot before(screen);
    MoveMouseTo(point);
    const bool hovered =
        WaitForScreen(screen, [&](const TScreenShot& shot) { return stays(shot) && !SamePixels(shot, before, area); });
    MouseButton(MOUSEEVENTF_LEFTDOWN);
    MouseButton(MOUSEEVENTF_LEFTUP);
    return hovered;
  }
  bool SwitchShowsOn(HWND window, bool on) const {
    const RECT track = KeySwitchTrackRect(window);
    return WaitForScreen(track, [&](const TScreenShot& shot) {
      const int accent = AccentCount(shot, track);
      return on ? accent > 100 : accent == 0;
    });
  }
  int SettingsWindowCount() const {
    int count = 0;
    for (HWND window : FRun->TopLevelWindows()) count += window == SettingsWindowOf(*FRun) && IsWindowVisible(window);
    return count;
  }
  HWND KeyBar() const { return FRun->FindWindowOfClass(L"TfrmScreencast"); }
  bool KeyBarShown() const { return KeyBar() && IsWindowVisible(KeyBar()); }
  // The shortcut-capture dialog, while shown (or, when asked, while its window exists at all).
  HWND ShortcutDialog(bool hiddenToo = false) const { return FRun->FindWindowWithCaption(L"Shortcut", hiddenToo); }

  // The tray menu, opened by a right click with the pointer at a corner free of the window.
  HWND OpenMenu() { return OpenTrayMenu(*FRun, {1500, 1000}, WaitTimeout); }
  static RECT MenuRow(HWND menu, int row) { return TrayMenuRow(menu, row, 96); }
  static double GlyphInk(HWND menu, int row) { return TrayMenuGlyphInk(menu, row, 96); }
  // The close button at the right end of the title bar.
  void CloseWindow(HWND window) {
    ClickAt(InClient(window, ClientWidth(window) - 12, 24));
    EXPECT_TRUE(PumpMessagesUntil([&] { return !IsWindow(window); }, WaitTimeout))
        << "the close button keeps the window";
  }
  void ExitFromTheMenu() {
    const HWND menu = OpenMenu();
    ASSERT_TRUE(menu) << "the right click opens no menu";
    ClickAt(CentreOf(MenuRow(menu, 4)));
    ASSERT_EQ(WaitForSingleObject(FRun->Process(), 15000), WAIT_OBJECT_0) << "Exit does not end the program";
    EXPECT_EQ(FRun->ExitCode(), 0u);
  }

  TLogPixels FLogPixels{96};
  HWND FCover = nullptr;
};

TEST_F(SettingsWindowProgram, TheTrayLeftClickOpensTheWindowAndBringsTheSameOneForwardAgain) {
  const HWND window = OpenWindow();
  ASSERT_TRUE(window) << "the left click opens no window";
  EXPECT_EQ(SettingsWindowCount(), 1);
  const RECT bounds = WindowRect(window);
  EXPECT_EQ(bounds.right - bounds.left, 900);
  EXPECT_EQ(bounds.bottom - bounds.top, 600);
  EXPECT_TRUE(SwitchShowsOn(window, true)) << "the Keystroke switch does not show the overlay on";

  FCover = CoverWith(bounds);
  const POINT centre = CentreOf(bounds);
  ASSERT_TRUE(WaitForScreen(bounds, [&](const TScreenShot& shot) {
    return shot.Pixel(centre.x, centre.y) == RedCover;
  })) << "the cover does not hide the window";
  // The program has taken the loss of the activation before the click comes.
  ASSERT_TRUE(PumpMessagesUntil([&] { return GetForegroundWindow() == FCover; }, WaitTimeout));
  // Under Wine, a window whose thread handles an exposure goes above every window over it in the
  // system's order of windows, though not on the screen. The cover's first exposure, sent when it was
  // mapped, is taken now: taken after the click, it would put the cover back above the window.
  PumpMessagesFor(100);
  WaitForInputIdle(FRun->Process(), WaitTimeout);
  EXPECT_EQ(OpenSettingsWindow(*FRun, WaitTimeout), window);
  EXPECT_TRUE(PumpMessagesUntil([&] { return IsAbove(window, FCover); }, WaitTimeout)) << "the window stays behind";
  EXPECT_TRUE(WaitForScreen(bounds, [&](const TScreenShot& shot) {
    return shot.Pixel(centre.x, centre.y) != RedCover;
  })) << "the window is not seen over the cover";
  // Raised above every window for a moment, then an ordinary window again.
  EXPECT_TRUE(PumpMessagesUntil([&] { return !(GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_TOPMOST); },
                                WaitTimeout))
      << "the window stays above all";

  // Minimised, it comes back as it was.
  ShowWindow(window, SW_MINIMIZE);
  ASSERT_TRUE(PumpMessagesUntil([&] { return IsIconic(window) != FALSE; }, WaitTimeout));
  EXPECT_EQ(OpenSettingsWindow(*FRun, WaitTimeout), window);
  EXPECT_TRUE(PumpMessagesUntil(
      [&] {
        const RECT now = WindowRect(window);
        return !IsIconic(window) && EqualRect(&bounds, &now);
      },
      WaitTimeout))
      << "the window does not come back where it was";
  EXPECT_EQ(SettingsWindowCount(), 1);
}

TEST_F(SettingsWindowProgram, SwitchingKeystrokesOffRemovesTheKeyBarAndTheMenuCheckAndExitSavesIt) {
  const HWND window = OpenWindow();
  ASSERT_TRUE(window);
  SendKeyCombination({'T'});
  ASSERT_TRUE(PumpMessagesUntil([&] { return KeyBarShown(); }, WaitTimeout)) << "typing shows no key bar";

  ClickAt(KeySwitchTrack(window));
  EXPECT_TRUE(SwitchShowsOn(window, false)) << "the switch still shows on";
  EXPECT_TRUE(PumpMessagesUntil([&] { return KeyBar() == nullptr; }, WaitTimeout)) << "the key bar stays";
  SendKeyCombination({'A'});
  SendKeyCombination({'P'});
  EXPECT_FALSE(PumpMessagesUntil([&] { return KeyBar() != nullptr; }, 500)) << "typing shows the key bar again";

  const HWND menu = OpenMenu();
  ASSERT_TRUE(menu) << "the right click opens no menu";
  const RECT settingsRow = MenuRow(menu, 3);
  ASSERT_TRUE(WaitForScreen(settingsRow, [&](const TScreenShot& shot) {
    int light = 0;
    for (int x = settingsRow.left + MenuRowHeight; x < settingsRow.right - 10; ++x)
      light += IsLightMenuBackground(shot.Pixel(x, settingsRow.top + 4));
    return light > 50 && GlyphInk(menu, 3) > 0.03;
  })) << "the menu and its glyphs are not on the screen";
  EXPECT_LT(GlyphInk(menu, 1), 0.01) << "\"Highlight Keystrokes\" keeps its check";
  SendKeyCombination({VK_ESCAPE});
  EXPECT_TRUE(PumpMessagesUntil([&] { return !IsWindow(menu); }, WaitTimeout)) << "the menu stays";

  // The placement is written as the window goes.
  CloseWindow(window);
  wchar_t width[16] = {};
  GetPrivateProfileStringW(L"frmSettings", L"Width", L"", width, 16, FFolder.File(L"form.ini").c_str());
  EXPECT_STREQ(width, L"900") << "closing writes no form.ini";

  ExitFromTheMenu();
  EXPECT_FALSE(SavedSettings().KeyHighlightEnabled);
}

TEST_F(SettingsWindowProgram, AShortcutSavedInTheCaptureDialogWorksAtOnceAndExitSavesIt) {
  const HWND window = OpenWindow();
  ASSERT_TRUE(window);
  ClickAt(KeystrokeCardHeader(window));
  // The card opens: its body shows the checked "Shortcut" box in the accent colour.
  const RECT box = ShortcutBoxRect(window);
  ASSERT_TRUE(WaitForScreen(box, [&](const TScreenShot& shot) { return AccentCount(shot, box) > 50; }))
      << "the Keystroke card does not open";
  ASSERT_TRUE(ClickWhenHovered(KeyHotKeyButton(window), [&](const TScreenShot& shot) {
    return AccentCount(shot, box) > 50;
  })) << "the shortcut button shows no hover look";
  HWND dialog = nullptr;
  ASSERT_TRUE(PumpMessagesUntil([&] { return (dialog = ShortcutDialog()) != nullptr; }, WaitTimeout))
      << "the shortcut button opens no dialog";
  // The dialog shows the shortcut it was given, then what is pressed.
  const RECT shortcut = InClientRect(dialog, ShortcutLabel);
  ASSERT_TRUE(WaitForScreen(shortcut, [&](const TScreenShot& shot) { return DarkCount(shot, shortcut) > 100; }))
      << "the dialog is not on the screen";
  const TScreenShot given(shortcut);
  SendKeyCombination({VK_CONTROL, VK_MENU, 'J'});
  ASSERT_TRUE(WaitForScreen(shortcut, [&](const TScreenShot& shot) { return !SamePixels(shot, given, shortcut); }))
      << "the dialog does not take the keys";
  ASSERT_TRUE(ClickWhenHovered(InClient(dialog, SaveButtonCentre.x, ClientHeight(dialog) - SaveButtonCentre.y),
                               [&](const TScreenShot&) { return ShortcutDialog() != nullptr; }))
      << "\"Save\" shows no hover look";
  ASSERT_TRUE(PumpMessagesUntil([&] { return ShortcutDialog() == nullptr; }, WaitTimeout)) << "the dialog stays";
  // The program takes the new shortcut between hiding the dialog and freeing it. Looked at only then:
  // the look itself holds the combination for a moment, and would refuse it to the program.
  ASSERT_TRUE(PumpMessagesUntil([&] { return !ShortcutDialog(true); }, WaitTimeout)) << "the dialog is not freed";
  EXPECT_TRUE(HotKeyHeldElsewhere(MOD_CONTROL | MOD_ALT, 'J')) << "the new shortcut is not registered";
  EXPECT_FALSE(HotKeyHeldElsewhere(MOD_CONTROL | MOD_ALT | MOD_SHIFT, 'K')) << "the old shortcut is still held";

  // With the overlay switched off in the window, the new shortcut switches it on, and the window's
  // switch follows. (Pressed while the key bar is off: under Wine a key bar that appears in the middle
  // of a chord can make the system miss the chord.)
  ASSERT_TRUE(ClickWhenHovered(KeySwitchTrack(window), [&](const TScreenShot& shot) {
    return AccentCount(shot, box) > 50;
  })) << "the switch shows no hover look";
  ASSERT_TRUE(PumpMessagesUntil([&] { return KeyBar() == nullptr; }, WaitTimeout))
      << "the switch leaves the overlay on";
  ASSERT_TRUE(SwitchShowsOn(window, false));
  SendKeyCombination({VK_CONTROL, VK_MENU, 'J'});
  EXPECT_TRUE(PumpMessagesUntil([&] { return KeyBar() != nullptr; }, WaitTimeout)) << "the shortcut does nothing";
  EXPECT_TRUE(SwitchShowsOn(window, true)) << "the switch does not follow the shortcut";

  ExitFromTheMenu();
  const TSettings saved = SavedSettings();
  EXPECT_EQ(saved.KeyShortcut, L"Ctrl+Alt+J");
  EXPECT_TRUE(saved.KeyHighlightEnabled);
}

// Windows ending the session while the window's shortcut dialog is open: the program ends cleanly and
// saves, the dialog changing nothing.
TEST_F(SettingsWindowProgram, TheSessionEndingWhileTheShortcutDialogIsOpenEndsCleanlyAndSaves) {
  const HWND window = OpenWindow();
  ASSERT_TRUE(window);
  ClickAt(KeystrokeCardHeader(window));
  const RECT box = ShortcutBoxRect(window);
  ASSERT_TRUE(WaitForScreen(box, [&](const TScreenShot& shot) { return AccentCount(shot, box) > 50; }));
  ASSERT_TRUE(
      ClickWhenHovered(KeyHotKeyButton(window), [&](const TScreenShot& shot) { return AccentCount(shot, box) > 50; }));
  ASSERT_TRUE(PumpMessagesUntil([&] { return ShortcutDialog() != nullptr; }, WaitTimeout));

  ASSERT_TRUE(FRun->EndSession(15000)) << "the program does not end with the session";
  EXPECT_EQ(FRun->ExitCode(), 0u);
  wchar_t width[16] = {};
  GetPrivateProfileStringW(L"frmSettings", L"Width", L"", width, 16, FFolder.File(L"form.ini").c_str());
  EXPECT_STREQ(width, L"900");
  const TSettings saved = SavedSettings();
  EXPECT_EQ(saved.KeyShortcut, L"Ctrl+Alt+Shift+K");
  EXPECT_FALSE(saved.FirstStart);
}

// A hand-edited file's key size between two rows of the size box ("Small" 55 and "Medium" 70).
class SettingsWindowOnAStoredSize : public SettingsWindowProgram {
protected:
  SettingsWindowOnAStoredSize() : SettingsWindowProgram(", \"KeyAnimation\": 0, \"KeySize\": 62") {}
  // Types a key into an empty key box and answers the box's height once it shows (0 when it does not).
  int KeyBoxHeight() {
    PumpMessagesUntil([&] { return !KeyBarShown(); }, 4000);
    SendKeyCombination({'H'});
    if (!PumpMessagesUntil([&] { return KeyBarShown(); }, WaitTimeout))
      return 0;
    const RECT box = WindowRect(KeyBar());
    return box.bottom - box.top;
  }
};

// Opening and closing the window changes no setting: the size it cannot show stays the overlay's and
// the file's.
TEST_F(SettingsWindowOnAStoredSize, TheWindowKeepsAStoredSizeItsSizeBoxCannotShow) {
  const int before = KeyBoxHeight();
  ASSERT_GT(before, 0) << "typing shows no key box";
  const HWND window = OpenWindow();
  ASSERT_TRUE(window);
  CloseWindow(window);
  EXPECT_EQ(KeyBoxHeight(), before) << "the key box takes another size";
  ExitFromTheMenu();
  EXPECT_EQ(SavedSettings().KeySize, 62);
}

}  // namespace

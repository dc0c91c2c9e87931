#include <gtest/gtest.h>

#include <vector>

#include "core/AnimationManager.h"
#include "core/CurTheme.h"
#include "core/FormMark.h"
#include "core/MouseHighlight.h"
#include "core/Settings.h"
#include "platform/forms/Screen.h"
#include "tests/common/PumpMessages.h"
#include "tests/common/ScreenShot.h"
#include "tests/common/TempFolder.h"
#include "tests/common/TestMonitors.h"
#include "tests/core/HaloThemeFixture.h"
#include "tests/core/OverlayFixture.h"

namespace {

RECT WindowRect(HWND window) {
  RECT rect{};
  GetWindowRect(window, &rect);
  return rect;
}

void ExpectRect(const RECT& rect, int left, int top, int width, int height) {
  EXPECT_EQ(rect.left, left);
  EXPECT_EQ(rect.top, top);
  EXPECT_EQ(rect.right - rect.left, width);
  EXPECT_EQ(rect.bottom - rect.top, height);
}

// The marks now on screen, in the order they were opened.
std::vector<HWND> MarkWindows() {
  std::vector<HWND> windows;
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND window, LPARAM list) {
        wchar_t caption[16]{};
        GetWindowTextW(window, caption, 16);
        if (std::wstring(caption) == L"frmMark" && IsWindowVisible(window))
          reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&windows));
  std::reverse(windows.begin(), windows.end());
  return windows;
}

class Halo : public testing::Test {
protected:
  void SetUp() override {
    WriteFileBytes(FThemeFile, HaloTheme);
    FSettings.MouseTheme = FThemeFile;
    SetCursorPos(500, 400);
  }
  void TearDown() override {
    if (FHalo)
      FHalo->Free();
    // Marks left fading free themselves.
    PumpMessagesUntil([] { return MarkWindows().empty(); }, 3000);
  }
  TfrmMouseHighlight& StartHalo() {
    FTheme.RecreateImages(96);
    FHalo = new TfrmMouseHighlight(FSettings, FTheme);
    FHalo->SetEnableHighlight(true);
    return *FHalo;
  }

  TTempFolder FFolder;
  std::wstring FThemeFile = FFolder.File(L"cursor.svg");
  TSettings FSettings;
  TCurTheme FTheme{FSettings};
  TfrmMouseHighlight* FHalo = nullptr;
};

TEST_F(Halo, IsCentredOnThePointerAndFollowsIt) {
  TfrmMouseHighlight& halo = StartHalo();
  EXPECT_TRUE(IsWindowVisible(halo.Handle()));
  ExpectRect(WindowRect(halo.Handle()), 425, 325, 150, 150);
  SetCursorPos(800, 600);
  ASSERT_TRUE(PumpMessagesUntil([&] { return WindowRect(halo.Handle()).left == 725; }, 1000));
  ExpectRect(WindowRect(halo.Handle()), 725, 525, 150, 150);
}

bool FollowsFast(TfrmMouseHighlight& halo) {
  return halo.FollowTimer().Enabled() && halo.FollowTimer().Interval() == THaloFollowPace::FastMilliseconds;
}
bool FollowsSlowly(TfrmMouseHighlight& halo) {
  return halo.FollowTimer().Enabled() && halo.FollowTimer().Interval() == THaloFollowPace::RestingMilliseconds;
}

// A resting pointer needs little polling: the follow timer slows down once all is quiet, and the mouse
// hook's next move wakes the halo, which then is on the pointer at once.
TEST_F(Halo, RestsWithThePointerAndFollowsAgainWhenWoken) {
  TfrmMouseHighlight& halo = StartHalo();
  ASSERT_TRUE(PumpMessagesUntil([&] { return FollowsSlowly(halo); }, 1000));
  EXPECT_TRUE(halo.FollowResting());
  ExpectRect(WindowRect(halo.Handle()), 425, 325, 150, 150);
  SetCursorPos(800, 600);
  halo.WakeFollow();
  ExpectRect(WindowRect(halo.Handle()), 725, 525, 150, 150);
  EXPECT_TRUE(FollowsFast(halo));
  ASSERT_TRUE(PumpMessagesUntil([&] { return FollowsSlowly(halo); }, 1000));
  ExpectRect(WindowRect(halo.Handle()), 725, 525, 150, 150);
  // Switched off and on again it follows from the start.
  halo.SetEnableHighlight(false);
  EXPECT_FALSE(halo.FollowResting());
  halo.WakeFollow();
  EXPECT_FALSE(halo.FollowTimer().Enabled());
  halo.SetEnableHighlight(true);
  EXPECT_TRUE(FollowsFast(halo));
}

TEST_F(Halo, KeepsTickingFastWhileAMarkFades) {
  FSettings.MouseClickMode = 3;
  TfrmMouseHighlight& halo = StartHalo();
  halo.SetMouseLDown(true);
  halo.SetMouseLDown(false);
  ASSERT_EQ(MarkWindows().size(), 1u);
  PumpMessagesFor(200);
  EXPECT_TRUE(FollowsFast(halo)) << "the mark fades for about a second";
  ASSERT_TRUE(PumpMessagesUntil([&] { return MarkWindows().empty() && FollowsSlowly(halo); }, 3000));
}

TEST_F(Halo, OnePixelInFromTheMonitorsLeftAndTopEdges) {
  TfrmMouseHighlight& halo = StartHalo();
  SetCursorPos(0, 0);
  halo.Timer1Timer();
  ExpectRect(WindowRect(halo.Handle()), 1 - 75, 1 - 75, 150, 150);
}

TEST_F(Halo, TheGlobalNeverHoldsAFreedHalo) {
  frmMouseHighlight = &StartHalo();
  FHalo->Free();
  FHalo = nullptr;
  EXPECT_EQ(frmMouseHighlight, nullptr);
}

TEST_F(Halo, IsClickThroughTopmostAndNeverActivated) {
  TfrmMouseHighlight& halo = StartHalo();
  const LONG_PTR exStyle = GetWindowLongPtrW(halo.Handle(), GWL_EXSTYLE);
  EXPECT_TRUE(exStyle & WS_EX_TRANSPARENT);
  EXPECT_TRUE(exStyle & WS_EX_LAYERED);
  EXPECT_TRUE(exStyle & WS_EX_TOPMOST);
  EXPECT_TRUE(exStyle & WS_EX_NOACTIVATE);
  EXPECT_NE(GetActiveWindow(), halo.Handle());
}

TEST_F(Halo, TheFollowTickPutsItBackAboveWindowsMadeTopmostAfterIt) {
  TfrmMouseHighlight& halo = StartHalo();
  const HWND later =
      CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, L"STATIC", L"", WS_POPUP | WS_VISIBLE, 400,
                      300, 200, 200, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
  ASSERT_NE(later, nullptr);
  ASSERT_EQ(GetTopWindow(nullptr), later);
  halo.Timer1Timer();
  EXPECT_EQ(GetTopWindow(nullptr), halo.Handle());
  ShowWindow(later, SW_HIDE);
  DestroyWindow(later);
}

TEST_F(Halo, ShrinksWhileAButtonIsHeldAndStaysCentred) {
  FSettings.MouseClickMode = 1;
  TfrmMouseHighlight& halo = StartHalo();
  halo.SetMouseLDown(true);
  ExpectRect(WindowRect(halo.Handle()), 450, 350, 100, 100);
  EXPECT_EQ(halo.PushedPicture(), FTheme.GetBmpLeft(96));
  halo.SetMouseLDown(false);
  ExpectRect(WindowRect(halo.Handle()), 425, 325, 150, 150);
  EXPECT_EQ(halo.PushedPicture(), FTheme.GetBmp(96));
}

TEST_F(Halo, TheRightButtonWinsOverTheLeft) {
  TfrmMouseHighlight& halo = StartHalo();
  halo.SetMouseLDown(true);
  halo.SetMouseRDown(true);
  EXPECT_EQ(halo.PushedPicture(), FTheme.GetBmpRight(96));
  halo.SetMouseRDown(false);
  EXPECT_EQ(halo.PushedPicture(), FTheme.GetBmpLeft(96));
  halo.SetMouseLDown(false);
  EXPECT_EQ(halo.PushedPicture(), FTheme.GetBmp(96));
}

TEST_F(Halo, HighlightOnlyOnClickShowsThePictureOnlyWhileHeld) {
  FSettings.MouseHighlightOnClick = true;
  TfrmMouseHighlight& halo = StartHalo();
  EXPECT_EQ(halo.PushedAlpha(), 0);
  halo.SetMouseRDown(true);
  EXPECT_EQ(halo.PushedAlpha(), 255);
  halo.SetMouseRDown(false);
  EXPECT_EQ(halo.PushedAlpha(), 0);
}

TEST_F(Halo, SwitchedOffItHidesStopsAndIgnoresUpdates) {
  TfrmMouseHighlight& halo = StartHalo();
  halo.SetEnableHighlight(false);
  EXPECT_FALSE(IsWindowVisible(halo.Handle()));
  EXPECT_FALSE(halo.FollowTimer().Enabled());
  const Gdiplus::Bitmap* pushed = halo.PushedPicture();
  halo.SetMouseLDown(true);
  EXPECT_EQ(halo.PushedPicture(), pushed);
  EXPECT_FALSE(IsWindowVisible(halo.Handle()));
}

TEST_F(Halo, DpiDebounceRendersNothingWhenThePicturesHaveThatDpi) {
  TfrmMouseHighlight& halo = StartHalo();
  Gdiplus::Bitmap* picture = FTheme.GetBmp(96);
  // The first tick sees a DPI for the first time and starts the wait.
  EXPECT_TRUE(halo.DpiChangeTimer().Enabled());
  halo.tmrDpiChangeTimer();
  EXPECT_FALSE(halo.DpiChangeTimer().Enabled());
  EXPECT_EQ(FTheme.GetBmp(96), picture);
}

TEST_F(Halo, ReRendersOnceThePointerStaysOnAMonitorOfAnotherDpi) {
  TTestMonitors monitors({TestMonitor({0, 0, 960, 1080}, 96), TestMonitor({960, 0, 1920, 1080}, 144)});
  TfrmMouseHighlight& halo = StartHalo();
  PumpMessagesFor(150);
  const Gdiplus::Bitmap* at96 = halo.PushedPicture();
  // Over there and back before the wait ends: the wait starts again and finds nothing to do.
  SetCursorPos(1400, 400);
  halo.Timer1Timer();
  SetCursorPos(500, 400);
  halo.Timer1Timer();
  PumpMessagesFor(200);
  EXPECT_EQ(FTheme.LastDpi(), 96);
  EXPECT_EQ(halo.PushedPicture(), at96);

  SetCursorPos(1400, 400);
  halo.WakeFollow();  // as the mouse hook has it woken by the move
  ASSERT_TRUE(PumpMessagesUntil([&] { return FTheme.LastDpi() == 144; }, 1000));
  PumpMessagesUntil([&] { return WindowRect(halo.Handle()).right - WindowRect(halo.Handle()).left == 225; }, 1000);
  ExpectRect(WindowRect(halo.Handle()), 1400 - 112, 400 - 112, 225, 225);
}

// The user changes the display scale while the pointer rests: a resting tick reads the monitor's new DPI
// (the monitor list alone keeps the old one) and the pictures are rendered again at it, without waiting
// for the pointer to move.
TEST_F(Halo, ReRendersWhenTheDpiUnderAStillPointerChanges) {
  TTestMonitors monitors({TestMonitor({0, 0, 1920, 1080}, 96)});
  TfrmMouseHighlight& halo = StartHalo();
  ASSERT_TRUE(PumpMessagesUntil([&] { return FollowsSlowly(halo) && !halo.DpiChangeTimer().Enabled(); }, 1000));
  Screen.SetTestMonitorDpi(0, 144);
  ASSERT_EQ(Screen.Monitors(0).PixelsPerInch, 96);
  halo.Timer1Timer();
  EXPECT_TRUE(halo.DpiChangeTimer().Enabled()) << "the resting tick missed the new DPI";
  ASSERT_TRUE(PumpMessagesUntil([&] { return FTheme.LastDpi() == 144; }, 1000));
  ExpectRect(WindowRect(halo.Handle()), 500 - 112, 400 - 112, 225, 225);
  EXPECT_TRUE(FollowsSlowly(halo)) << "still at the resting pace";
}

TEST_F(Halo, ABadThemeShowsNothingAndTheHaloKeepsRunning) {
  WriteFileBytes(FThemeFile, "<svg");
  TfrmMouseHighlight& halo = StartHalo();
  EXPECT_NE(FTheme.LastError(), L"");
  EXPECT_EQ(halo.PushedPicture(), nullptr);
  EXPECT_FALSE(IsWindowVisible(halo.Handle()));
  EXPECT_TRUE(halo.FollowTimer().Enabled());
  // Mended on disk: clicks and ticks do not read it again; asking for new pictures does.
  WriteFileBytes(FThemeFile, HaloTheme);
  halo.SetMouseLDown(true);
  halo.SetMouseLDown(false);
  PumpMessagesUntilIdle();
  EXPECT_EQ(halo.PushedPicture(), nullptr);
  FTheme.RecreateImages(96);
  halo.UpdateImage();
  EXPECT_NE(halo.PushedPicture(), nullptr);
  EXPECT_TRUE(IsWindowVisible(halo.Handle()));
}

TEST_F(Halo, SizeZeroShowsNothing) {
  FSettings.MouseSize = 0;
  FSettings.MouseClickMode = 3;
  TfrmMouseHighlight& halo = StartHalo();
  halo.SetMouseLDown(true);
  EXPECT_EQ(halo.PushedPicture(), nullptr);
  EXPECT_FALSE(IsWindowVisible(halo.Handle()));
}

TEST_F(Halo, MarksOpenOnPressOnlyInClickModeThree) {
  FSettings.MouseShowRColor = false;
  for (int mode : {0, 1, 2, 3}) {
    SCOPED_TRACE(mode);
    FSettings.MouseClickMode = mode;
    TfrmMouseHighlight& halo = StartHalo();
    halo.SetMouseLDown(true);
    halo.SetMouseLDown(true);  // a repeated press opens nothing more
    halo.SetMouseLDown(false);
    halo.SetMouseRDown(true);
    halo.SetMouseRDown(false);
    const std::vector<HWND> marks = MarkWindows();
    if (mode != 3) {
      EXPECT_TRUE(marks.empty());
    } else {
      ASSERT_EQ(marks.size(), 2u);
      for (HWND mark : marks) {
        ExpectRect(WindowRect(mark), 425 + 37, 325 + 37, 75, 75);
        EXPECT_TRUE(GetWindowLongPtrW(mark, GWL_EXSTYLE) & WS_EX_TRANSPARENT);
        EXPECT_TRUE(GetWindowLongPtrW(mark, GWL_EXSTYLE) & WS_EX_TOPMOST);
      }
    }
    halo.Free();
    FHalo = nullptr;
    PumpMessagesUntil([] { return MarkWindows().empty(); }, 3000);
  }
}

TEST_F(Halo, MarkColourIsTheClickColourWhateverTheSwitches) {
  FSettings.MouseClickMode = 3;
  FSettings.MouseShowLColor = false;
  FSettings.MouseShowRColor = false;
  TfrmMouseHighlight& halo = StartHalo();
  TfrmMark* left = halo.ShowMark(true);
  TfrmMark* right = halo.ShowMark(false);
  EXPECT_EQ(left->ColorARGB(), FSettings.MouseLColor);
  EXPECT_EQ(right->ColorARGB(), FSettings.MouseRColor);
  // The disc fills the mark, in its colour; its corners stay clear.
  Gdiplus::Color centre, corner;
  const_cast<Gdiplus::Bitmap*>(left->Picture())->GetPixel(37, 37, &centre);
  const_cast<Gdiplus::Bitmap*>(left->Picture())->GetPixel(1, 1, &corner);
  EXPECT_EQ(centre.GetValue(), FSettings.MouseLColor);
  EXPECT_EQ(corner.GetA(), 0);
}

TEST_F(Halo, AMarkFadesInNineteenStepsThenFreesItself) {
  TfrmMouseHighlight& halo = StartHalo();
  TfrmMark* mark = halo.ShowMark(true);
  const HWND window = mark->Handle();
  std::vector<int> alphas{mark->PushedAlpha()};
  for (int tick = 0; tick < 19; ++tick) {
    mark->Timer1Timer();
    alphas.push_back(mark->PushedAlpha());
  }
  ASSERT_EQ(alphas.size(), 20u);
  for (size_t i = 0; i < alphas.size(); ++i) EXPECT_EQ(alphas[i], 120 - 6 * int(i));
  EXPECT_TRUE(IsWindow(window));
  mark->Timer1Timer();  // the 20th tick closes it
  ASSERT_TRUE(PumpMessagesUntil([&] { return !IsWindow(window); }, 1000));
}

// The program shuts GDI+ down right after the halo has gone: a mark still fading then must go with the
// halo, not outlive it. One that has faded already has left the halo.
TEST_F(Halo, MarksStillFadingGoWithTheHalo) {
  TfrmMouseHighlight& halo = StartHalo();
  const int components = halo.ComponentCount();
  TfrmMark* faded = halo.ShowMark(true);
  const HWND fadedWindow = faded->Handle();
  for (int tick = 0; tick < 20; ++tick) faded->Timer1Timer();
  ASSERT_TRUE(PumpMessagesUntil([&] { return !IsWindow(fadedWindow); }, 1000));
  EXPECT_EQ(halo.ComponentCount(), components);

  const HWND fading = halo.ShowMark(false)->Handle();
  halo.Free();
  FHalo = nullptr;
  EXPECT_FALSE(IsWindow(fading));
}

TEST_F(Halo, TwoMarksFadeIndependently) {
  TfrmMouseHighlight& halo = StartHalo();
  TfrmMark* first = halo.ShowMark(true);
  for (int tick = 0; tick < 5; ++tick) first->Timer1Timer();
  TfrmMark* second = halo.ShowMark(false);
  EXPECT_EQ(first->PushedAlpha(), 90);
  EXPECT_EQ(second->PushedAlpha(), 120);
  const HWND firstWindow = first->Handle();
  const HWND secondWindow = second->Handle();
  // On their own timers the first closes about a quarter of a second before the second.
  ASSERT_TRUE(PumpMessagesUntil([&] { return !IsWindow(firstWindow); }, 2000));
  EXPECT_TRUE(IsWindow(secondWindow));
  ASSERT_TRUE(PumpMessagesUntil([&] { return !IsWindow(secondWindow); }, 2000));
}

// What a screenshot of the desktop shows: the halo's ring around the pointer in the left-click colour
// while the button is held, and a mark in its middle in click mode 3. (Wine in Xvfb composites each
// layered window over the root alone, so the mark hides what lies below it instead of blending.)
TEST_F(Halo, TheScreenShowsTheClickColourAndAMark) {
  FSettings.MouseClickMode = 3;
  FSettings.MouseAlpha = 100;
  FSettings.MouseShowBG = false;
  FSettings.MouseLColor = 0xFF00FF00;
  const uint32_t ground = TScreenShot({300, 200, 700, 600}).Pixel(500 + 48, 401);
  TfrmMouseHighlight& halo = StartHalo();
  halo.SetMouseLDown(true);
  HoldTheFade(halo);
  // The ring lies 60 pixels from the centre of a 150-pixel halo; the mark has a radius of 37.
  WaitForScreen({300, 200, 700, 600}, [](const TScreenShot& shot) {
    return ScreenGreen(shot.Pixel(500 + 60, 401)) > 240 && ScreenGreen(shot.Pixel(500, 401)) > 0;
  });
  const TScreenShot shot({300, 200, 700, 600});
  const uint32_t ring = shot.Pixel(500 + 60, 401);
  const uint32_t between = shot.Pixel(500 + 48, 401);
  const uint32_t middle = shot.Pixel(500, 401);
  EXPECT_EQ(ScreenRed(ring), 0);
  EXPECT_GT(ScreenGreen(ring), 240);
  EXPECT_EQ(between, ground) << "nothing between the ring and the mark";
  EXPECT_EQ(ScreenRed(middle), 0);
  EXPECT_GT(ScreenGreen(middle), 90) << "the mark at its alpha of about 120";
  EXPECT_LT(ScreenGreen(middle), 125);
  halo.SetMouseLDown(false);
  WaitForScreen({300, 200, 700, 600},
                [](const TScreenShot& shot) { return ScreenRed(shot.Pixel(500 + 60, 401)) > 200; });
  EXPECT_GT(ScreenRed(TScreenShot({300, 200, 700, 600}).Pixel(500 + 60, 401)), 200)
      << "released: the normal colour again";
}

}  // namespace

namespace {

// After the first picture only the mark's constant alpha is pushed: the screen must show it fading.
TEST_F(Halo, TheScreenShowsAMarkFading) {
  FSettings.MouseLColor = 0xFF00FF00;
  TfrmMouseHighlight& halo = StartHalo();
  halo.SetEnableHighlight(false);
  TfrmMark* mark = halo.ShowMark(true);
  HoldTheFade(halo);
  WaitForScreen({300, 200, 700, 600}, [](const TScreenShot& shot) { return ScreenGreen(shot.Pixel(500, 401)) > 0; });
  const int before = ScreenGreen(TScreenShot({300, 200, 700, 600}).Pixel(500, 401));
  for (int tick = 0; tick < 10; ++tick) mark->Timer1Timer();
  WaitForScreen({300, 200, 700, 600},
                [&](const TScreenShot& shot) { return ScreenGreen(shot.Pixel(500, 401)) < before - 40; });
  const int after = ScreenGreen(TScreenShot({300, 200, 700, 600}).Pixel(500, 401));
  EXPECT_GT(before, 90);
  EXPECT_LT(after, before - 40) << "alpha 120 fell to 60";
  EXPECT_GT(after, 30);
}

}  // namespace

namespace {

// Counts the changes of stacking order that reach each of two windows of this thread.
class TRestackCounter {
public:
  TRestackCounter(HWND first, HWND second)
      : FHook(SetWindowsHookExW(WH_CALLWNDPROC, Watch, nullptr, GetCurrentThreadId())) {
    FWindows[0] = first;
    FWindows[1] = second;
    Instance = this;
  }
  ~TRestackCounter() {
    UnhookWindowsHookEx(FHook);
    Instance = nullptr;
  }
  int Count(int window) const { return FCounts[window]; }

private:
  static LRESULT CALLBACK Watch(int code, WPARAM wParam, LPARAM lParam) {
    const auto* message = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (code == HC_ACTION && Instance && message->message == WM_WINDOWPOSCHANGED &&
        !(reinterpret_cast<const WINDOWPOS*>(message->lParam)->flags & SWP_NOZORDER))
      for (int i = 0; i < 2; ++i)
        if (message->hwnd == Instance->FWindows[i])
          ++Instance->FCounts[i];
    return CallNextHookEx(nullptr, code, wParam, lParam);
  }

  static inline TRestackCounter* Instance = nullptr;
  HHOOK FHook;
  HWND FWindows[2] = {};
  int FCounts[2] = {};
};

// Whether upper lies above lower in the stacking order.
bool IsAbove(HWND upper, HWND lower) {
  for (HWND window = GetTopWindow(nullptr); window; window = GetWindow(window, GW_HWNDNEXT)) {
    if (window == upper)
      return true;
    if (window == lower)
      return false;
  }
  return false;
}

// The halo and the key overlay used to take the top from each other on every frame of a key: now the
// overlay goes on top only to show, and the halo goes back above it once.
TEST_F(Halo, StaysAboveTheKeyOverlayWithoutRestackingOnEveryFrame) {
  TfrmMouseHighlight& halo = StartHalo();
  frmMouseHighlight = &halo;
  TOverlayFixture keys;
  keys.Settings.KeyAnimation = 2;  // five frames of sliding per key
  TfrmScreencast& overlay = keys.Overlay();
  overlay.ModifierReader = [] { return TModifierState{}; };
  MSG key{};
  key.message = WM_KEYDOWN;
  TRestackCounter restacks(halo.Handle(), overlay.Handle());
  for (WORD letter = 'A'; letter < 'K'; ++letter) {
    key.wParam = letter;
    overlay.ProcessKeyUpDownMessage(key);
    ASSERT_TRUE(PumpMessagesUntil([&] { return !overlay.AnimationManager().TimerRunning(); }, 2000));
    PumpMessagesFor(20);  // a tick or two of the halo's own
    ASSERT_TRUE(IsAbove(halo.Handle(), overlay.Handle())) << static_cast<char>(letter);
  }
  EXPECT_EQ(overlay.PushedFrames(), 60);
  EXPECT_LE(restacks.Count(0), 3) << "the halo restacked itself";
  EXPECT_LE(restacks.Count(1), 3) << "the overlay restacked itself";
}

}  // namespace

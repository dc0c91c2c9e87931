// The cursor halo with the mouse hook installed as the program has it, clicks injected with SendInput,
// and the virtual screen read back.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <ostream>
#include <string>

#include "core/CurTheme.h"
#include "core/MouseHighlight.h"
#include "core/MouseHook.h"
#include "core/Settings.h"
#include "platform/win/SystemCalls.h"
#include "tests/common/PumpMessages.h"
#include "tests/common/ScreenShot.h"
#include "tests/common/TempFolder.h"
#include "tests/common/WindowPlaces.h"
#include "tests/core/HaloThemeFixture.h"

namespace {

constexpr RECT HaloArea{300, 200, 700, 600};

// The ring lies 60 pixels from the centre of the 150-pixel halo around the pointer at (500, 400).
uint32_t Ring(const TScreenShot& shot) { return shot.Pixel(560, 401); }

// Injects a button event and waits until the screen shows the ring in the colour it should then have
// and, after a press, a mark (neither black nor red) in the middle. The marks stay at the alpha they
// opened with: held from the first message after the press, before their timers can tick.
void Click(DWORD flags, uint32_t ring) {
  INPUT input{};
  input.type = INPUT_MOUSE;
  input.mi.dwFlags = flags;
  SendInput(1, &input, sizeof(INPUT));
  const bool press = flags & (MOUSEEVENTF_LEFTDOWN | MOUSEEVENTF_RIGHTDOWN);
  const bool shown = WaitForScreen(HaloArea, [&](const TScreenShot& shot) {
    HoldTheFade(*frmMouseHighlight);
    const uint32_t middle = shot.Pixel(500, 401);
    return Ring(shot) == ring && (!press || (middle != 0 && ScreenRed(middle) == 0));
  });
  EXPECT_TRUE(shown) << std::hex << "ring " << Ring(TScreenShot(HaloArea)) << " after input " << flags;
}

// Moves the pointer as a mouse does: the hook sees the move before the pointer is at its new place.
void MovePointerTo(POINT point) {
  INPUT input{};
  input.type = INPUT_MOUSE;
  input.mi.dx = MulDiv(point.x, 65536, GetSystemMetrics(SM_CXSCREEN)) + 1;
  input.mi.dy = MulDiv(point.y, 65536, GetSystemMetrics(SM_CYSCREEN)) + 1;
  input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
  SendInput(1, &input, sizeof(INPUT));
}

// Runs the message loop until the pointer is at point, give or take the pixel an absolute move may miss.
bool PointerArrives(POINT point) {
  return PumpMessagesUntil(
      [&] {
        POINT pointer{};
        GetCursorPos(&pointer);
        return std::abs(pointer.x - point.x) <= 1 && std::abs(pointer.y - point.y) <= 1;
      },
      1000);
}

// The halo's window centred on the pointer, and its ring on the screen 60 pixels right of the pointer.
testing::AssertionResult HaloAroundPointer(HWND halo) {
  POINT pointer{};
  GetCursorPos(&pointer);
  const RECT around{pointer.x - 100, pointer.y - 100, pointer.x + 100, pointer.y + 100};
  const bool ring =
      WaitForScreen(around, [&](const TScreenShot& shot) { return shot.Pixel(pointer.x + 60, pointer.y + 1) == 0xFF0000u; });
  RECT rect{};
  GetWindowRect(halo, &rect);
  if (ring && rect.left == pointer.x - 75 && rect.top == pointer.y - 75)
    return testing::AssertionSuccess();
  return testing::AssertionFailure() << "pointer at (" << pointer.x << ", " << pointer.y << "), halo at (" << rect.left
                                     << ", " << rect.top << ")" << (ring ? "" : ", no ring round the pointer");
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
    EXPECT_TRUE(WaitForScreen(HaloArea, [](const TScreenShot& shot) { return Ring(shot) == 0xFF0000u; }))
        << "the halo in its own colour";
  }
  void TearDown() override {
    UninstallMouseHook();
    FreeAndNil(frmMouseHighlight);  // and with it the marks still fading
  }

  TTempFolder FFolder;
  std::wstring FThemeFile = FFolder.File(L"cursor.svg");
  TSettings FSettings;
  TCurTheme FTheme{FSettings};
};

TEST_F(HaloEndToEnd, InjectedClicksColourTheHaloAndLeaveMarks) {
  const uint32_t ground = TScreenShot(HaloArea).Pixel(548, 401);
  // A mark has a radius of 37.
  Click(MOUSEEVENTF_LEFTDOWN, 0x00FF00);
  EXPECT_TRUE(frmMouseHighlight->MouseLDown());
  {
    const TScreenShot shot(HaloArea);
    EXPECT_EQ(shot.Pixel(560, 401), 0x00FF00u) << "the ring in the left-click colour";
    EXPECT_EQ(shot.Pixel(548, 401), ground) << "nothing between the ring and the mark";
    const uint32_t mark = shot.Pixel(500, 401);
    EXPECT_EQ(ScreenRed(mark), 0);
    EXPECT_GT(ScreenGreen(mark), 90) << "a green mark at an alpha of about 120";
    EXPECT_LT(ScreenGreen(mark), 125);
  }
  Click(MOUSEEVENTF_LEFTUP, 0xFF0000);  // released
  EXPECT_FALSE(frmMouseHighlight->MouseLDown());

  Click(MOUSEEVENTF_RIGHTDOWN, 0x0000FF);
  EXPECT_TRUE(frmMouseHighlight->MouseRDown());
  {
    const TScreenShot shot(HaloArea);
    EXPECT_EQ(shot.Pixel(560, 401), 0x0000FFu) << "the ring in the right-click colour";
    // Two marks now, both at their first alpha; the screen may not show the newer one on top yet.
    const uint32_t marks = shot.Pixel(500, 401);
    EXPECT_EQ(ScreenRed(marks), 0);
    EXPECT_GT(std::max(ScreenGreen(marks), ScreenBlue(marks)), 90) << "a mark at an alpha of about 120";
  }
  Click(MOUSEEVENTF_RIGHTUP, 0xFF0000);
  EXPECT_FALSE(frmMouseHighlight->MouseRDown());
}

// The follow timer rests with the pointer; the hook's next move brings the halo along, and it rests
// again where the pointer stopped.
TEST_F(HaloEndToEnd, MoveRestMoveAgainTheHaloIsWhereThePointerIs) {
  TfrmMouseHighlight& halo = *frmMouseHighlight;
  for (const POINT target : {POINT{900, 500}, POINT{600, 300}}) {
    ASSERT_TRUE(PumpMessagesUntil([&] { return halo.FollowResting(); }, 1000)) << "the timer never rests";
    MovePointerTo(target);
    ASSERT_TRUE(PointerArrives(target));
    EXPECT_TRUE(HaloAroundPointer(halo.Handle())) << "after the move";
    ASSERT_TRUE(PumpMessagesUntil([&] { return halo.FollowResting(); }, 1000));
    EXPECT_TRUE(HaloAroundPointer(halo.Handle())) << "at rest";
  }
}

// Refuses the next start of a timer at this interval, as Windows does when it has none left; every other
// timer it leaves to Windows.
class TRefusedTimerStart : public TSystemCalls {
public:
  explicit TRefusedTimerStart(UINT milliseconds) : FMilliseconds(milliseconds) { SetSystemCalls(this); }
  ~TRefusedTimerStart() override { SetSystemCalls(nullptr); }
  UINT_PTR SetTimer(HWND window, UINT_PTR id, UINT milliseconds) override {
    if (Refused || milliseconds != FMilliseconds)
      return TSystemCalls::SetTimer(window, id, milliseconds);
    Refused = true;
    return 0;
  }

  bool Refused = false;

private:
  UINT FMilliseconds;
};

// Where Windows refuses the follow timer once: at the tick that slows it down to rest, or at the wake of
// a move that speeds it up again.
struct TRefusal {
  const char* Name;
  UINT Milliseconds;
};

void PrintTo(const TRefusal& refusal, std::ostream* out) { *out << refusal.Name; }

class HaloRefusedTimer : public HaloEndToEnd, public testing::WithParamInterface<TRefusal> {};

// A refused start leaves the follow timer disabled, where a new interval does not start it: the next
// move the hook sees must start it again, or the halo stays behind until it is switched off and on.
TEST_P(HaloRefusedTimer, TheNextMoveHasTheHaloFollowAgain) {
  TfrmMouseHighlight& halo = *frmMouseHighlight;
  ASSERT_TRUE(PumpMessagesUntil([&] { return halo.FollowResting(); }, 1000)) << "the timer never rests";
  {
    TRefusedTimerStart refusal(GetParam().Milliseconds);
    MovePointerTo({800, 500});
    ASSERT_TRUE(PumpMessagesUntil([&] { return refusal.Refused; }, 1000));
  }
  ASSERT_FALSE(halo.FollowTimer().Enabled());
  for (const POINT target : {POINT{600, 300}, POINT{900, 600}, POINT{500, 400}}) {
    MovePointerTo(target);
    ASSERT_TRUE(PointerArrives(target));
    EXPECT_TRUE(HaloAroundPointer(halo.Handle())) << "after the move to " << target.x << ", " << target.y;
  }
  EXPECT_TRUE(halo.FollowTimer().Enabled()) << "the timer was not started again";
  EXPECT_TRUE(PumpMessagesUntil([&] { return halo.FollowResting(); }, 1000)) << "the timer never rests again";
}

INSTANTIATE_TEST_SUITE_P(Refused, HaloRefusedTimer,
                         testing::Values(TRefusal{"AtRest", THaloFollowPace::RestingMilliseconds},
                                         TRefusal{"AtAWake", THaloFollowPace::FastMilliseconds}),
                         [](const testing::TestParamInfo<TRefusal>& info) { return std::string(info.param.Name); });

// Another program's SetCursorPos reaches no hook (nor, under Wine, does a move over a window that is not
// Wine's): the resting halo finds the pointer by polling.
TEST_F(HaloEndToEnd, APointerMovedWithoutAHookEventIsFollowed) {
  TfrmMouseHighlight& halo = *frmMouseHighlight;
  ASSERT_TRUE(PumpMessagesUntil([&] { return halo.FollowResting(); }, 1000)) << "the timer never rests";
  UninstallMouseHook();  // so that nothing but the halo's own polling can see the move
  SetCursorPos(900, 500);
  ASSERT_TRUE(PumpMessagesUntil([&] {
    RECT rect{};
    GetWindowRect(halo.Handle(), &rect);
    return rect.left == 900 - 75 && rect.top == 500 - 75;
  }, 1000)) << "the halo stayed behind";
  EXPECT_TRUE(HaloAroundPointer(halo.Handle()));
}

// Another program opens a topmost window over part of the resting halo, away from the pointer, which
// Wine reports as no move: the next resting tick puts the halo back above it, so within the resting
// interval of 120 ms when the timer ticks on time.
TEST_F(HaloEndToEnd, ARestingHaloGetsBackAboveANewTopmostWindow) {
  TfrmMouseHighlight& halo = *frmMouseHighlight;
  ASSERT_TRUE(PumpMessagesUntil([&] { return halo.FollowResting(); }, 1000)) << "the timer never rests";
  TTimer& timer = halo.FollowTimer();
  const std::function<void()> tick = timer.OnTimer;
  int ticks = 0;
  timer.OnTimer = [&] {
    ++ticks;
    tick();
  };
  // Over the right part of the halo (425..575, 325..475), not over the pointer at (500, 400).
  const HWND cover =
      CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, L"STATIC", L"", WS_POPUP | WS_VISIBLE, 540,
                      300, 200, 200, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
  ASSERT_NE(cover, nullptr);
  const auto opened = std::chrono::steady_clock::now();
  const bool covered = IsAbove(cover, halo.Handle());
  const bool onTop = PumpMessagesUntil([&] { return IsAbove(halo.Handle(), cover); }, 5000);
  const double milliseconds =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - opened).count();
  const bool resting = halo.FollowResting();
  timer.OnTimer = tick;
  DestroyWindow(cover);
  ASSERT_TRUE(covered) << "the new window opened below the halo";
  ASSERT_TRUE(onTop) << "the halo stayed below the window for " << milliseconds << " ms";
  RecordProperty("BackOnTopMilliseconds", static_cast<int>(milliseconds));
  EXPECT_EQ(ticks, 1) << "back on top " << milliseconds << " ms after, not at the first tick";
  EXPECT_TRUE(resting) << "the halo was woken: the tick was not a resting one";
}

// A topmost window of another program elsewhere on the screen covers nothing of the halo: the halo does
// not restack itself against it at every tick.
TEST_F(HaloEndToEnd, ATopmostWindowAwayFromTheHaloIsLeftAlone) {
  TfrmMouseHighlight& halo = *frmMouseHighlight;
  ASSERT_TRUE(PumpMessagesUntil([&] { return halo.FollowResting(); }, 5000)) << "the timer never rests";
  const HWND elsewhere =
      CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, L"STATIC", L"", WS_POPUP | WS_VISIBLE, 1200,
                      100, 200, 200, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
  ASSERT_NE(elsewhere, nullptr);
  ASSERT_TRUE(IsAbove(elsewhere, halo.Handle()));
  PumpMessagesFor(3 * THaloFollowPace::RestingMilliseconds);
  const bool stillAbove = IsAbove(elsewhere, halo.Handle());
  DestroyWindow(elsewhere);
  EXPECT_TRUE(stillAbove) << "the halo put itself above a window that does not cover it";
}

}  // namespace

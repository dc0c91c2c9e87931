/*
 * Drives the keystroke overlay form by handing key and mouse events straight to its message
 * handlers, with the modifier reader stubbed to return each event's modifiers. The tests then
 * check the caps it builds, their key data, frame pacing under bursts, the hide timer, placement
 * on fake monitors, the constant alpha, window styles and the error on a missing monitor.
 * Settings, Theme and Overlay() come from TOverlayFixture, and a test changes Settings before
 * sending the events it affects. Tests that depend on time pump messages until a frame is pushed
 * or the window hides, each with a bound in milliseconds.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "core/AnimationManager.h"
#include "core/FormScreencast.h"
#include "core/OverlayPlacement.h"
#include "platform/forms/Application.h"
#include "platform/forms/Screen.h"
#include "platform/rtl/Errors.h"
#include "tests/common/PumpMessages.h"
#include "tests/common/TestMonitors.h"
#include "tests/core/OverlayFixture.h"

namespace {

// Modifier sets for events: each constant sets only the flags it names, None sets none and All
// sets all four.
constexpr TModifierState None{};
constexpr TModifierState Ctrl{.Ctrl = true};
constexpr TModifierState Alt{.Alt = true};
constexpr TModifierState Win{.Win = true};
constexpr TModifierState Shift{.Shift = true};
constexpr TModifierState CtrlShift{.Ctrl = true, .Shift = true};
constexpr TModifierState All{.Win = true, .Ctrl = true, .Alt = true, .Shift = true};

// An input event with the modifiers held at that moment.
struct TEvent {
  UINT Message;
  WORD VirtualKey;
  TModifierState Modifiers;
};
// A key event carries its virtual key; a click carries none, since its message alone names the
// button.
TEvent Down(WORD key, TModifierState modifiers = None) { return {WM_KEYDOWN, key, modifiers}; }
TEvent Click(UINT message, TModifierState modifiers = None) { return {message, 0, modifiers}; }

// The defaults give the corner box (Mode 0), separate modifier caps, every key shown and no
// clicks.
struct TSettingsChange {
  int Mode = 0;
  bool Group = false;
  bool OnlyShortcuts = false;
  bool MouseClicks = false;
};

class KeystrokeOverlay : public testing::Test, protected TOverlayFixture {
protected:
  // All four fields are written every time, so a case never inherits what the previous case set.
  void Apply(const TSettingsChange& change) {
    Settings.KeyMode = change.Mode;
    Settings.KeyGroupShortcuts = change.Group;
    Settings.KeyShowOnlyShortcuts = change.OnlyShortcuts;
    Settings.KeyShowMouseClicks = change.MouseClicks;
  }
  // The reader is installed again on every send and reads FModifiers when called, so the overlay
  // sees the modifiers of this event whenever it asks. Mouse messages go to ProcessMouseDown;
  // every other message is wrapped in a MSG whose wParam is the virtual key.
  void Send(const TEvent& event) {
    FModifiers = event.Modifiers;
    TfrmScreencast& overlay = Overlay();
    overlay.ModifierReader = [this] { return FModifiers; };
    if (IsMouseMessage(event.Message)) {
      overlay.ProcessMouseDown(event.Message);
      return;
    }
    MSG msg{};
    msg.message = event.Message;
    msg.wParam = event.VirtualKey;
    overlay.ProcessKeyUpDownMessage(msg);
  }
  // Sends a key and waits for its first frame, so that the window shows as after a real key press.
  void PressAndShow(const TEvent& event) {
    // The frame count is taken before sending, so the pump waits for a frame that this key pushed.
    const int frames = Overlay().PushedFrames();
    Send(event);
    ASSERT_TRUE(PumpUntilNextFrame(frames));
  }
  // Screen coordinates of the overlay window; an all-zero rectangle if GetWindowRect fails.
  RECT WindowRect() {
    RECT rect{};
    GetWindowRect(Overlay().Handle(), &rect);
    return rect;
  }

  TModifierState FModifiers;
};

struct TCapsCase {
  const char* Name;
  TSettingsChange Change;
  std::vector<TEvent> Events;
  std::vector<TCap> Expected;
};

// A virtual key that no layout gives a character (unassigned code).
constexpr WORD NoCharacterKey = 0x0E;

// Events are sent without pumping messages, so the caps are compared straight after the handlers
// have run.
TEST_F(KeystrokeOverlay, TurnsKeyEventsIntoCaps) {
  const TCapsCase cases[] = {
      {"corner shows only the newest key", {}, {Down('A'), Down('B')}, {{L"B"}}},
      {"bar keeps the caps side by side", {.Mode = 1}, {Down('A'), Down('B'), Down('C')}, {{L"A"}, {L"B"}, {L"C"}}},
      {"any mode but 0 is a bar, as the theme draws it", {.Mode = 2}, {Down('A'), Down('B')}, {{L"A"}, {L"B"}}},
      {"grouped chord is one cap", {.Group = true}, {Down('S', CtrlShift)}, {{L"Ctrl+Shift+S"}}},
      {"ungrouped chord is modifier caps and the key",
       {},
       {Down('S', CtrlShift)},
       {{L"Ctrl", true}, {L"Shift", true}, {L"S"}}},
      {"all four prefixes in order", {.Group = true}, {Down('X', All)}, {{L"Win+Ctrl+Alt+Shift+X"}}},
      {"all four modifier caps in order",
       {.Mode = 1},
       {Down('X', All)},
       {{L"Win", true}, {L"Ctrl", true}, {L"Alt", true}, {L"Shift", true}, {L"X"}}},
      {"modifiers alone show nothing",
       {.Mode = 1},
       {Down(VK_SHIFT, Shift), Down(VK_LCONTROL, Ctrl), Down(VK_RMENU, Alt), Down(VK_LWIN, Win),
        Down(VK_RSHIFT, Shift)},
       {}},
      {"modifiers alone show nothing when grouped",
       {.Mode = 1, .Group = true},
       {Down(VK_CONTROL, Ctrl), Down(VK_MENU, Alt), Down(VK_RWIN, Win), Down(VK_LSHIFT, Shift)},
       {}},
      {"key releases are ignored", {.Mode = 1}, {{WM_KEYUP, 'A', None}, {WM_SYSKEYUP, 'B', Alt}}, {}},
      {"system key-downs count", {.Mode = 1, .Group = true}, {{WM_SYSKEYDOWN, VK_F4, Alt}}, {{L"Alt+F4"}}},
      {"only shortcuts: plain and shifted keys show nothing",
       {.Mode = 1, .Group = true, .OnlyShortcuts = true},
       {Down('A'), Down('A', Shift)},
       {}},
      {"only shortcuts: Ctrl, Alt and Win make one",
       {.Mode = 1, .Group = true, .OnlyShortcuts = true},
       {Down('A', Ctrl), Down('A', Alt), Down('A', Win)},
       {{L"Ctrl+A"}, {L"Alt+A"}, {L"Win+A"}}},
      {"auto-repeat adds a cap each time", {.Mode = 1}, {Down('K'), Down('K'), Down('K')}, {{L"K"}, {L"K"}, {L"K"}}},
      {"clicks show when asked",
       {.Mode = 1, .MouseClicks = true},
       {Click(WM_LBUTTONDOWN), Click(WM_RBUTTONDOWN), Click(WM_MBUTTONDOWN), Click(WM_LBUTTONUP)},
       {{L"Mouse Left"}, {L"Mouse Right"}, {L"Mouse Middle"}}},
      {"grouped click carries the prefix",
       {.Group = true, .MouseClicks = true},
       {Click(WM_LBUTTONDOWN, Ctrl)},
       {{L"Ctrl+Mouse Left"}}},
      {"ungrouped click with a modifier cap",
       {.MouseClicks = true},
       {Click(WM_RBUTTONDOWN, Shift)},
       {{L"Shift", true}, {L"Mouse Right"}}},
      {"clicks show nothing unless asked", {.Mode = 1}, {Click(WM_LBUTTONDOWN), Click(WM_MBUTTONDOWN)}, {}},
      {"a key without caption shows the prefix alone", {.Group = true}, {Down(NoCharacterKey, Ctrl)}, {{L"Ctrl+"}}},
      {"a key without caption shows nothing ungrouped", {.Mode = 1}, {Down(NoCharacterKey, Ctrl)}, {}},
  };
  for (const TCapsCase& test : cases) {
    SCOPED_TRACE(test.Name);
    Apply(test.Change);
    // Every case starts with an empty, hidden overlay.
    Overlay().Close();
    for (const TEvent& event : test.Events) Send(event);
    // The whole list is compared in order, so a cap out of place fails as surely as a missing one.
    EXPECT_EQ(CapsOf(Overlay()), test.Expected);
  }
}

// Ungrouped, the Ctrl chord gives a modifier cap and then the arrow key, and the click follows as
// a third cap; each cap's Data must match its own getter.
TEST_F(KeystrokeOverlay, CapsCarryTheirKeyData) {
  Apply({.Mode = 1, .MouseClicks = true});
  Send(Down(VK_LEFT, Ctrl));
  Send(Click(WM_LBUTTONDOWN));
  const TKeyList& keys = Overlay().Keys();
  ASSERT_EQ(keys.size(), 3u);
  EXPECT_EQ(keys[0]->Data, GetModifierKeyData(TModifier::Ctrl));
  EXPECT_EQ(keys[1]->Data, GetKeyData(VK_LEFT));
  EXPECT_EQ(keys[2]->Data, GetMouseKeyData(WM_LBUTTONDOWN));
}

// On a 400-pixel monitor every Ctrl chord adds two caps, so the bar soon fills; a shrinking key
// list marks the restart. Letters cycle as 'A' + i % 26.
TEST_F(KeystrokeOverlay, FullBarStartsAgainWithTheCurrentChord) {
  const TTestMonitors monitors({TestMonitor({0, 0, 400, 300})});
  Apply({.Mode = 1});
  size_t longest = 0;
  for (int i = 0; i < 40; ++i) {
    const size_t before = Overlay().Keys().size();
    PressAndShow(Down('A' + i % 26, Ctrl));
    if (Overlay().Keys().size() < before) {
      // Restarted: only the chord that did not fit.
      EXPECT_EQ(CapsOf(Overlay()), (std::vector<TCap>{{L"Ctrl", true}, {std::wstring(1, L'A' + i % 26)}}))
          << "after " << before << " caps";
      // More than two caps means at least one whole chord stood in the bar before it began anew.
      EXPECT_GT(longest, 2u);
      return;
    }
    longest = Overlay().Keys().size();
  }
  FAIL() << "the bar never overflowed a 400-pixel monitor";
}

// Keys that come faster than the display shows frames (a paste, a macro) are drawn together, but the bar
// ends as it would have drawn them one by one: the same chords, begun anew at the same keys. The burst
// comes at one moment of the overlay's clock, however long this machine takes to send it.
TEST_F(KeystrokeOverlay, ABurstOfKeysEndsAsKeysDrawnOneByOne) {
  // The first phase records the reference: every third key is a Ctrl chord, and the loop stops at
  // 200 keys or once the bar has restarted and again holds four caps.
  const TTestMonitors monitors({TestMonitor({0, 0, 400, 300})});
  Apply({.Mode = 1});
  // One by one, each drawn at once as after a quiet moment, until the bar has begun anew and holds a
  // few chords again.
  std::vector<TEvent> burst;
  bool begunAnew = false;
  while (burst.size() < 200 && !(begunAnew && Overlay().Keys().size() >= 4)) {
    const int i = static_cast<int>(burst.size());
    burst.push_back(Down(static_cast<WORD>('A' + i % 26), i % 3 == 0 ? Ctrl : None));
    const size_t before = Overlay().Keys().size();
    // Resetting the pace lets this key draw at once instead of waiting for the next frame slot.
    Overlay().FramePace().Reset();
    Send(burst.back());
    begunAnew = begunAnew || Overlay().Keys().size() < before;
  }
  ASSERT_TRUE(begunAnew);
  const std::vector<TCap> oneByOne = CapsOf(Overlay());
  Overlay().Close();

  // The overlay's clock is frozen, so every key of the burst arrives at the same instant whatever
  // the real Sleep below takes.
  uint64_t now = 1000000;
  Overlay().FramePaceClock = [&now] { return now; };
  const int frames = Overlay().PushedFrames();
  Send(burst.front());
  Sleep(2 * TOverlayFramePace::FrameMilliseconds);  // a busy machine's pause between two keys
  for (size_t i = 1; i < burst.size(); ++i) Send(burst[i]);
  // The first key pushes a frame at once; the rest only leave a frame pending.
  EXPECT_EQ(Overlay().PushedFrames(), frames + 1) << "only the first key is drawn at once";
  now += TOverlayFramePace::FrameMilliseconds;  // the burst pauses
  // With the clock one frame further on, the pending frame is pushed and draws every key sent
  // since.
  ASSERT_TRUE(PumpUntilNextFrame(frames + 1));
  EXPECT_FALSE(Overlay().FramePace().Pending());
  EXPECT_EQ(CapsOf(Overlay()), oneByOne);
}

// The hide timer fires after 300 ms; the pump gives it up to 3000 ms.
TEST_F(KeystrokeOverlay, HidesAndForgetsItsCapsAfterTheTimeout) {
  Settings.KeyHideTimeout = 300;
  Apply({.Mode = 1});
  PressAndShow(Down('A'));
  PressAndShow(Down('B'));
  EXPECT_TRUE(Overlay().Visible());
  EXPECT_TRUE(PumpMessagesUntil([&] { return !Overlay().Visible(); }, 3000));
  EXPECT_TRUE(Overlay().Keys().empty());
  // The next key starts a new bar.
  PressAndShow(Down('C'));
  EXPECT_EQ(CapsOf(Overlay()), std::vector<TCap>{{L"C"}});
  EXPECT_TRUE(Overlay().Visible());
}

TEST_F(KeystrokeOverlay, ShortHideTimeoutIsNotUndoneByTheAnimation) {
  // The hide comes before the animation's last frame; the frames left must not show the window again.
  Settings.KeyHideTimeout = 1;
  Settings.KeyAnimation = 4;
  Send(Down('A'));
  // Waits until the animation timer has stopped, so every animation frame has played before
  // visibility is checked.
  EXPECT_TRUE(PumpMessagesUntil([&] { return !Overlay().AnimationManager().TimerRunning(); }, 2000));
  EXPECT_FALSE(Overlay().Visible());
  EXPECT_TRUE(Overlay().Keys().empty());
}

// Timeout starts from KeyHideTimeout, and SetTimeout sets the hide timer's interval.
TEST_F(KeystrokeOverlay, TimeoutIsTheHideTimersInterval) {
  Settings.KeyHideTimeout = 700;
  EXPECT_EQ(Overlay().Timeout(), 700u);
  Overlay().SetTimeout(900);
  EXPECT_EQ(Overlay().HideTimer().Interval(), 900u);
}

// Sleep pumps no messages, so the timer message that fell due waits in the queue until SetTimeout
// runs.
TEST_F(KeystrokeOverlay, NewTimeoutStartsTheHideCountAfresh) {
  Settings.KeyHideTimeout = 500;
  PressAndShow(Down('A'));
  Sleep(600);  // the old count's hide falls due, but is not dispatched
  Overlay().SetTimeout(1000);
  // Without the restart the old count would hide it at the first message.
  PumpMessagesFor(300);
  EXPECT_TRUE(Overlay().Visible());
  // The new 1000 ms count still hides it within the 3000 ms bound.
  EXPECT_TRUE(PumpMessagesUntil([&] { return !Overlay().Visible(); }, 3000));
}

// Setting the interval it already has must not restart the timer, so the hide already due is
// dispatched within 400 ms.
TEST_F(KeystrokeOverlay, SameTimeoutKeepsTheHideCount) {
  Settings.KeyHideTimeout = 500;
  PressAndShow(Down('A'));
  Sleep(600);  // the count's hide falls due, but is not dispatched
  Overlay().SetTimeout(500);
  // Hidden at once by the first count; a restart would drop its due hide and keep it up 500 ms more.
  EXPECT_TRUE(PumpMessagesUntil([&] { return !Overlay().Visible(); }, 400));
}

// On one axis of the work area: 0 and 300 put the window on the edges, 150 in the middle, and values
// near 300 close to the far edge.
void ExpectOnAxis(int position, long freeBefore, long freeAfter) {
  // For example, 298 of 300 leaves the window less than 20 pixels from the far edge, and 150
  // leaves at most one pixel of difference between the two gaps.
  if (position == 0)
    EXPECT_EQ(freeBefore, 0);
  else if (position == 300)
    EXPECT_EQ(freeAfter, 0);
  else if (position == 150)
    EXPECT_LE(std::abs(freeBefore - freeAfter), 1);
  else
    EXPECT_LT(freeAfter, 20);
}

// The second monitor is 1280 x 1024 at x 1920 with a work area inset on every side, and KeyMonitor
// 1 selects it. Each case presses a key again so the window is placed anew for the new position.
TEST_F(KeystrokeOverlay, CornerBoxSitsInTheWorkAreaOfItsMonitor) {
  const RECT workArea{1920 + 10, 40, 1920 + 1280, 984};
  const TTestMonitors monitors({TestMonitor({0, 0, 1920, 1080}), {{1920, 0, 3200, 1024}, workArea, 96}});
  Settings.KeyMonitor = 1;
  const struct { int Horiz, Vert; } cases[] = {{0, 0}, {300, 300}, {150, 150}, {0, 300}, {298, 297}};
  for (const auto& test : cases) {
    SCOPED_TRACE(testing::Message() << "KeyPosHoriz " << test.Horiz << ", KeyPosVert " << test.Vert);
    Settings.KeyPosHoriz = test.Horiz;
    Settings.KeyPosVert = test.Vert;
    PressAndShow(Down('W'));
    const RECT rect = WindowRect();
    EXPECT_GT(rect.right - rect.left, 0);
    EXPECT_GE(rect.left, workArea.left);
    EXPECT_LE(rect.right, workArea.right);
    EXPECT_GE(rect.top, workArea.top);
    EXPECT_LE(rect.bottom, workArea.bottom);
    const long freeLeft = rect.left - workArea.left, freeRight = workArea.right - rect.right;
    const long freeTop = rect.top - workArea.top, freeBottom = workArea.bottom - rect.bottom;
    ExpectOnAxis(test.Horiz, freeLeft, freeRight);
    ExpectOnAxis(test.Vert, freeTop, freeBottom);
  }
}

// The work area here is 1220 pixels wide, yet the bar takes the monitor's 1280; KeyPosVert 300
// puts its bottom on the work area's bottom, and its height is KeySize.
TEST_F(KeystrokeOverlay, BarSpansItsMonitorAtTheWorkAreasLeft) {
  const RECT workArea{1920 + 60, 0, 3200, 984};
  const TTestMonitors monitors({TestMonitor({0, 0, 1920, 1080}), {{1920, 0, 3200, 1024}, workArea, 96}});
  Apply({.Mode = 1});
  Settings.KeyMonitor = 1;
  Settings.KeyPosHoriz = 150;
  Settings.KeyPosVert = 300;
  PressAndShow(Down('B'));
  const RECT rect = WindowRect();
  EXPECT_EQ(rect.left, workArea.left);
  EXPECT_EQ(rect.right - rect.left, 1280);  // the monitor's width, not the work area's
  EXPECT_EQ(rect.bottom, workArea.bottom);
  EXPECT_EQ(rect.bottom - rect.top, Settings.KeySize);
}

// The cases fit truncation after scaling: 50 % gives 127.5 -> 127 and 1 % gives 2.55 -> 2. Values
// past either end clamp, and INT_MAX and INT_MIN must not overflow on the way.
TEST(KeyConstantAlpha, ScalesPercentAndClampsToAByte) {
  const struct {
    int KeyAlpha;
    int Expected;
  } cases[] = {{0, 0}, {50, 127}, {100, 255}, {1, 2}, {-10, 0}, {101, 255}, {1000, 255}, {INT_MAX, 255}, {INT_MIN, 0}};
  for (const auto& test : cases) EXPECT_EQ(KeyConstantAlpha(test.KeyAlpha), test.Expected) << test.KeyAlpha;
}

// PushedAlpha is the constant alpha of the last frame pushed, so each key shows the current
// KeyAlpha clamped as above.
TEST_F(KeystrokeOverlay, PushesFramesAtTheConstantAlphaOfKeyAlpha) {
  for (const auto& [keyAlpha, expected] : {std::pair{50, 127}, {100, 255}, {300, 255}, {-5, 0}}) {
    Settings.KeyAlpha = keyAlpha;
    PressAndShow(Down('A'));
    EXPECT_EQ(Overlay().PushedAlpha(), expected) << "KeyAlpha " << keyAlpha;
  }
}

// The foreground window is noted before the key, so showing the overlay must leave the focus where
// it was.
TEST_F(KeystrokeOverlay, IsClickThroughAndNeverActivated) {
  HWND before = GetForegroundWindow();
  PressAndShow(Down('A'));
  const HWND window = Overlay().Handle();
  const auto exStyle = GetWindowLongPtrW(window, GWL_EXSTYLE);
  for (const auto& [bit, name] : {std::pair<LONG_PTR, const char*>{WS_EX_LAYERED, "layered"},
                                  {WS_EX_TRANSPARENT, "click-through"},
                                  {WS_EX_NOACTIVATE, "no-activate"},
                                  {WS_EX_TOPMOST, "topmost"},
                                  {WS_EX_TOOLWINDOW, "tool window"}})
    EXPECT_TRUE(exStyle & bit) << name;
  EXPECT_TRUE(GetWindowLongPtrW(window, GWL_STYLE) & WS_DISABLED);
  EXPECT_FALSE(GetWindowLongPtrW(window, GWL_STYLE) & WS_CAPTION);
  // The overlay is owned by the application's window.
  EXPECT_EQ(GetWindow(window, GW_OWNER), Application.Handle());
  EXPECT_TRUE(IsWindowVisible(window));
  EXPECT_NE(GetForegroundWindow(), window);
  EXPECT_EQ(GetForegroundWindow(), before);
  EXPECT_NE(GetActiveWindow(), window);
}

// KeyMonitor 7 names no monitor: Send throws EError, the bar keeps only A and no frame is pushed.
// After the setting is restored, the next key is appended to the kept bar.
TEST_F(KeystrokeOverlay, MissingMonitorDropsTheKeyAndKeepsTheBar) {
  Apply({.Mode = 1});
  PressAndShow(Down('A'));
  const int frames = Overlay().PushedFrames();
  Settings.KeyMonitor = 7;
  EXPECT_THROW(Send(Down('B', Ctrl)), EError);
  EXPECT_EQ(CapsOf(Overlay()), std::vector<TCap>{{L"A"}});
  Settings.KeyMonitor = 0;
  EXPECT_TRUE(PumpMessagesUntil([&] { return !Overlay().AnimationManager().TimerRunning(); }, 2000));
  EXPECT_EQ(Overlay().PushedFrames(), frames);
  PressAndShow(Down('C'));
  EXPECT_EQ(CapsOf(Overlay()), (std::vector<TCap>{{L"A"}, {L"C"}}));
}

// The overlay is built directly from the fixture's Settings and Theme and stored in the global,
// and Free must set that global back to null.
TEST_F(KeystrokeOverlay, FreeingClearsTheGlobal) {
  TfrmScreencast* overlay = new TfrmScreencast(Settings, Theme);
  frmScreencast = overlay;
  overlay->Free();
  EXPECT_EQ(frmScreencast, nullptr);
}

}  // namespace

#include <gtest/gtest.h>

#include <exception>
#include <string>
#include <vector>

#include "core/CurTheme.h"
#include "core/FormScreencast.h"
#include "core/InputQueue.h"
#include "core/KeyboardHook.h"
#include "core/MouseHighlight.h"
#include "core/MouseHook.h"
#include "platform/forms/Application.h"
#include "platform/rtl/Errors.h"
#include "platform/win/KeyboardCapture.h"
#include "tests/common/PumpMessages.h"
#include "tests/core/OverlayFixture.h"

namespace {

LRESULT CallKeyboardHook(WPARAM message, DWORD virtualKey, int code = HC_ACTION) {
  KBDLLHOOKSTRUCT event{};
  event.vkCode = virtualKey;
  return KeyboardHookProc(code, message, reinterpret_cast<LPARAM>(&event));
}

LRESULT CallMouseHook(WPARAM message, int code = HC_ACTION) {
  MSLLHOOKSTRUCT event{};
  return MouseHookProc(code, message, reinterpret_cast<LPARAM>(&event));
}

// What the message loop does right after the hooks returned.
void HandleRecordedInput() { TInputQueue::Share()->HandleWaiting(); }

// The hook procedures called as the system calls them, installed as the program has them, with the
// windows they forward to.
class HookProcedures : public testing::Test, protected TOverlayFixture {
protected:
  void SetUp() override {
    Settings.KeyMode = 1;
    Settings.KeyShowMouseClicks = true;
    Application.OnException = [this](std::exception_ptr) { ++FExceptions; };
    InstallKeyboardHook();
    InstallMouseHook();
  }
  void TearDown() override {
    UninstallKeyboardHook();
    UninstallMouseHook();
    Application.OnException = nullptr;
    if (FHalo)
      FreeAndNil(frmMouseHighlight);
  }
  // The halo as the mouse hook sees it; not switched on, so its button state changes draw nothing.
  TfrmMouseHighlight& Halo() {
    if (!FHalo) {
      FHalo = new TfrmMouseHighlight(Settings, FCurTheme);
      frmMouseHighlight = FHalo;
    }
    return *FHalo;
  }

  TCurTheme FCurTheme{Settings};
  TfrmMouseHighlight* FHalo = nullptr;
  int FExceptions = 0;
};

TEST_F(HookProcedures, OnlyPassEventsOnWithoutWindows) {
  ASSERT_EQ(frmScreencast, nullptr);
  ASSERT_EQ(frmMouseHighlight, nullptr);
  EXPECT_EQ(CallKeyboardHook(WM_KEYDOWN, 'A'), 0);
  for (WPARAM message : {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_RBUTTONDOWN, WM_MBUTTONDOWN, WM_MOUSEMOVE})
    EXPECT_EQ(CallMouseHook(message), 0);
  EXPECT_EQ(FExceptions, 0);
}

TEST_F(HookProcedures, KeyboardEventsReachTheOverlay) {
  Overlay().ModifierReader = [] { return TModifierState{}; };
  CallKeyboardHook(WM_KEYDOWN, 'A');
  CallKeyboardHook(WM_KEYUP, 'A');  // ignored by the overlay
  CallKeyboardHook(WM_SYSKEYDOWN, 'B');
  CallKeyboardHook(WM_KEYDOWN, 'C', -1);  // not the hook's to handle
  HandleRecordedInput();
  EXPECT_EQ(CapsOf(Overlay()), (std::vector<TCap>{{L"A"}, {L"B"}}));
}

// A shortcut being recorded is typed for the shortcut dialog, not shown, whichever hook came first.
TEST_F(HookProcedures, KeysOfARecordedShortcutAreNotShown) {
  Overlay().ModifierReader = [] { return TModifierState{}; };
  SetKeyboardCaptured(true);
  CallKeyboardHook(WM_KEYDOWN, 'A');
  SetKeyboardCaptured(false);
  CallKeyboardHook(WM_KEYDOWN, 'B');
  HandleRecordedInput();
  EXPECT_EQ(CapsOf(Overlay()), (std::vector<TCap>{{L"B"}}));
}

TEST_F(HookProcedures, ButtonsReachHaloAndOverlayAsEachTakesThem) {
  Overlay().ModifierReader = [] { return TModifierState{}; };
  TfrmMouseHighlight& halo = Halo();
  const auto callMouseHook = [](WPARAM message) {
    CallMouseHook(message);
    HandleRecordedInput();
  };
  callMouseHook(WM_RBUTTONDOWN);
  EXPECT_TRUE(halo.MouseRDown());
  callMouseHook(WM_RBUTTONUP);
  EXPECT_FALSE(halo.MouseRDown());
  callMouseHook(WM_LBUTTONDOWN);
  EXPECT_TRUE(halo.MouseLDown());
  callMouseHook(WM_LBUTTONUP);
  EXPECT_FALSE(halo.MouseLDown());
  // The middle button only reaches the overlay; moves and the wheel reach nobody.
  callMouseHook(WM_MBUTTONDOWN);
  callMouseHook(WM_MBUTTONUP);
  callMouseHook(WM_MOUSEMOVE);
  callMouseHook(WM_MOUSEWHEEL);
  EXPECT_FALSE(halo.MouseLDown());
  EXPECT_FALSE(halo.MouseRDown());
  EXPECT_EQ(CapsOf(Overlay()), (std::vector<TCap>{{L"Mouse Right"}, {L"Mouse Left"}, {L"Mouse Middle"}}));
}

TEST_F(HookProcedures, RightClickWithOnlyTheHaloMakesNoCap) {
  TfrmMouseHighlight& halo = Halo();
  CallMouseHook(WM_RBUTTONDOWN);
  HandleRecordedInput();
  EXPECT_TRUE(halo.MouseRDown());
  CallMouseHook(WM_RBUTTONUP);
  HandleRecordedInput();
  EXPECT_FALSE(halo.MouseRDown());
  EXPECT_EQ(frmScreencast, nullptr);
}

TEST_F(HookProcedures, ErrorWhileAKeyIsHandledStaysInside) {
  Overlay().ModifierReader = [] { return TModifierState{}; };
  CallKeyboardHook(WM_KEYDOWN, 'A');
  HandleRecordedInput();
  Settings.KeyMonitor = 9;  // no such monitor
  EXPECT_NO_THROW(CallKeyboardHook(WM_KEYDOWN, 'B'));
  EXPECT_NO_THROW(CallMouseHook(WM_LBUTTONDOWN));
  EXPECT_NO_THROW(HandleRecordedInput());
  EXPECT_EQ(FExceptions, 2);
  EXPECT_EQ(CapsOf(Overlay()), std::vector<TCap>{{L"A"}});
  // The program goes on: the next key with a good monitor shows.
  Settings.KeyMonitor = 0;
  CallKeyboardHook(WM_KEYDOWN, 'C');
  HandleRecordedInput();
  EXPECT_EQ(CapsOf(Overlay()), (std::vector<TCap>{{L"A"}, {L"C"}}));
}

// The hooks hold the user's input only to record it: nothing is drawn before the message loop runs,
// which then shows keys and clicks in the order they came.
TEST_F(HookProcedures, HooksOnlyRecordAndTheLoopShowsInOrder) {
  Overlay().ModifierReader = [] { return TModifierState{}; };
  TfrmMouseHighlight& halo = Halo();
  CallKeyboardHook(WM_KEYDOWN, 'A');
  CallMouseHook(WM_LBUTTONDOWN);
  CallKeyboardHook(WM_KEYDOWN, 'B');
  EXPECT_TRUE(CapsOf(Overlay()).empty());
  EXPECT_EQ(Overlay().PushedFrames(), 0);
  EXPECT_FALSE(halo.MouseLDown());
  ASSERT_TRUE(PumpMessagesUntil([&] { return CapsOf(Overlay()).size() == 3; }, 1000));
  EXPECT_EQ(CapsOf(Overlay()), (std::vector<TCap>{{L"A"}, {L"Mouse Left"}, {L"B"}}));
  EXPECT_TRUE(halo.MouseLDown());
}

// By the time the loop runs the user may have let go of the modifiers: a cap shows those held when
// the key or button went down.
TEST_F(HookProcedures, CapsShowTheModifiersHeldWhenTheEventCame) {
  Settings.KeyGroupShortcuts = true;
  TModifierState held;
  held.Ctrl = true;
  Overlay().ModifierReader = [&held] { return held; };
  CallKeyboardHook(WM_KEYDOWN, 'S');
  held = {};
  held.Shift = true;
  CallMouseHook(WM_LBUTTONDOWN);
  held = {};
  HandleRecordedInput();
  EXPECT_EQ(CapsOf(Overlay()), (std::vector<TCap>{{L"Ctrl+S"}, {L"Shift+Mouse Left"}}));
}

// Keys waiting when the keystroke highlight goes off were for the overlay that goes with it; the clicks
// waiting still reach the halo. When the program ends, both hooks go and nothing waiting is handled.
TEST_F(HookProcedures, WaitingEventsGoWithTheirHook) {
  Overlay().ModifierReader = [] { return TModifierState{}; };
  TfrmMouseHighlight& halo = Halo();
  CallKeyboardHook(WM_KEYDOWN, 'A');
  CallMouseHook(WM_RBUTTONDOWN);
  UninstallKeyboardHook();
  HandleRecordedInput();
  EXPECT_EQ(CapsOf(Overlay()), std::vector<TCap>{{L"Mouse Right"}});
  EXPECT_TRUE(halo.MouseRDown());

  InstallKeyboardHook();
  CallKeyboardHook(WM_KEYDOWN, 'B');
  CallMouseHook(WM_RBUTTONUP);
  UninstallKeyboardHook();
  UninstallMouseHook();
  PumpMessagesFor(30);
  EXPECT_EQ(CapsOf(Overlay()), std::vector<TCap>{{L"Mouse Right"}});
  EXPECT_TRUE(halo.MouseRDown());
  EXPECT_EQ(FExceptions, 0);
}

TEST(InputHooks, KeyboardHookStateFollowsInstallAndRemove) {
  EXPECT_FALSE(IsKeyboardHookInstalled());
  InstallKeyboardHook();
  EXPECT_TRUE(IsKeyboardHookInstalled());
  UninstallKeyboardHook();
  EXPECT_FALSE(IsKeyboardHookInstalled());
  UninstallKeyboardHook();  // removing twice is harmless
  EXPECT_FALSE(IsKeyboardHookInstalled());
}

TEST(InputHooks, MouseHookInstallsAndRemoves) {
  EXPECT_FALSE(MouseHookHandle);
  InstallMouseHook();
  EXPECT_TRUE(MouseHookHandle);
  UninstallMouseHook();
  EXPECT_FALSE(MouseHookHandle);
}

}  // namespace

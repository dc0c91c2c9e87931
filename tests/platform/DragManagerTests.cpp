// Dragging a control onto others inside the program, with input injected by SendInput.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/forms/CustomControl.h"
#include "platform/forms/DragManager.h"
#include "platform/forms/Form.h"
#include "platform/forms/MouseRouter.h"
#include "tests/common/InjectedInput.h"
#include "tests/common/PumpMessages.h"

namespace {

using TLog = std::vector<std::wstring>;

// Starts a drag of itself when pressed.
class TDragSource : public TCustomControl {
public:
  using TCustomControl::TCustomControl;
  // Passed unchanged to BeginDrag on each press. The threshold test sets Immediate to false and
  // Threshold to 8, so the drag waits for the pointer to move.
  bool Immediate = true;
  int Threshold = -1;
  // DragCanceled writes through this pointer, so it must be set before any drag can be cancelled.
  TLog* Log = nullptr;

protected:
  void MouseDown(TMouseButton, TShiftState, int, int) override { BeginDrag(Immediate, Threshold); }
  void DragCanceled() override { Log->push_back(L"canceled"); }
};

// Each test gets a borderless 400x200 form at screen (200,200). It holds the source at client
// (10,10), an accepting target at x 150..230 and a refusing one at x 280..360. Each target writes
// its drag events into Log as text.
class DragManagerTest : public testing::Test {
protected:
  void SetUp() override {
    Form = new TForm(nullptr);
    Form->SetBorderStyle(bsNone);
    Form->SetBounds(200, 200, 400, 200);
    Source = new TDragSource(Form);
    Source->Log = &Log;
    Source->SetBounds(10, 10, 80, 80);
    Source->SetParent(Form);
    Source->OnStartDrag = [this](TComponent*) { Log.push_back(L"start"); };
    Source->OnEndDrag = [this](TComponent*, TComponent* target, int, int) {
      Log.push_back(L"end " + (target ? static_cast<TControl*>(target)->Name() : std::wstring(L"nothing")));
    };
    Taker = Target(L"taker", {150, 10, 230, 90}, true);
    Refuser = Target(L"refuser", {280, 10, 360, 90}, false);
    Form->Show();
    // Injected input goes to the foreground window, so setup waits up to 2000 ms for the form to
    // become foreground before any test presses.
    SetForegroundWindow(Form->Handle());
    PumpMessagesUntil([&] { return GetForegroundWindow() == Form->Handle(); }, 2000);
    PumpMessagesUntilIdle();
  }
  void TearDown() override {
    // Releasing the button first ends any drag that a failed assertion left running, before the
    // form and its controls are freed.
    MouseButton(MOUSEEVENTF_LEFTUP);
    PumpMessagesUntilIdle();
    Form->Free();
    // (50,50) lies outside the next test's form, which starts at (200,200).
    MoveMouseTo({50, 50});
    PumpMessagesUntilIdle();
  }
  TCustomControl* Target(const std::wstring& name, RECT bounds, bool accepts) {
    auto* target = new TCustomControl(Form);
    target->SetName(name);
    target->SetBoundsRect(bounds);
    target->SetParent(Form);
    // The entry is the target's name plus enter, leave or move, picked by indexing the array with
    // the TDragState value. An entry equal to the last one is skipped, so a run of moves over one
    // target logs a single "move".
    target->OnDragOver = [this, name, accepts](TComponent*, TComponent*, int, int, TDragState state, bool& accept) {
      static const wchar_t* const names[] = {L"enter", L"leave", L"move"};
      if (Log.empty() || Log.back() != name + L" " + names[state])
        Log.push_back(name + L" " + names[state]);
      accept = accepts;
    };
    target->OnDragDrop = [this, name](TComponent*, TComponent*, int, int) { Log.push_back(name + L" drop"); };
    return target;
  }
  // The default point (20,20) falls inside any of the 80x80 controls here.
  POINT At(TControl* control, int x = 20, int y = 20) { return control->ClientToScreen({x, y}); }
  // Pumps for up to 2000 ms until the entry appears anywhere in the log. It returns false on
  // timeout, which the ASSERTs turn into a failure.
  bool WaitFor(const std::wstring& entry) {
    return PumpMessagesUntil([&] { return std::find(Log.begin(), Log.end(), entry) != Log.end(); }, 2000);
  }
  void Press() {
    // The pointer is moved and messages are pumped before the press, so the down event reaches the
    // source at this point.
    MoveMouseTo(At(Source));
    PumpMessagesUntilIdle();
    MouseButton(MOUSEEVENTF_LEFTDOWN);
  }
  // The same target asked only once per state in a row keeps the log short.
  static TLog Without(TLog log, const std::wstring& entry) {
    // Every copy of the entry is removed. Whether a "move" is logged while crossing a control
    // depends on how many move events arrive.
    log.erase(std::remove(log.begin(), log.end(), entry), log.end());
    return log;
  }

  TForm* Form = nullptr;
  TDragSource* Source = nullptr;
  TCustomControl* Taker = nullptr;
  TCustomControl* Refuser = nullptr;
  TLog Log;
};

}  // namespace

TEST_F(DragManagerTest, ADropGoesToTheControlThatAcceptedAndEndsTheDragOnIt) {
  Press();
  ASSERT_TRUE(WaitFor(L"start"));
  MoveMouseTo(At(Refuser));
  ASSERT_TRUE(WaitFor(L"refuser enter"));
  MoveMouseTo(At(Taker));
  ASSERT_TRUE(WaitFor(L"taker enter"));
  MoveMouseTo(At(Taker, 30, 30));
  ASSERT_TRUE(WaitFor(L"taker move"));
  MouseButton(MOUSEEVENTF_LEFTUP);
  ASSERT_TRUE(WaitFor(L"end taker"));
  EXPECT_EQ(Without(Log, L"refuser move"), (TLog{L"start", L"refuser enter", L"refuser leave", L"taker enter",
                                                 L"taker move", L"taker drop", L"end taker"}));
  // After the drop the manager is no longer active, and no control keeps the mouse captured.
  EXPECT_FALSE(DragManager.Active());
  EXPECT_EQ(MouseRouter.CaptureControl(), nullptr);
}

TEST_F(DragManagerTest, AReleaseOverARefusingControlDropsNothing) {
  Press();
  MoveMouseTo(At(Refuser));
  ASSERT_TRUE(WaitFor(L"refuser enter"));
  MouseButton(MOUSEEVENTF_LEFTUP);
  // A release over a refusing control ends the drag with no target. It is neither a drop nor a
  // cancel.
  ASSERT_TRUE(WaitFor(L"end nothing"));
  EXPECT_EQ(std::count(Log.begin(), Log.end(), L"refuser drop"), 0);
  EXPECT_EQ(std::count(Log.begin(), Log.end(), L"canceled"), 0);
}

TEST_F(DragManagerTest, EscCancelsTheDrag) {
  // The source takes the focus so that the injected Escape key reaches it during the drag.
  Source->SetTabStop(true);
  Source->SetFocus();
  Press();
  MoveMouseTo(At(Taker));
  ASSERT_TRUE(WaitFor(L"taker enter"));
  TapKeys({VK_ESCAPE});
  ASSERT_TRUE(WaitFor(L"end nothing"));
  EXPECT_EQ(Without(Without(Log, L"taker move"), L"start"),
            (TLog{L"taker enter", L"taker leave", L"canceled", L"end nothing"}));
  // The button is still down after Escape. Releasing it must not drop onto the taker the pointer
  // is still over.
  MouseButton(MOUSEEVENTF_LEFTUP);
  PumpMessagesUntilIdle();
  EXPECT_EQ(std::count(Log.begin(), Log.end(), L"taker drop"), 0);
}

TEST_F(DragManagerTest, ADragWithAThresholdStartsOnlyOnceThePointerMovedFarEnough) {
  Source->Immediate = false;
  Source->Threshold = 8;
  Press();
  PumpMessagesUntilIdle();
  // 6 pixels right of the press at (20,20), below the threshold of 8. The next move to x 29 is 9
  // pixels away, past it.
  MoveMouseTo(At(Source, 26, 20));
  PumpMessagesUntilIdle();
  EXPECT_FALSE(DragManager.Dragging()) << "6 pixels";
  MoveMouseTo(At(Source, 29, 20));
  ASSERT_TRUE(WaitFor(L"start"));
  MouseButton(MOUSEEVENTF_LEFTUP);
  ASSERT_TRUE(WaitFor(L"end nothing"));
  // Released before the threshold: no drag at all.
  Log.clear();
  Press();
  PumpMessagesUntilIdle();
  MouseButton(MOUSEEVENTF_LEFTUP);
  PumpMessagesUntilIdle();
  EXPECT_TRUE(Log.empty());
  EXPECT_FALSE(DragManager.Active());
}

// The control tree on real windows under the virtual display, with input injected by SendInput.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/forms/Application.h"
#include "platform/forms/Bitmap.h"
#include "platform/forms/CustomControl.h"
#include "platform/forms/Form.h"
#include "platform/forms/GraphicControl.h"
#include "platform/forms/MouseRouter.h"
#include "platform/forms/PaintBox.h"
#include "tests/common/InjectedInput.h"
#include "tests/common/PumpMessages.h"

namespace {

using TLog = std::vector<std::wstring>;

// Writes what reaches a control into a shared log, as "name event".
template <class TBase>
class TLogged : public TBase {
public:
  // Enter and leave arrive through the OnMouseEnter and OnMouseLeave events, while presses,
  // clicks, the wheel and painting arrive through overridden virtual methods, so both paths feed
  // the same log.
  TLogged(TComponent* owner, TLog& log, std::wstring name) : TBase(owner), FLog(log) {
    this->SetName(std::move(name));
    this->OnMouseEnter = [this](TComponent*) { Write(L"enter"); };
    this->OnMouseLeave = [this](TComponent*) { Write(L"leave"); };
  }
  // While false, DoMouseWheel answers unhandled, which lets the wheel go on to the parent, as the
  // wheel test expects.
  bool HandlesWheel = false;
  // This value is read as BGR: 0x0000FF shows as red in a bitmap pixel, as the PaintTo test
  // checks.
  TColor Fill = 0x0000FF;

protected:
  void Write(const std::wstring& event) { FLog.push_back(this->Name() + L" " + event); }
  void MouseDown(TMouseButton button, TShiftState shift, int, int) override {
    // Right presses and double-click presses (ssDouble in the shift state) get suffixes so that
    // tests can tell them apart.
    Write(std::wstring(L"down") + (button == mbRight ? L" right" : L"") + ((shift & ssDouble) ? L" double" : L""));
  }
  void MouseUp(TMouseButton, TShiftState, int, int) override { Write(L"up"); }
  void Click() override { Write(L"click"); }
  void DblClick() override { Write(L"dblclick"); }
  bool DoMouseWheel(TShiftState, int delta, POINT) override {
    if (HandlesWheel)
      Write(L"wheel " + std::to_wstring(delta));
    return HandlesWheel;
  }
  void Paint() override {
    // Paints beyond its own rectangle: the clip must keep that off the neighbours.
    this->Canvas().Brush.Color = Fill;
    this->Canvas().FillRect({-50, -50, 1000, 1000});
  }

private:
  TLog& FLog;
};

class TLoggedWindow : public TLogged<TCustomControl> {
public:
  using TLogged::TLogged;
  // Any nonzero value, such as DLGC_WANTTAB, makes the control keep Tab, and only then is "key
  // tab" logged.
  WORD ClaimedKeys = 0;  // a WM_GETDLGCODE answer

protected:
  void DoEnter() override { Write(L"DoEnter"); }
  void DoExit() override { Write(L"DoExit"); }
  void KeyDown(WORD& key, TShiftState) override {
    if (key == VK_TAB && ClaimedKeys)
      Write(L"key tab");
  }
  void KeyPress(wchar_t& key) override {
    if (key == L'\t')
      Write(L"char tab");
  }
  // WM_GETDLGCODE is answered here, before the base window procedure sees it. Every other message
  // goes on to the base.
  LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_GETDLGCODE)
      return ClaimedKeys;
    return TLogged::WndProc(message, wParam, lParam);
  }
};
using TLoggedGraphic = TLogged<TGraphicControl>;

class ControlTree : public testing::Test {
protected:
  // Without a border, the form's client area starts at its screen position 200,200. The pointer is
  // parked at 50,50, outside the form, so nothing is entered before a test moves the pointer.
  void SetUp() override {
    Form = new TForm(nullptr);
    Form->SetName(L"form");
    Form->SetBorderStyle(bsNone);
    Form->SetBounds(200, 200, 400, 300);
    Form->SetColor(0x00F3F3F3);
    Form->OnMouseEnter = [this](TComponent*) { Log.push_back(L"form enter"); };
    Form->OnMouseDown = [this](TComponent*, TMouseButton, TShiftState, int, int) { Log.push_back(L"form down"); };
    MoveMouseTo({50, 50});
  }
  // Form is null when a test has freed it itself. The pointer is parked again and messages are
  // pumped so that no leftover input reaches the next test.
  void TearDown() override {
    if (Form)
      Form->Free();
    MoveMouseTo({50, 50});
    PumpMessagesUntilIdle();
  }
  // Waits up to 2000 ms for the form to become the foreground window so injected keys reach it. It
  // then clears the log so that messages from showing the form are not counted.
  void ShowForm() {
    Form->Show();
    SetForegroundWindow(Form->Handle());
    PumpMessagesUntil([&] { return GetForegroundWindow() == Form->Handle(); }, 2000);
    PumpMessagesUntilIdle();
    Log.clear();
  }
  // The screen point of a control's client point.
  POINT At(TControl* control, int x, int y) { return control->ClientToScreen({x, y}); }
  // Returns false when the timeout passes without the entry, which the tests assert on.
  bool WaitForLog(const std::wstring& entry, unsigned timeout = 1000) {
    return PumpMessagesUntil([&] { return std::find(Log.begin(), Log.end(), entry) != Log.end(); }, timeout);
  }
  template <class T>
  T* Add(TWinControl* parent, const std::wstring& name, RECT bounds) {
    // The form is the owner whatever the parent, so freeing the form ends every control added
    // here. The bounds are set before the parent.
    T* control = new T(Form, Log, name);
    control->SetBoundsRect(bounds);
    control->SetParent(parent);
    return control;
  }

  TForm* Form = nullptr;
  TLog Log;
};

}  // namespace

// a and b are windowless and c is windowed. Each switch must log the leave and the enter at once,
// without waiting for the system's hover leave.
TEST_F(ControlTree, EnterAndLeaveSwitchAtOnceBetweenSiblingsAndFireOnce) {
  auto* a = Add<TLoggedGraphic>(Form, L"a", {10, 10, 110, 60});
  auto* b = Add<TLoggedGraphic>(Form, L"b", {120, 10, 220, 60});
  auto* c = Add<TLoggedWindow>(Form, L"c", {230, 10, 330, 60});
  ShowForm();
  MoveMouseTo(At(a, 20, 20));
  ASSERT_TRUE(WaitForLog(L"a enter"));
  MoveMouseTo(At(a, 30, 25));  // further moves inside change nothing
  MoveMouseTo(At(b, 20, 20));
  // Well inside the hover time after which the system would report the leave.
  ASSERT_TRUE(WaitForLog(L"b enter", 300));
  MoveMouseTo(At(c, 20, 20));
  ASSERT_TRUE(WaitForLog(L"c enter", 300));
  MoveMouseTo({20, 20});  // off every window of the program
  ASSERT_TRUE(WaitForLog(L"c leave", 2000));
  // Each control gets exactly one enter and one leave, and the extra move inside a adds nothing.
  EXPECT_EQ(Log, (TLog{L"a enter", L"a leave", L"b enter", L"b leave", L"c enter", L"c leave"}));
}

TEST_F(ControlTree, AReleaseOutsideStillReachesTheControlThatWasPressed) {
  auto* a = Add<TLoggedGraphic>(Form, L"a", {10, 10, 110, 60});
  auto* c = Add<TLoggedWindow>(Form, L"c", {230, 10, 330, 60});
  ShowForm();
  // Runs once for a windowless control and once for a windowed one. The release at 20,20 is
  // outside every window of the form.
  for (TControl* control : std::vector<TControl*>{a, c}) {
    Log.clear();
    MoveMouseTo(At(control, 5, 5));
    MouseButton(MOUSEEVENTF_LEFTDOWN);
    ASSERT_TRUE(WaitForLog(control->Name() + L" down")) << control->Name();
    MoveMouseTo({20, 20});
    MouseButton(MOUSEEVENTF_LEFTUP);
    ASSERT_TRUE(WaitForLog(control->Name() + L" up")) << control->Name() << " " << testing::PrintToString(Log);
    // Released outside: no click.
    EXPECT_EQ(std::count(Log.begin(), Log.end(), control->Name() + L" click"), 0);
  }
  // After both releases, no control keeps the mouse capture.
  EXPECT_EQ(MouseRouter.CaptureControl(), nullptr);
}

TEST_F(ControlTree, AClickReleasedInsideClicksAndADoubleClickComesBeforeItsPress) {
  auto* a = Add<TLoggedGraphic>(Form, L"a", {10, 10, 110, 60});
  ShowForm();
  ClickAt(At(a, 5, 5));
  ClickAt(At(a, 5, 5));
  // Seven entries, counting the enter caused by moving to the click point.
  ASSERT_TRUE(PumpMessagesUntil([&] { return Log.size() >= 7; }, 1000));
  // The first click logs click before up. The second press comes as dblclick and then a down with
  // ssDouble, and no second click follows.
  EXPECT_EQ(Log, (TLog{L"a enter", L"a down", L"a click", L"a up", L"a dblclick", L"a down double", L"a up"}));
}

TEST_F(ControlTree, ADisabledWindowlessControlLetsTheClickFallToItsParent) {
  auto* below = Add<TLoggedGraphic>(Form, L"below", {10, 10, 110, 60});
  // Added after below, disabled lies above it at the same place, so the click must pass through
  // it.
  auto* disabled = Add<TLoggedGraphic>(Form, L"disabled", {10, 10, 110, 60});
  disabled->SetEnabled(false);
  ShowForm();
  ClickAt(At(disabled, 5, 5));
  ASSERT_TRUE(WaitForLog(L"below up"));
  below->SetEnabled(false);
  Log.clear();
  ClickAt(At(disabled, 6, 6));
  // With both children disabled, the click falls through to the form's own OnMouseDown.
  ASSERT_TRUE(WaitForLog(L"form down"));
  // Not even an enter may reach the disabled control.
  EXPECT_EQ(std::count_if(Log.begin(), Log.end(), [](const std::wstring& e) { return e.find(L"disabled") == 0; }), 0);
}

TEST_F(ControlTree, WheelNotchesReachTheControlUnderThePointerAndBubbleWhileUnhandled) {
  auto* panel = Add<TLoggedWindow>(Form, L"panel", {10, 10, 310, 210});
  panel->HandlesWheel = true;
  auto* inner = Add<TLoggedGraphic>(panel, L"inner", {10, 10, 110, 60});
  ShowForm();
  MoveMouseTo(At(inner, 5, 5));
  PumpMessagesUntilIdle();
  Log.clear();
  // Two notches in one input arrive as two calls of -120 each. inner does not handle them, so both
  // bubble to panel.
  TurnWheel(-2 * WHEEL_DELTA);
  ASSERT_TRUE(PumpMessagesUntil([&] { return Log.size() >= 2; }, 1000));
  EXPECT_EQ(Log, (TLog{L"panel wheel -120", L"panel wheel -120"}));

  inner->HandlesWheel = true;
  Log.clear();
  TurnWheel(WHEEL_DELTA);
  ASSERT_TRUE(WaitForLog(L"inner wheel 120"));
  PumpMessagesUntilIdle();
  // Once inner handles the wheel, panel receives nothing.
  EXPECT_EQ(Log, TLog{L"inner wheel 120"});
}

TEST_F(ControlTree, TabMovesTheFocusInTabOrderWithEnterAndExitUnlessTheControlClaimsIt) {
  auto* first = Add<TLoggedWindow>(Form, L"first", {10, 10, 60, 40});
  // skipped is never given a tab stop, so Tab passes over it.
  Add<TLoggedWindow>(Form, L"skipped", {70, 10, 120, 40});
  auto* second = Add<TLoggedWindow>(Form, L"second", {130, 10, 180, 40});
  for (TWinControl* control : {first, second}) control->SetTabStop(true);
  // Tab order 0 puts second ahead of first, although first was added earlier.
  second->SetTabOrder(0);  // before first
  ShowForm();
  TapKeys({VK_TAB});
  ASSERT_TRUE(WaitForLog(L"second DoEnter"));
  EXPECT_EQ(Form->ActiveControl(), second);
  TapKeys({VK_TAB});
  ASSERT_TRUE(WaitForLog(L"first DoEnter"));
  // Shift+Tab walks the tab order backwards, from first back to second.
  TapKeys({VK_SHIFT, VK_TAB});
  ASSERT_TRUE(PumpMessagesUntil([&] { return Form->ActiveControl() == second; }, 1000));
  EXPECT_EQ(Log, (TLog{L"second DoEnter", L"second DoExit", L"first DoEnter", L"first DoExit", L"second DoEnter"}));
  EXPECT_EQ(std::count(Log.begin(), Log.end(), L"skipped DoEnter"), 0);

  // With DLGC_WANTTAB, Tab reaches KeyDown instead of moving the focus, so second stays active.
  second->ClaimedKeys = DLGC_WANTTAB;
  Log.clear();
  TapKeys({VK_TAB});
  ASSERT_TRUE(WaitForLog(L"second key tab"));
  PumpMessagesUntilIdle();
  EXPECT_EQ(Form->ActiveControl(), second);
}

TEST_F(ControlTree, KeyPreviewLetsTheFormSwallowAKeyBeforeTheControl) {
  auto* first = Add<TLoggedWindow>(Form, L"first", {10, 10, 60, 40});
  auto* second = Add<TLoggedWindow>(Form, L"second", {70, 10, 120, 40});
  for (TWinControl* control : {first, second}) control->SetTabStop(true);
  Form->KeyPreview = true;
  Form->OnKeyDown = [this](TComponent*, WORD& key, TShiftState) {
    Log.push_back(L"form key");
    // With KeyPreview on, setting key to 0 in the form's handler swallows Tab, so the focus stays
    // on first.
    key = 0;
  };
  ShowForm();
  first->SetFocus();
  ASSERT_TRUE(WaitForLog(L"first DoEnter"));
  TapKeys({VK_TAB});
  ASSERT_TRUE(WaitForLog(L"form key"));
  PumpMessagesUntilIdle();
  EXPECT_EQ(Form->ActiveControl(), first);
}

TEST_F(ControlTree, TheCursorOfAWindowlessControlShowsOverIt) {
  auto* a = Add<TLoggedGraphic>(Form, L"a", {10, 10, 110, 60});
  a->SetCursor(crHandPoint);
  ShowForm();
  MoveMouseTo(At(a, 5, 5));
  // crHandPoint shows as the system IDC_HAND cursor, and over the form's bare area the arrow
  // returns.
  EXPECT_TRUE(PumpMessagesUntil([] { return GetCursor() == LoadCursorW(nullptr, IDC_HAND); }, 1000));
  MoveMouseTo(At(Form, 300, 200));
  EXPECT_TRUE(PumpMessagesUntil([] { return GetCursor() == LoadCursorW(nullptr, IDC_ARROW); }, 1000));
}

TEST_F(ControlTree, PaintToDrawsTheBackgroundAndEachChildClippedToItsRectangle) {
  Add<TLoggedGraphic>(Form, L"a", {10, 10, 30, 30});
  auto* c = Add<TLoggedWindow>(Form, L"c", {50, 10, 70, 30});
  c->Fill = 0x00FF00;
  auto* hidden = Add<TLoggedGraphic>(Form, L"hidden", {80, 10, 100, 30});
  hidden->Hide();
  TBitmap bitmap(120, 40);
  // PaintTo draws into the bitmap's DC without the form being shown. Each child's Paint fills far
  // beyond its own rectangle, so the checked pixels prove the clipping.
  Form->PaintTo(bitmap.Canvas().Handle(), 0, 0);
  EXPECT_EQ(bitmap.Pixel(5, 5) & 0xFFFFFF, 0xF3F3F3u);    // the form's colour
  EXPECT_EQ(bitmap.Pixel(20, 20) & 0xFFFFFF, 0xFF0000u);  // inside a (0x0000FF as BGR reads red)
  EXPECT_EQ(bitmap.Pixel(35, 20) & 0xFFFFFF, 0xF3F3F3u);  // a painted beyond itself: clipped
  EXPECT_EQ(bitmap.Pixel(60, 20) & 0xFFFFFF, 0x00FF00u);  // the windowed child
  EXPECT_EQ(bitmap.Pixel(90, 20) & 0xFFFFFF, 0xF3F3F3u);  // hidden: not painted
}

TEST_F(ControlTree, TakingAControlOffItsParentDestroysTheWindowAndKeepsTheObject) {
  auto* c = Add<TLoggedWindow>(Form, L"c", {50, 10, 70, 30});
  ShowForm();
  const HWND window = c->Handle();
  ASSERT_TRUE(IsWindow(window));
  // Removing the parent destroys the window handle but keeps the object and drops it from the
  // form's controls. Parenting it again creates a new handle under the form.
  c->SetParent(nullptr);
  EXPECT_FALSE(IsWindow(window));
  EXPECT_FALSE(c->HandleAllocated());
  EXPECT_EQ(Form->ControlCount(), 0);
  c->SetParent(Form);
  EXPECT_TRUE(c->HandleAllocated());
  EXPECT_EQ(GetParent(c->Handle()), Form->Handle());
}

TEST_F(ControlTree, AParentFreesTheChildrenStillOnIt) {
  bool freed = false;
  struct TWatched : TGraphicControl {
    TWatched(bool& flag) : TGraphicControl(nullptr), Flag(flag) {}
    ~TWatched() override { Flag = true; }
    bool& Flag;
  };
  // The panel and the TWatched have no owner, so only the parent chain can free them: the form
  // frees panel, and panel frees the TWatched.
  auto* panel = new TLoggedWindow(nullptr, Log, L"panel");
  (new TWatched(freed))->SetParent(panel);
  panel->SetParent(Form);
  Form->Free();
  // Cleared so that TearDown does not free the form a second time.
  Form = nullptr;
  EXPECT_TRUE(freed);
}

TEST_F(ControlTree, SettingTheBoundsAControlHasChangesNothing) {
  auto* a = Add<TLoggedGraphic>(Form, L"a", {10, 10, 110, 60});
  int resizes = 0;
  a->OnResize = [&](TComponent*) { ++resizes; };
  // The first call repeats the bounds from Add ({10,10,110,60} is 100 x 50), and the second only
  // moves the control. OnResize therefore stays silent until the width changes.
  a->SetBounds(10, 10, 100, 50);
  a->SetBounds(20, 10, 100, 50);
  EXPECT_EQ(resizes, 0);
  a->SetWidth(90);
  EXPECT_EQ(resizes, 1);
}

TEST_F(ControlTree, ScaleByScalesTheWholeSubtree) {
  auto* panel = Add<TLoggedWindow>(Form, L"panel", {10, 20, 110, 70});
  auto* inner = Add<TLoggedGraphic>(panel, L"inner", {4, 6, 24, 16});
  inner->SetConstraints({10, 0, 40, 0});
  inner->Font.SetSize(9);
  // ScaleBy(3, 2) scales by 3/2. The panel's left 10 becomes 15 and its width 100 becomes 150.
  // inner's 4,6 and width 20 become 6,9 and 30, and MaxWidth 40 becomes 60. A 9 point font, -12
  // pixels at 96 per inch, becomes -18.
  panel->ScaleBy(3, 2);
  EXPECT_EQ(panel->BoundsRect().left, 15);
  EXPECT_EQ(panel->Width(), 150);
  EXPECT_EQ(inner->Left(), 6);
  EXPECT_EQ(inner->Top(), 9);
  EXPECT_EQ(inner->Width(), 30);
  EXPECT_EQ(inner->Constraints().MaxWidth, 60);
  EXPECT_EQ(inner->Font.Height(), -18);
}

TEST_F(ControlTree, AlignedChildrenFollowTheirParentsSize) {
  auto* top = Add<TLoggedGraphic>(Form, L"top", {0, 0, 10, 30});
  top->SetAlign(alTop);
  auto* right = Add<TLoggedWindow>(Form, L"right", {300, 100, 380, 140});
  right->SetAnchors(akRight | akTop);
  ShowForm();
  // The borderless form is 400 wide, so the top-aligned child spans all of it.
  EXPECT_EQ(top->Width(), 400);
  Form->SetWidth(500);
  EXPECT_EQ(top->Width(), 500);
  // Anchored right, the child keeps its distance from the right edge, so its left of 300 moves by
  // the 100 added, to 400.
  EXPECT_EQ(right->Left(), 400);
}

TEST_F(ControlTree, BringToFrontPutsAControlAboveItsSiblingsForClicksAndPainting) {
  auto* lower = Add<TLoggedGraphic>(Form, L"lower", {10, 10, 60, 60});
  lower->Fill = 0x00FF00;
  Add<TLoggedGraphic>(Form, L"upper", {10, 10, 60, 60});
  // Without BringToFront, upper, added later, is the one found at the point.
  EXPECT_EQ(Form->ControlAtPos({20, 20}, false)->Name(), L"upper");
  lower->BringToFront();
  EXPECT_EQ(Form->ControlAtPos({20, 20}, false), lower);
  // After BringToFront, lower is last in Controls, is hit first and is painted over upper.
  EXPECT_EQ(Form->Controls(Form->ControlCount() - 1), lower);
  TBitmap bitmap(80, 80);
  Form->PaintTo(bitmap.Canvas().Handle(), 0, 0);
  EXPECT_EQ(bitmap.Pixel(30, 30) & 0xFFFFFF, 0x00FF00u);
}

TEST_F(ControlTree, EnablingNotifiesTheControlOnceAndDisablingAParentStopsInputBelowIt) {
  auto* panel = Add<TLoggedWindow>(Form, L"panel", {10, 10, 210, 110});
  auto* inner = Add<TLoggedGraphic>(panel, L"inner", {10, 10, 60, 60});
  int notifications = 0;
  struct TWatch : TLoggedGraphic {
    using TLoggedGraphic::TLoggedGraphic;
    int* Count = nullptr;
    LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override {
      if (message == CM_ENABLEDCHANGED)
        ++*Count;
      return TLoggedGraphic::WndProc(message, wParam, lParam);
    }
  };
  auto* watched = Add<TWatch>(Form, L"watched", {250, 10, 300, 60});
  watched->Count = &notifications;
  watched->SetEnabled(false);
  watched->SetEnabled(false);
  // The second SetEnabled(false) changes nothing and sends no CM_ENABLEDCHANGED.
  EXPECT_EQ(notifications, 1);
  panel->SetEnabled(false);
  EXPECT_FALSE(inner->EnabledInTree());
  // A press sent straight to inner while its parent is disabled must leave the log empty.
  inner->Perform(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
  EXPECT_TRUE(Log.empty());
}

TEST(Canvas, MeasuresTextWithoutADcAndTakesPointsAt96PixelsPerInch) {
  TCanvas canvas;
  canvas.Font.SetSize(12);
  // Sizes are points at 96 pixels per inch: 12 points is 16 pixels, kept as a negative height.
  EXPECT_EQ(canvas.Font.Height(), -16);
  EXPECT_EQ(canvas.Font.Size(), 12);
  const int narrow = canvas.TextWidth(L"Tapglow");
  EXPECT_GT(narrow, 0);
  canvas.Font.SetSize(24);
  // Doubling the size must widen the text by more than half, and the empty string must measure 0.
  EXPECT_GT(canvas.TextWidth(L"Tapglow"), narrow * 3 / 2);
  EXPECT_EQ(canvas.TextWidth(L""), 0);
}

namespace {

// A child window that is a caption button to the system: its input arrives as non-client messages.
class TMaximizeBox : public TLoggedWindow {
public:
  using TLoggedWindow::TLoggedWindow;

protected:
  // Answering HTMAXBUTTON to WM_NCHITTEST makes the system send this window non-client mouse
  // messages. The button messages are logged and ended here with 0.
  LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    switch (message) {
      case WM_NCHITTEST:
        return HTMAXBUTTON;
      case WM_NCMOUSEMOVE:
        if (!Moved)
          Write(L"nc move");
        // Only the first non-client move is logged, so repeated moves do not flood the log.
        Moved = true;
        break;
      case WM_NCLBUTTONDOWN:
        Write(L"nc down");
        return 0;
      case WM_NCLBUTTONUP:
        Write(L"nc up");
        return 0;
      default:
        break;
    }
    return TLoggedWindow::WndProc(message, wParam, lParam);
  }

private:
  bool Moved = false;
};

}  // namespace

TEST_F(ControlTree, AChildAnsweringAsACaptionButtonGetsNonClientInputAndHoverSwitchesAtOnce) {
  auto* a = Add<TLoggedWindow>(Form, L"a", {10, 10, 110, 60});
  auto* box = Add<TMaximizeBox>(Form, L"box", {120, 10, 220, 60});
  ShowForm();
  MoveMouseTo(At(a, 20, 20));
  ASSERT_TRUE(WaitForLog(L"a enter"));
  MoveMouseTo(At(box, 20, 20));
  ASSERT_TRUE(WaitForLog(L"box enter", 300));  // well inside the hover time
  MouseButton(MOUSEEVENTF_LEFTDOWN);
  MouseButton(MOUSEEVENTF_LEFTUP);
  ASSERT_TRUE(WaitForLog(L"box nc up"));
  MoveMouseTo(At(a, 30, 20));
  ASSERT_TRUE(WaitForLog(L"box leave", 300));
  // The expected log puts the box's first non-client move before a's leave and its own enter.
  // After the press and release, the move back to a still switches at once.
  EXPECT_EQ(Log, (TLog{L"a enter", L"box nc move", L"a leave", L"box enter", L"box nc down", L"box nc up", L"box leave",
                       L"a enter"}));
}

TEST_F(ControlTree, AControlFreedByItsOwnClickHandlerIsNotTouchedAgain) {
  auto* box = new TPaintBox(Form);
  box->SetBoundsRect({10, 10, 60, 60});
  box->SetParent(Form);
  bool freed = false;
  // The handler frees its own sender, so the OnMouseUp set below must never run for this press.
  box->OnClick = [&](TComponent* sender) {
    sender->Free();
    freed = true;
  };
  box->OnMouseUp = [&](TComponent*, TMouseButton, TShiftState, int, int) { Log.push_back(L"up after free"); };
  ShowForm();
  // Perform sends the press and release straight to the form at client coordinates, so they run at
  // once without injected input.
  Form->Perform(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 20));
  Form->Perform(WM_LBUTTONUP, 0, MAKELPARAM(20, 20));
  EXPECT_TRUE(freed);
  EXPECT_TRUE(Log.empty());
  EXPECT_EQ(Form->ControlCount(), 0);
  // The freed box has left the form's controls and holds no capture.
  EXPECT_EQ(MouseRouter.CaptureControl(), nullptr);
}

TEST_F(ControlTree, HidingTheControlUnderThePointerLeavesItAndTakesItsCapture) {
  auto* a = Add<TLoggedGraphic>(Form, L"a", {10, 10, 110, 60});
  ShowForm();
  MoveMouseTo(At(a, 20, 20));
  ASSERT_TRUE(WaitForLog(L"a enter"));
  MouseButton(MOUSEEVENTF_LEFTDOWN);
  ASSERT_TRUE(WaitForLog(L"a down"));
  EXPECT_EQ(MouseRouter.CaptureControl(), a);
  // Hiding the pressed control logs its leave at once and clears both the capture and the control
  // under the pointer.
  a->Hide();
  EXPECT_EQ(Log.back(), L"a leave");
  EXPECT_EQ(MouseRouter.CaptureControl(), nullptr);
  EXPECT_EQ(MouseRouter.ControlUnderPointer(), nullptr);
  // The release is only pumped away, so that the next test starts with no button held.
  MouseButton(MOUSEEVENTF_LEFTUP);
  PumpMessagesUntilIdle();
}

TEST(MessageHooks, RunNewestFirstCanHandleAMessageAndARemovedOneIsNotCalledAgain) {
  TForm* form = new TForm(nullptr);
  std::vector<std::string> calls;
  // Returning false lets the message go on to older hooks and then to normal handling.
  TMessageHookHandle older = form->HookMessages([&](UINT message, WPARAM, LPARAM, LRESULT&) {
    if (message == WM_APP + 7)
      calls.push_back("older");
    return false;
  });
  TMessageHookHandle newer = form->HookMessages([&](UINT message, WPARAM, LPARAM, LRESULT& result) {
    if (message != WM_APP + 7)
      return false;
    calls.push_back("newer");
    older.Reset();  // taken off while the walk is under way
    result = 42;
    return false;
  });
  EXPECT_EQ(form->Perform(WM_APP + 7), 0);
  EXPECT_EQ(calls, std::vector<std::string>{"newer"});
  TMessageHookHandle handling = form->HookMessages([](UINT message, WPARAM, LPARAM, LRESULT& result) {
    result = 5;
    return message == WM_APP + 8;
  });
  // A hook returning true ends the message with its result, here 5 for WM_APP + 8 sent through the
  // real window.
  EXPECT_EQ(SendMessageW(form->Handle(), WM_APP + 8, 0, 0), 5);
  form->Free();
  newer.Reset();  // the form went first: nothing to take off
}

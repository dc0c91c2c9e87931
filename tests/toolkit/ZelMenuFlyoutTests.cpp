// The menu flyout on real windows: its size and place, the chain of submenus with their hover delays,
// Esc, clicks on rows and outside, and when nothing opens at all.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/forms/ActionList.h"
#include "platform/forms/Form.h"
#include "tests/common/InjectedInput.h"
#include "tests/common/PumpMessages.h"
#include "tests/common/TestMonitors.h"
#include "tests/toolkit/PainterFixture.h"
#include "toolkit/ZelAppBarSeparator.h"
#include "toolkit/ZelMenuFlyout.h"
#include "toolkit/ZelMenuFlyoutForm.h"
#include "toolkit/ZelMenuItemButton.h"

namespace {

// One monitor as Wine shows it, with the taskbar at the bottom.
const RECT MonitorRect{0, 0, 1920, 1080};
// The work area ends 40 pixels above the monitor's bottom, and the placement tests measure against
// it.
const RECT WorkArea{0, 0, 1920, 1040};

// Each test gets a fresh owner form that owns the menu, every item and every action; Top is the
// single top-level item whose sub-items become the flyout's rows.
class ZelMenuFlyoutTest : public PainterTest {
protected:
  void SetUp() override {
    PainterTest::SetUp();
    Owner = new TForm(nullptr);
    Menu = new TZelMenuFlyout(Owner);
    Top = Item(Menu->Items(), L"-");
  }
  // Freeing the owner frees the menu and its items; the pointer is moved to (5, 5), away from
  // where the flyouts open.
  void TearDown() override {
    Owner->Free();
    PumpMessagesUntilIdle();  // the closed flyouts go
    MoveMouseTo({5, 5});
    PainterTest::TearDown();
  }
  // Adds an item owned by Owner under parent; a caption of "-" gives a separator row, as the
  // height test shows.
  TMenuItem* Item(TMenuItem* parent, const std::wstring& caption, TAction* action = nullptr) {
    auto* item = new TMenuItem(Owner);
    item->SetCaption(caption);
    item->SetAction(action);
    parent->Add(item);
    return item;
  }
  // The default execute does nothing, so an item with an action can run without side effects.
  TAction* Action(
      const std::wstring& caption, std::function<void()> execute = [] {}) {
    auto* action = new TAction(Owner);
    action->SetCaption(caption);
    action->OnExecute = std::move(execute);
    return action;
  }
  // "Open" and "Close" with a separator between; "Open" has two sub-items.
  void TwoRowsAndASeparator() {
    Opener = Item(Top, L"Open");
    Item(Opener, L"First");
    Item(Opener, L"Second");
    Item(Top, L"-");
    Item(Top, L"Close", Action(L"Close"));
  }
  // The pump lets the popup create and show its window; the result is null when nothing opened.
  TMenuFlyoutForm* Open(POINT at, int dpi = 96) {
    Menu->Popup(nullptr, dpi, at);
    PumpMessagesUntilIdle();
    return Menu->FlyoutForm();
  }
  // Rows() also holds separators; dynamic_cast returns null for a row that is not a menu-item
  // button, and at() throws on a bad index.
  static TZelMenuItemButton* Row(TMenuFlyoutForm* flyout, int index) {
    return dynamic_cast<TZelMenuItemButton*>(flyout->Rows().at(index));
  }
  static POINT CentreOf(TControl* control) {
    return control->ClientToScreen({control->Width() / 2, control->Height() / 2});
  }
  // Until the window is gone (its flyout freed).
  static bool Gone(HWND window) {
    // Both must hold: the window is destroyed and no control is registered for the handle any
    // more, so the flyout was freed, not just hidden.
    return PumpMessagesUntil([&] { return !IsWindow(window) && !TWinControl::FindControl(window); }, 2000);
  }

  TForm* Owner = nullptr;
  TZelMenuFlyout* Menu = nullptr;
  TMenuItem* Top = nullptr;
  TMenuItem* Opener = nullptr;
};

// At 96 DPI, 2-pixel frames, two 42-pixel rows and a 5-pixel separator make 93; at 144 DPI each
// part scales by 1.5 to 3, 63 and 8, making 140.
TEST_F(ZelMenuFlyoutTest, RowsAndSeparatorsMakeTheOuterHeightAtEachDpi) {
  TwoRowsAndASeparator();
  for (const auto& [dpi, height, separator] : {std::tuple{96, 2 + 42 + 5 + 42 + 2, 5}, {144, 3 + 63 + 8 + 63 + 3, 8}}) {
    SCOPED_TRACE(dpi);
    TTestMonitors monitors({{MonitorRect, WorkArea, dpi}});
    TMenuFlyoutForm* flyout = Open({600, 700}, dpi);
    ASSERT_NE(flyout, nullptr);
    EXPECT_EQ(flyout->Height(), height);
    ASSERT_EQ(flyout->Rows().size(), 3u);
    EXPECT_EQ(flyout->Rows()[1]->Height(), separator);
    // Rows stack with no gap: the separator starts where row 0 ends.
    EXPECT_EQ(flyout->Rows()[1]->Top(), flyout->Rows()[0]->Top() + flyout->Rows()[0]->Height());
    // Every row as wide as the widest, which is as wide as the client area.
    for (TZelAppBarButton* row : flyout->Rows()) EXPECT_EQ(row->Width(), flyout->ClientWidth());
    for (TZelAppBarButton* row : flyout->Rows()) EXPECT_EQ(row->Dpi(), dpi);
    const HWND window = flyout->Handle();
    // Each pass closes its flyout and waits for it to go, so the next DPI opens a fresh one.
    Menu->ClosePopup();
    EXPECT_TRUE(Gone(window));
  }
}

// At (600, 700) the flyout's bottom sits on the point; at y 30 there is no room above, so it opens
// down from 30; at x 1915 it shifts left until its right edge meets 1920.
TEST_F(ZelMenuFlyoutTest, OpensUpFromThePointUnlessItMeetsTheTopThenDown) {
  TwoRowsAndASeparator();
  TTestMonitors monitors({{MonitorRect, WorkArea, 96}});
  TMenuFlyoutForm* flyout = Open({600, 700});
  ASSERT_NE(flyout, nullptr);
  EXPECT_EQ(flyout->Left(), 600);
  EXPECT_EQ(flyout->Top() + flyout->Height(), 700);
  // A second popup replaces the first.
  const HWND first = flyout->Handle();
  flyout = Open({600, 30});
  ASSERT_NE(flyout, nullptr);
  EXPECT_TRUE(Gone(first));
  EXPECT_EQ(flyout->Top(), 30);
  flyout = Open({1915, 700});
  EXPECT_EQ(flyout->Left() + flyout->Width(), 1920);

  // The work area of the pointer's monitor counts: under a taskbar at the top it opens down.
  Screen.UseTestMonitors({{MonitorRect, {0, 40, 1920, 1080}, 96}});
  flyout = Open({600, 100});
  ASSERT_NE(flyout, nullptr);
  EXPECT_EQ(flyout->Top(), 100);
}

// The control's screen left is 300 + 50 = 350 and its top is 500 + 40 = 540; asked to use the
// control's width, the flyout gets a 500-pixel client area and sits with its bottom on the
// control's top.
TEST_F(ZelMenuFlyoutTest, BesideAWiderControlItTakesTheControlsWidthWhenAsked) {
  TwoRowsAndASeparator();
  TTestMonitors monitors({{MonitorRect, WorkArea, 96}});
  auto* host = new TForm(Owner);
  host->SetBorderStyle(bsNone);
  host->SetBounds(300, 500, 700, 100);
  auto* control = new TWinControl(host);
  control->SetBounds(50, 40, 500, 30);
  control->SetParent(host);
  host->Show();
  Menu->SetUseControlWidth(true);
  Menu->Popup(nullptr, 96, control);
  TMenuFlyoutForm* flyout = Menu->FlyoutForm();
  ASSERT_NE(flyout, nullptr);
  EXPECT_EQ(flyout->ClientWidth(), 500);
  for (TZelAppBarButton* row : flyout->Rows()) EXPECT_EQ(row->Width(), 500);
  // Centred over the control, above it.
  EXPECT_EQ(flyout->Left(), 350 + (500 - flyout->Width()) / 2);
  EXPECT_EQ(flyout->Top() + flyout->Height(), 540);
}

TEST_F(ZelMenuFlyoutTest, NothingOpensWithoutAVisibleSubItem) {
  EXPECT_EQ(Open({600, 700}), nullptr);  // the top item has no sub-items
  TMenuItem* hidden = Item(Top, L"Hidden");
  hidden->SetVisible(false);
  EXPECT_EQ(Open({600, 700}), nullptr);
  // No window of the flyout's class exists at all, not even a hidden one.
  EXPECT_EQ(FindWindowW(L"TMenuFlyoutForm", nullptr), nullptr);
  // A submenu whose items are all hidden closes its child at once and leaves the parent open.
  hidden->SetVisible(true);
  Item(hidden, L"Hidden too")->SetVisible(false);
  TMenuFlyoutForm* flyout = Open({600, 700});
  ASSERT_NE(flyout, nullptr);
  // The row's only sub-item is hidden, so the child opened here closes at once: no child and no
  // opened item remain, and the parent is not marked as closing.
  flyout->OpenChild(Row(flyout, 0));
  EXPECT_EQ(flyout->Child(), nullptr);
  EXPECT_EQ(flyout->OpenedItem(), nullptr);
  EXPECT_FALSE(flyout->IsClosing());
}

TEST_F(ZelMenuFlyoutTest, ASubmenuOpensBesideItsRowAfterTheHoverDelayAndClosesAfterTheOther) {
  TwoRowsAndASeparator();
  TTestMonitors monitors({{MonitorRect, WorkArea, 96}});
  TMenuFlyoutForm* flyout = Open({600, 700});
  ASSERT_NE(flyout, nullptr);
  TZelMenuItemButton* opener = Row(flyout, 0);
  TZelMenuItemButton* closer = Row(flyout, 2);
  // Times are passed in explicitly, so the ticks stand in for the timer: the submenu opens after
  // 400 ms of hover and not at 399.
  const ULONGLONG t0 = 1000000;
  flyout->ItemMouseEnter(opener, t0);
  flyout->HoverTimerTick(t0 + 399);
  EXPECT_EQ(flyout->Child(), nullptr);
  flyout->HoverTimerTick(t0 + 400);
  TMenuFlyoutForm* child = flyout->Child();
  ASSERT_NE(child, nullptr);
  EXPECT_EQ(flyout->OpenedItem(), opener);
  EXPECT_EQ(child->ParentFlyout(), flyout);
  EXPECT_EQ(child->Rows().size(), 2u);
  // Beside the row: 5 pixels, then the flyout's own overlap of 5 at 96 DPI, left of the row's right edge.
  const POINT rowRight = opener->ClientToScreen({opener->Width(), 0});
  // The child's left is the row's right edge less 5 and 5 more; a right edge at 700 would put it
  // at 690, and its top matches the row's top.
  EXPECT_EQ(child->Left(), rowRight.x - 5 - 5);
  EXPECT_EQ(child->Top(), rowRight.y);

  // Leaving the rows for the child stops both delays: it stays open.
  flyout->ItemMouseLeave(opener);
  // Leaving the row cancels both the pending open and the pending close, so the child is still
  // there even 5000 ms later.
  flyout->CloseChildTimerTick(t0 + 5000);
  EXPECT_EQ(flyout->Child(), child);

  // Another row, hovered long enough, closes it.
  const ULONGLONG t1 = t0 + 10000;
  flyout->ItemMouseEnter(closer, t1);
  // Hovering another row closes the child after 350 ms: still open at 349.
  flyout->CloseChildTimerTick(t1 + 349);
  EXPECT_EQ(flyout->Child(), child);
  const HWND childWindow = child->Handle();
  flyout->CloseChildTimerTick(t1 + 350);
  EXPECT_EQ(flyout->Child(), nullptr);
  // Only the child goes; the parent stays open and is not marked as closing.
  EXPECT_TRUE(Gone(childWindow));
  EXPECT_FALSE(flyout->IsClosing());
}

// A real pointer move to row 0's centre; the real hover timer has two seconds to open the child.
TEST_F(ZelMenuFlyoutTest, HoveringWithThePointerOpensTheSubmenu) {
  TwoRowsAndASeparator();
  TMenuFlyoutForm* flyout = Open({600, 700});
  ASSERT_NE(flyout, nullptr);
  MoveMouseTo(CentreOf(Row(flyout, 0)));
  EXPECT_TRUE(PumpMessagesUntil([&] { return flyout->Child() != nullptr; }, 2000));
}

TEST_F(ZelMenuFlyoutTest, EscClosesOneLevelAndTheParentTakesTheFocusBack) {
  TwoRowsAndASeparator();
  TMenuFlyoutForm* flyout = Open({600, 700});
  ASSERT_NE(flyout, nullptr);
  EXPECT_TRUE(PumpMessagesUntil([&] { return GetActiveWindow() == flyout->Handle(); }, 1000))
      << "the first row's focus does not activate the flyout";
  flyout->OpenChild(Row(flyout, 0));
  TMenuFlyoutForm* child = flyout->Child();
  ASSERT_NE(child, nullptr);
  ASSERT_TRUE(PumpMessagesUntil([&] { return GetActiveWindow() == child->Handle(); }, 1000));
  const HWND childWindow = child->Handle();

  // Esc in the active child closes only that level and gives the activation back to the parent; a
  // second Esc closes the root, and the menu forgets its flyout.
  TapKeys({VK_ESCAPE});
  EXPECT_TRUE(Gone(childWindow));
  EXPECT_EQ(flyout->Child(), nullptr);
  EXPECT_FALSE(flyout->IsClosing());
  EXPECT_EQ(GetActiveWindow(), flyout->Handle());

  const HWND rootWindow = flyout->Handle();
  TapKeys({VK_ESCAPE});
  EXPECT_TRUE(Gone(rootWindow));
  EXPECT_EQ(Menu->FlyoutForm(), nullptr);
}

// Down skips the separator at index 1, moving focus from row 0 to row 2; Enter runs that row's
// action and closes the flyout.
TEST_F(ZelMenuFlyoutTest, TheArrowsMoveOverTheRowsPastSeparatorsAndEnterRunsTheRow) {
  Opener = Item(Top, L"Open");
  Item(Opener, L"First");
  Item(Top, L"-");
  bool ran = false;
  Item(Top, L"Run", Action(L"Run", [&] { ran = true; }));
  TMenuFlyoutForm* flyout = Open({600, 700});
  ASSERT_NE(flyout, nullptr);
  ASSERT_TRUE(PumpMessagesUntil([&] { return GetFocus() == Row(flyout, 0)->Handle(); }, 1000));
  EXPECT_EQ(Row(flyout, 0)->FocusState(), fsProgrammatic);  // no focus outline on opening
  const HWND window = flyout->Handle();
  TapKeys({VK_DOWN});
  EXPECT_TRUE(PumpMessagesUntil([&] { return GetFocus() == Row(flyout, 2)->Handle(); }, 1000));
  TapKeys({VK_RETURN});
  EXPECT_TRUE(PumpMessagesUntil([&] { return ran; }, 1000));
  EXPECT_TRUE(Gone(window));
}

TEST_F(ZelMenuFlyoutTest, AClickOutsideClosesAndFreesTheWholeChain) {
  TwoRowsAndASeparator();
  auto* elsewhere = new TForm(Owner);
  elsewhere->SetBorderStyle(bsNone);
  elsewhere->SetBounds(100, 100, 200, 200);
  elsewhere->Show();
  TMenuFlyoutForm* flyout = Open({600, 700});
  ASSERT_NE(flyout, nullptr);
  flyout->OpenChild(Row(flyout, 0));
  ASSERT_NE(flyout->Child(), nullptr);
  const HWND rootWindow = flyout->Handle();
  const HWND childWindow = flyout->Child()->Handle();
  PumpMessagesUntilIdle();
  // Even with the root active (its separator clicked) while its child is open.
  ClickAt(CentreOf(flyout->Rows()[1]));
  PumpMessagesUntilIdle();
  ASSERT_NE(flyout->Child(), nullptr);
  // (200, 200) lies inside the other form at 100 to 300, so it is a click outside both flyouts.
  ClickAt({200, 200});
  EXPECT_TRUE(Gone(childWindow));
  EXPECT_TRUE(Gone(rootWindow));
  EXPECT_EQ(Menu->FlyoutForm(), nullptr);
}

// The action inspects the flyout while it runs: the window still maps to the same object, yet
// IsClosing is already true, so the action runs after closing has begun and before the free.
TEST_F(ZelMenuFlyoutTest, ARowClickRunsItsActionWhileItsClosedChainStillExistsAndFreesItAfter) {
  TwoRowsAndASeparator();
  TMenuFlyoutForm* flyout = nullptr;
  bool flyoutWhole = false;
  bool closing = false;
  TAction* action = Action(L"Run", [&] {
    flyoutWhole = TWinControl::FindControl(flyout->Handle()) == flyout;
    closing = flyout->IsClosing();
  });
  Item(Top, L"Run", action);
  flyout = Open({600, 700});
  ASSERT_NE(flyout, nullptr);
  const HWND window = flyout->Handle();
  // Row 3 is Run, after Open, the separator and Close.
  ClickAt(CentreOf(Row(flyout, 3)));
  EXPECT_TRUE(PumpMessagesUntil([&] { return closing; }, 2000)) << "the action did not run";
  EXPECT_TRUE(flyoutWhole);
  EXPECT_TRUE(Gone(window));
}

// Closing the whole chain from the child must not send WM_SETFOCUS to the parent; the hook counts
// such messages and returns false, so each one is still handled as usual.
TEST_F(ZelMenuFlyoutTest, AClosingParentDoesNotTakeTheFocusBackFromItsClosingChild) {
  TwoRowsAndASeparator();
  TMenuFlyoutForm* flyout = Open({600, 700});
  ASSERT_NE(flyout, nullptr);
  flyout->OpenChild(Row(flyout, 0));
  TMenuFlyoutForm* child = flyout->Child();
  ASSERT_NE(child, nullptr);
  ASSERT_TRUE(PumpMessagesUntil([&] { return GetActiveWindow() == child->Handle(); }, 1000));
  int parentFocused = 0;
  TMessageHookHandle hook = flyout->HookMessages([&](UINT message, WPARAM, LPARAM, LRESULT&) {
    parentFocused += message == WM_SETFOCUS;
    return false;
  });
  child->CloseAll();
  EXPECT_EQ(parentFocused, 0);
}

}  // namespace

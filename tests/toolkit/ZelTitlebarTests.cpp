// The title bar and its caption buttons on a real form with input injected by SendInput: the layout of
// its parts, which releases click, hover, dragging, maximising, full screen and the window menu.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/forms/Bitmap.h"
#include "tests/common/InjectedInput.h"
#include "tests/common/PumpMessages.h"
#include "tests/toolkit/PainterFixture.h"
#include "tests/toolkit/TitlebarTestForm.h"
#include "toolkit/SystemMenu.h"

namespace {

const std::wstring MaximizeGlyph(1, wchar_t(0xE922));
const std::wstring RestoreGlyph(1, wchar_t(0xE923));

class TitlebarTest : public PainterTest {
protected:
  void SetUp() override {
    PainterTest::SetUp();
    Form = new TTitlebarTestForm(TTitlebarTestForm::CaptionRemoved);
    Bar = Form->Titlebar;
    Form->OnClose = [this](TCloseAction& action) {
      ++Closes;
      action = caNone;
    };
  }
  void TearDown() override {
    MouseButton(MOUSEEVENTF_LEFTUP);
    MoveMouseTo({5, 5});
    PumpMessagesUntilIdle();
    Form->Free();
    PumpMessagesUntilIdle();
    PainterTest::TearDown();
  }
  void ShowForm() {
    Form->Show();
    SetForegroundWindow(Form->Handle());
    EXPECT_TRUE(PumpMessagesUntil([&] { return GetForegroundWindow() == Form->Handle(); }, 2000));
    PumpMessagesUntilIdle();
  }
  // A screen point in a control, from its client coordinates.
  static POINT On(TControl* control, int x, int y) { return control->ClientToScreen({x, y}); }
  // The middle of the bar's free stretch between the caption and the caption buttons.
  POINT OnFreeBar() const { return On(Bar, Bar->MinimizeButton()->Left() - 60, 24); }
  bool MaximizedWithGlyph(const std::wstring& glyph) const {
    return Form->WindowState() == wsMaximized && Bar->MaximizeButton()->Caption() == glyph;
  }
  static bool Hovered(const TZelControl* control) { return control->LookState().Hovered; }

  TTitlebarTestForm* Form = nullptr;
  TZelTitlebar* Bar = nullptr;
  int Closes = 0;
  TComponent* BackSender = nullptr;
};

}  // namespace

TEST_F(TitlebarTest, PartsAreLaidOutFromBothEndsOfTheBar) {
  struct TCase {
    bool Back, Icon, Close, Maximize;
    int IconLeft, CaptionLeft;
    int CloseLeft, MaximizeLeft, MinimizeLeft;  // from the bar's right edge
  };
  const std::vector<TCase> cases = {
      {false, true, true, true, 15, 48, 46, 92, 138},
      {true, true, true, true, 63, 96, 46, 92, 138},   // the back button takes the first square
      {false, false, true, true, 0, 15, 46, 92, 138},  // alone, the caption keeps the icon's inset
      {true, false, true, true, 0, 48, 46, 92, 138},
      {false, true, false, true, 15, 48, 0, 46, 92},  // without the close button maximise is rightmost
      {false, true, false, false, 15, 48, 0, 0, 46},
  };
  ShowForm();
  for (const TCase& c : cases) {
    Bar->SetShowBack(c.Back);
    Bar->SetShowIcon(c.Icon);
    Bar->SetShowClose(c.Close);
    Bar->SetShowMaximize(c.Maximize);
    const std::string label = "case " + std::to_string(&c - cases.data());
    const int width = Bar->Width();
    EXPECT_EQ(Bar->Height(), 48) << label;
    if (c.Back) {
      EXPECT_EQ(Bar->BackButton()->BoundsRect().left, 0) << label;
      EXPECT_EQ(Bar->BackButton()->Width(), 48) << label;
    }
    if (c.Icon) {
      EXPECT_EQ(Bar->Icon()->Left(), c.IconLeft) << label;
      EXPECT_EQ(Bar->Icon()->Top(), 15) << label;
    }
    EXPECT_EQ(Bar->CaptionLabel()->Left(), c.CaptionLeft) << label;
    EXPECT_EQ(Bar->CaptionLabel()->Top(), (48 - Bar->CaptionLabel()->Height()) / 2) << label;
    if (c.Close) {
      EXPECT_EQ(width - Bar->CloseButton()->Left(), c.CloseLeft) << label;
    }
    if (c.Maximize) {
      EXPECT_EQ(width - Bar->MaximizeButton()->Left(), c.MaximizeLeft) << label;
    }
    EXPECT_EQ(width - Bar->MinimizeButton()->Left(), c.MinimizeLeft) << label;
  }
  // The caption buttons keep their place at the right edge when the form grows.
  Bar->SetShowClose(true);
  Bar->SetShowMaximize(true);
  Form->SetWidth(Form->Width() + 100);
  PumpMessagesUntilIdle();
  EXPECT_EQ(Bar->Width() - Bar->CloseButton()->Left(), 46);
}

// Caption buttons click on a left release over them after a left press on them; other buttons and a
// release off the button are no click. The maximise button is a maximise box to the system and gets its
// input as non-client messages.
TEST_F(TitlebarTest, CaptionButtonsClickOnALeftReleaseOverThem) {
  struct TCase {
    TZelSystemButtonType Type;
    DWORD Down, Up;
    bool ReleaseOutside;
    int Clicks;
  };
  const std::vector<TCase> cases = {
      {sbClose, MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP, false, 1},
      {sbClose, MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP, false, 0},
      {sbClose, MOUSEEVENTF_MIDDLEDOWN, MOUSEEVENTF_MIDDLEUP, false, 0},
      {sbClose, MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP, true, 0},
      {sbMinimize, MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP, false, 1},
      {sbMinimize, MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP, false, 0},
      {sbMaximize, MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP, false, 1},
      {sbMaximize, MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP, false, 0},
      {sbMaximize, MOUSEEVENTF_MIDDLEDOWN, MOUSEEVENTF_MIDDLEUP, false, 0},
      {sbMaximize, MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP, true, 0},
  };
  ShowForm();
  for (const TCase& c : cases) {
    TZelSystemButton* button = c.Type == sbClose      ? Bar->CloseButton()
                               : c.Type == sbMinimize ? Bar->MinimizeButton()
                                                      : Bar->MaximizeButton();
    int clicks = 0;
    button->OnClicked = [&](TComponent* sender) {
      EXPECT_EQ(sender, button);
      ++clicks;
    };
    MoveMouseTo(On(button, 20, 16));
    PumpMessagesUntilIdle();
    MouseButton(c.Down);
    ASSERT_TRUE(
        PumpMessagesUntil([&] { return button->LookState().MouseDown || !(c.Down & MOUSEEVENTF_LEFTDOWN); }, 1000));
    PumpMessagesUntilIdle();
    if (c.ReleaseOutside)
      MoveMouseTo(OnFreeBar());
    MouseButton(c.Up);
    PumpMessagesUntil([&] { return clicks > 0; }, c.Clicks ? 1000 : 200);
    EXPECT_EQ(clicks, c.Clicks) << "case " << (&c - cases.data());
    EXPECT_FALSE(button->LookState().MouseDown) << "case " << (&c - cases.data());
    EXPECT_EQ(Form->WindowState(), wsNormal);  // the system did not act on the maximise box itself
    button->OnClicked = nullptr;
  }
}

TEST_F(TitlebarTest, TheCaptionButtonsActOnTheForm) {
  ShowForm();
  Bar->CloseButton()->Click();
  EXPECT_EQ(Closes, 1);
  Bar->MaximizeButton()->Click();
  EXPECT_TRUE(PumpMessagesUntil([&] { return MaximizedWithGlyph(RestoreGlyph); }, 1000));
  Bar->MaximizeButton()->Click();
  EXPECT_TRUE(PumpMessagesUntil([&] { return Form->WindowState() == wsNormal; }, 1000));
  EXPECT_EQ(Bar->MaximizeButton()->Caption(), MaximizeGlyph);
  Bar->MinimizeButton()->Click();
  EXPECT_TRUE(PumpMessagesUntil([&] { return Form->WindowState() == wsMinimized; }, 1000));
}

TEST_F(TitlebarTest, AHoverLookClearsWhenThePointerLeaves) {
  ShowForm();
  for (TZelSystemButton* button : {Bar->CloseButton(), Bar->MaximizeButton(), Bar->MinimizeButton()}) {
    for (POINT away : {OnFreeBar(), POINT{Form->Left() + Form->Width() + 50, Form->Top() + 20}}) {
      MoveMouseTo(On(button, 20, 16));
      ASSERT_TRUE(PumpMessagesUntil([&] { return Hovered(button); }, 1000)) << button->ButtonType();
      MoveMouseTo(away);
      EXPECT_TRUE(PumpMessagesUntil([&] { return !Hovered(button); }, 1500)) << button->ButtonType();
    }
  }
}

// The pointer going from one caption button straight to the next leaves no hover behind.
TEST_F(TitlebarTest, MovingAlongTheCaptionButtonsHoversOneAtATime) {
  ShowForm();
  std::vector<TZelSystemButton*> buttons = {Bar->MinimizeButton(), Bar->MaximizeButton(), Bar->CloseButton(),
                                            Bar->MaximizeButton(), Bar->MinimizeButton()};
  for (TZelSystemButton* button : buttons) {
    MoveMouseTo(On(button, 23, 16));
    EXPECT_TRUE(PumpMessagesUntil(
        [&] {
          for (TZelSystemButton* other : buttons)
            if (Hovered(other) != (other == button))
              return false;
          return true;
        },
        1000))
        << button->ButtonType();
  }
}

TEST_F(TitlebarTest, DraggingTheBarMovesTheFormByTheDraggedDistance) {
  ShowForm();
  const RECT before = Form->BoundsRect();
  const POINT at = OnFreeBar();
  MoveMouseTo(at);
  PumpMessagesUntilIdle();
  // The whole drag is queued first: the press starts the system's move loop on this thread, which then
  // takes the moves and the release from the queue.
  MouseButton(MOUSEEVENTF_LEFTDOWN);
  for (int step = 1; step <= 6; ++step) MoveMouseTo({at.x + 10 * step, at.y + 7 * step});
  MouseButton(MOUSEEVENTF_LEFTUP);
  ASSERT_TRUE(
      PumpMessagesUntil([&] { return Form->Left() == before.left + 60 && Form->Top() == before.top + 42; }, 2000))
      << Form->Left() - before.left << ", " << Form->Top() - before.top;
  EXPECT_EQ(Form->Width(), before.right - before.left);
  EXPECT_EQ(Closes, 0);
}

TEST_F(TitlebarTest, ADoubleClickMaximisesWithTheRestoreGlyphAndASecondRestores) {
  ShowForm();
  for (int round = 0; round < 2; ++round) {
    const bool toMaximized = round == 0;
    MoveMouseTo(OnFreeBar());
    PumpMessagesUntilIdle();
    for (int click = 0; click < 2; ++click) {
      MouseButton(MOUSEEVENTF_LEFTDOWN);
      MouseButton(MOUSEEVENTF_LEFTUP);
    }
    ASSERT_TRUE(PumpMessagesUntil(
        [&] {
          return toMaximized ? MaximizedWithGlyph(RestoreGlyph)
                             : Form->WindowState() == wsNormal && Bar->MaximizeButton()->Caption() == MaximizeGlyph;
        },
        2000))
        << "round " << round;
    PumpMessagesUntilIdle();
  }
  EXPECT_EQ(Closes, 0);
}

// The glyph follows the window state itself, not the bar's size: here the form is as wide maximised
// as it was before, and the bar keeps its size.
TEST_F(TitlebarTest, TheMaximiseGlyphFollowsTheFormWhenTheBarKeepsItsSize) {
  ShowForm();
  Form->SetWindowState(wsMaximized);
  ASSERT_TRUE(PumpMessagesUntil([&] { return Form->WindowState() == wsMaximized; }, 1000));
  const RECT maximized = Form->BoundsRect();
  Form->SetWindowState(wsNormal);
  ASSERT_TRUE(PumpMessagesUntil([&] { return Form->WindowState() == wsNormal; }, 1000));
  Form->SetBoundsRect(maximized);
  PumpMessagesUntilIdle();
  const int barWidth = Bar->Width();
  Form->SetWindowState(wsMaximized);
  EXPECT_TRUE(PumpMessagesUntil([&] { return MaximizedWithGlyph(RestoreGlyph); }, 1000));
  EXPECT_EQ(Bar->Width(), barWidth);
  Form->SetWindowState(wsNormal);
  EXPECT_TRUE(PumpMessagesUntil([&] { return Bar->MaximizeButton()->Caption() == MaximizeGlyph; }, 1000));
}

TEST_F(TitlebarTest, FullScreenDropsTheBorderUntilToggledOrRestored) {
  ShowForm();
  Form->SetWindowState(wsMaximized);  // a maximised form is restored first and comes back in full screen
  ASSERT_TRUE(PumpMessagesUntil([&] { return Form->WindowState() == wsMaximized; }, 1000));
  for (bool restoreFromOutside : {false, true}) {
    Bar->ToggleFullScreen();
    EXPECT_TRUE(Bar->IsFullScreen());
    EXPECT_EQ(Form->BorderStyle(), bsNone);
    EXPECT_TRUE(PumpMessagesUntil([&] { return Form->WindowState() == wsMaximized; }, 1000));
    if (restoreFromOutside)
      Form->SetWindowState(wsNormal);
    else
      Bar->ToggleFullScreen();
    EXPECT_TRUE(PumpMessagesUntil([&] { return !Bar->IsFullScreen() && Form->WindowState() == wsNormal; }, 1000));
    EXPECT_EQ(Form->BorderStyle(), bsSizeable);
  }
}

TEST_F(TitlebarTest, TheIconClosesOnADoubleClickWhenAskedAndTheBackButtonReportsTheBar) {
  Bar->SetShowBack(true);
  ShowForm();
  for (bool closeOnDoubleClick : {true, false}) {
    Bar->SetCloseOnItconDblClick(closeOnDoubleClick);
    const int before = Closes;
    MoveMouseTo(On(Bar->Icon(), 9, 9));
    PumpMessagesUntilIdle();
    for (int click = 0; click < 2; ++click) {
      MouseButton(MOUSEEVENTF_LEFTDOWN);
      MouseButton(MOUSEEVENTF_LEFTUP);
    }
    PumpMessagesUntil([&] { return Closes > before; }, closeOnDoubleClick ? 1000 : 300);
    EXPECT_EQ(Closes - before, closeOnDoubleClick ? 1 : 0);
    WaitOutDoubleClickTime();  // no double click with the next round's clicks
  }
  Bar->OnBackClicked = [this](TComponent* sender) { BackSender = sender; };
  ClickAt(On(Bar->BackButton(), 24, 24));
  EXPECT_TRUE(PumpMessagesUntil([&] { return BackSender == Bar; }, 1000));
}

TEST(SystemMenuItemStates, FollowBorderIconsAndWindowState) {
  struct TCase {
    TFormBorderStyle Border;
    TBorderIcons Icons;
    TWindowState State;
    bool Restore, Move, Size, Minimize, Maximize;
  };
  const std::vector<TCase> cases = {
      {bsSizeable, DefaultBorderIcons, wsNormal, false, true, true, true, true},
      {bsSizeable, DefaultBorderIcons, wsMaximized, true, false, false, true, false},
      {bsSizeable, DefaultBorderIcons, wsMinimized, true, true, true, true, true},
      {bsSingle, DefaultBorderIcons, wsNormal, false, true, false, true, true},
      {bsSizeable, biSystemMenu | biMinimize, wsNormal, false, true, true, true, false},
      {bsToolWindow, DefaultBorderIcons, wsNormal, false, true, false, false, false},
      {bsSizeToolWin, DefaultBorderIcons, wsNormal, false, true, true, false, false},
  };
  for (const TCase& c : cases) {
    const std::vector<TSystemMenuItemState> expected = {{SC_RESTORE, c.Restore},
                                                        {SC_MOVE, c.Move},
                                                        {SC_SIZE, c.Size},
                                                        {SC_MINIMIZE, c.Minimize},
                                                        {SC_MAXIMIZE, c.Maximize}};
    EXPECT_EQ(SystemMenuItemStates(c.Border, c.Icons, c.State), expected) << "case " << (&c - cases.data());
  }
  EXPECT_TRUE(SystemMenuItemStates(bsNone, DefaultBorderIcons, wsNormal).empty());
}

TEST_F(TitlebarTest, TheWindowMenuOfANormalAndAMaximisedFormGreysWhatCannotBeDone) {
  ShowForm();
  for (TWindowState state : {wsNormal, wsMaximized}) {
    Form->SetWindowState(state);
    ASSERT_TRUE(PumpMessagesUntil([&] { return Form->WindowState() == state; }, 1000));
    const HMENU menu = PrepareFormSystemMenu(*Form);
    ASSERT_NE(menu, nullptr);
    const bool maximized = state == wsMaximized;
    const std::vector<std::pair<UINT, bool>> expected = {{SC_RESTORE, maximized},   {SC_MOVE, !maximized},
                                                         {SC_SIZE, !maximized},     {SC_MINIMIZE, true},
                                                         {SC_MAXIMIZE, !maximized}, {SC_CLOSE, true}};
    for (const auto& [command, enabled] : expected)
      EXPECT_EQ((GetMenuState(menu, command, MF_BYCOMMAND) & MF_GRAYED) == 0, enabled)
          << "state " << state << " command " << command;
    EXPECT_EQ(GetMenuDefaultItem(menu, FALSE, 0), static_cast<UINT>(SC_CLOSE));
  }
}

// The right button on the bar or the icon opens the window menu (its loop runs on the form); a command
// chosen there reaches the form, and none is posted when the menu is dismissed.
TEST_F(TitlebarTest, TheRightButtonOpensTheWindowMenuWhoseCommandReachesTheForm) {
  ShowForm();
  int menuLoops = 0;
  const TMessageHookHandle hook = Form->HookMessages([&](UINT message, WPARAM, LPARAM, LRESULT&) {
    if (message == WM_ENTERMENULOOP)
      ++menuLoops;
    return false;
  });
  ClickAt(OnFreeBar());
  PumpMessagesUntilIdle();
  EXPECT_EQ(menuLoops, 0);
  WaitOutDoubleClickTime();
  // The input is queued before the menu's loop, which runs on this thread, takes it.
  MoveMouseTo(On(Bar->Icon(), 9, 9));
  MouseButton(MOUSEEVENTF_RIGHTDOWN);
  MouseButton(MOUSEEVENTF_RIGHTUP);
  TapKeys({VK_ESCAPE});
  EXPECT_TRUE(PumpMessagesUntil([&] { return menuLoops == 1; }, 2000));
  PumpMessagesUntilIdle();
  EXPECT_EQ(Form->WindowState(), wsNormal);
  MoveMouseTo(OnFreeBar());
  MouseButton(MOUSEEVENTF_RIGHTDOWN);
  MouseButton(MOUSEEVENTF_RIGHTUP);
  TapKeys({'X'});  // Maximize
  EXPECT_TRUE(PumpMessagesUntil([&] { return MaximizedWithGlyph(RestoreGlyph); }, 2000));
  EXPECT_EQ(menuLoops, 2);
}

// The content dialog: its button row, its layout for the texts and an embedded control, Enter and
// Escape on a shown dialog (keys sent to the focused control's window), its backdrop's theme, and the
// show routine run modally while a second thread types.
#include <gtest/gtest.h>
#include <windows.h>

#include <map>
#include <string>

#include "platform/forms/Form.h"
#include "tests/common/PumpMessages.h"
#include "tests/toolkit/ModalDriver.h"
#include "tests/toolkit/PainterFixture.h"
#include "toolkit/ZelButton.h"
#include "toolkit/ZelContentDialog.h"
#include "toolkit/ZelFormStyleBackdrop.h"
#include "toolkit/ZelTextBlock.h"
#include "toolkit/ZelToggleSwitch.h"

namespace {

using Result = TZelContentDialogResult;

TEST(ContentDialogButtonRowTest, ColumnsShareTheRowFromTheRight) {
  const struct {
    int ClientWidth, Margin;
    bool Primary, Secondary;
    // The aggregate's order is Width, PrimaryLeft, SecondaryLeft, CloseLeft.
    TContentDialogButtonRow Row;  // lefts of hidden buttons are where they would go
  } cases[] = {
      {500, 20, true, true, {152, 20, 174, 328}},   {500, 20, true, false, {229, 20, 20, 251}},
      {500, 20, false, true, {229, -210, 20, 251}}, {500, 20, false, false, {229, 20, 20, 251}},
      {750, 30, true, true, {228, 32, 262, 492}},  // 144 DPI
      {300, 20, true, true, {85, 21, 108, 195}},   // the narrowest the dialog gets
  };
  // Visible columns run from the right edge (ClientWidth - Margin) leftwards with 2-pixel gaps,
  // and the width is rounded down, so any remainder falls on the left. At 300 wide with margin 20:
  // (260 - 4) / 3 = 85, close at 195, secondary at 108, primary at 21. At 750 with margin 30, the
  // primary lands at 32 rather than 30 for the same reason.
  for (const auto& c : cases) {
    const TContentDialogButtonRow row = ContentDialogButtonRow(c.ClientWidth, c.Margin, c.Primary, c.Secondary);
    EXPECT_EQ(row.Width, c.Row.Width) << c.ClientWidth << c.Primary << c.Secondary;
    EXPECT_EQ(row.CloseLeft, c.Row.CloseLeft) << c.ClientWidth << c.Primary << c.Secondary;
    // Only visible buttons have their lefts checked; the close column is checked in every case.
    if (c.Secondary) {
      EXPECT_EQ(row.SecondaryLeft, c.Row.SecondaryLeft) << c.ClientWidth << c.Primary;
    }
    if (c.Primary) {
      EXPECT_EQ(row.PrimaryLeft, c.Row.PrimaryLeft) << c.ClientWidth << c.Secondary;
    }
  }
}

// Builds real dialog windows without a modal loop. TearDown frees whatever a test left in Dialog
// or Embedded, so every test must null these out after freeing them itself.
class ContentDialogTest : public PainterTest {
protected:
  void TearDown() override {
    if (Dialog)
      Dialog->Free();
    if (Embedded)
      Embedded->Free();
    PainterTest::TearDown();
  }
  // A dialog filled as the show routine fills it, laid out, and shown without a modal loop; the
  // clicks of each button are counted.
  TZelContentDialog& Open(const std::wstring& primary, const std::wstring& secondary, Result defaultButton,
                          const std::wstring& content = L"Keystrokes are shown on the screen.",
                          TZelControl* control = nullptr) {
    // The dialog has no owner, so the fixture alone frees it.
    Dialog = TForm::Create<TZelContentDialog>(nullptr);
    PrepareContentDialog(*Dialog, L"Reset the settings?", content, primary, secondary, L"Cancel", defaultButton,
                         control);
    for (TZelButton* button : {Dialog->PrimaryButton(), Dialog->SecondaryButton(), Dialog->CloseButton()}) {
      // The earlier handler is captured by value. The wrapper counts the click and then still runs
      // it, so the dialog's own button handling (result and hiding) keeps working.
      auto clicked = button->OnClicked;
      button->OnClicked = [this, button, clicked](TComponent* sender) {
        ++Clicks[button];
        clicked(sender);
      };
    }
    Dialog->Show();
    // The dialog must be the foreground window for focus and key handling to behave as on screen.
    // The wait gives up after 2 s.
    SetForegroundWindow(Dialog->Handle());
    PumpMessagesUntil([&] { return GetForegroundWindow() == Dialog->Handle(); }, 2000);
    PumpMessagesUntilIdle();
    return *Dialog;
  }
  // A key pressed and released on the control that has the focus, as the message loop hands it on.
  void Press(WORD key) {
    // Falls back to the dialog's own window when no control is active.
    const HWND focus = Dialog->ActiveControl() ? Dialog->ActiveControl()->Handle() : Dialog->Handle();
    // lParam 1 is a repeat count of one. 0xC0000001 on the release sets the Win32 previous-state
    // and transition bits that a real key-up carries.
    SendMessageW(focus, WM_KEYDOWN, key, 1);
    // The key-down may already have closed the dialog, in which case no release follows.
    if (Dialog->Visible())
      SendMessageW(focus, WM_KEYUP, key, 0xC0000001);
    PumpMessagesUntilIdle();
  }
  int TotalClicks() const {
    int total = 0;
    for (const auto& [button, count] : Clicks) total += count;
    return total;
  }

  TZelContentDialog* Dialog = nullptr;
  TZelControl* Embedded = nullptr;
  // Keyed by button pointer; a button never clicked reads 0.
  std::map<TZelButton*, int> Clicks;
};

TEST_F(ContentDialogTest, TheButtonRowShowsTheButtonsWithText) {
  const struct {
    const wchar_t *Primary, *Secondary;
    bool PrimaryShows, SecondaryShows;
    int Width, CloseLeft;
  } cases[] = {
      {L"Reset", L"Keep", true, true, 152, 328},
      {L"Reset", L"", true, false, 229, 251},
      {L"", L"", false, false, 229, 251},
  };
  for (const auto& c : cases) {
    // With Result::None as the default, only the texts decide which buttons show; an empty text
    // hides its button.
    TZelContentDialog& dialog = Open(c.Primary, c.Secondary, Result::None);
    // The 500-pixel client width and 20-pixel margin make these widths match the first
    // row-function cases: 152 for three columns and 229 for two.
    EXPECT_EQ(dialog.ClientWidth(), 500);
    EXPECT_EQ(dialog.PrimaryButton()->Visible(), c.PrimaryShows);
    EXPECT_EQ(dialog.SecondaryButton()->Visible(), c.SecondaryShows);
    EXPECT_TRUE(dialog.CloseButton()->Visible());
    EXPECT_EQ(dialog.CloseButton()->Width(), c.Width);
    EXPECT_EQ(dialog.CloseButton()->Left(), c.CloseLeft);
    if (c.PrimaryShows) {
      EXPECT_EQ(dialog.PrimaryButton()->Left(), 20);
    }
    if (c.SecondaryShows) {
      EXPECT_EQ(dialog.SecondaryButton()->Left(), 174);
    }
    // The buttons stand one margin above the bottom.
    EXPECT_EQ(dialog.CloseButton()->Top() + dialog.CloseButton()->Height() + 20, dialog.ClientHeight());
    Dialog->Free();
    Dialog = nullptr;
  }
}

TEST_F(ContentDialogTest, AnEmptyContentMakesTheDialogOneTextShorterAndAControlSitsUnderTheTitle) {
  // The height is read before the dialog is freed.
  const int withContent = Open(L"Reset", L"", Result::Primary).ClientHeight();
  Dialog->Free();
  Dialog = nullptr;
  // The test counts four 20-pixel margins and three 38-pixel rows. An empty content removes one of
  // those rows.
  EXPECT_EQ(withContent, 4 * 20 + 38 + 38 + 38);
  TZelContentDialog& dialog = Open(L"Reset", L"", Result::Primary, L"");
  EXPECT_FALSE(dialog.Content()->Visible());
  EXPECT_EQ(dialog.ClientHeight(), withContent - 38);
  Dialog->Free();
  Dialog = nullptr;

  // Stored in Embedded before Open, so TearDown frees it even if a check fails early. It has no
  // owner.
  Embedded = new TZelToggleSwitch(nullptr);
  TZelContentDialog& withControl = Open(L"Reset", L"", Result::Primary, L"", Embedded);
  // The control sits straight under the title at the left margin and adds its own height in place
  // of the content's 38.
  EXPECT_EQ(Embedded->Top(), withControl.Title()->Top() + withControl.Title()->Height());
  EXPECT_EQ(Embedded->Left(), 20);
  EXPECT_EQ(withControl.ClientHeight(), withContent - 38 + Embedded->Height());
  EXPECT_EQ(withControl.ActiveControl(), Embedded);  // the control takes the focus last
}

TEST_F(ContentDialogTest, TheFocusGoesToTheDefaultButtonWhenItShowsElseToClose) {
  const struct {
    const wchar_t *Primary, *Secondary;
    Result Default;
    int Focused;  // 0 primary, 1 secondary, 2 close
  } cases[] = {
      {L"Reset", L"Keep", Result::Primary, 0},
      {L"Reset", L"Keep", Result::Secondary, 1},
      {L"Reset", L"", Result::Secondary, 2},  // a hidden default
      {L"Reset", L"Keep", Result::None, 2},
  };
  for (const auto& c : cases) {
    TZelContentDialog& dialog = Open(c.Primary, c.Secondary, c.Default);
    TZelButton* buttons[] = {dialog.PrimaryButton(), dialog.SecondaryButton(), dialog.CloseButton()};
    EXPECT_EQ(dialog.ActiveControl(), buttons[c.Focused]) << c.Focused;
    // The dialog focuses its button as code does, not as a key or click would.
    EXPECT_EQ(buttons[c.Focused]->FocusState(), fsProgrammatic);
    Dialog->Free();
    Dialog = nullptr;
  }
}

// One Enter presses one button: the focused one, else the default when it shows and is enabled.
TEST_F(ContentDialogTest, EnterAndEscapePressOneButton) {
  // Each case builds a fresh dialog with an embedded toggle, moves the focus, sends one key
  // through Press, and expects one click, the given modal result and a hidden dialog.
  const struct {
    const char* Name;
    const wchar_t *Primary, *Secondary;
    Result Default;
    int FocusTo;  // -1 where the dialog put it, 0 primary, 1 secondary, 2 close, 3 the embedded control
    WORD Key;
    Result Expected;
    int Clicked;  // the one button clicked (0, 1, 2)
  } cases[] = {
      {"default focused", L"Reset", L"Keep", Result::Primary, -1, VK_RETURN, Result::Primary, 0},
      {"focus moved to another button", L"Reset", L"Keep", Result::Primary, 1, VK_RETURN, Result::Secondary, 1},
      {"focus on close", L"Reset", L"Keep", Result::Secondary, 2, VK_RETURN, Result::None, 2},
      {"hidden default", L"Reset", L"", Result::Secondary, -1, VK_RETURN, Result::None, 2},
      {"no default, close focused", L"Reset", L"Keep", Result::None, -1, VK_RETURN, Result::None, 2},
      {"escape on the default", L"Reset", L"Keep", Result::Primary, -1, VK_ESCAPE, Result::None, 2},
      {"space on a button", L"Reset", L"Keep", Result::Primary, 1, VK_SPACE, Result::Secondary, 1},
      {"enter in the control", L"Reset", L"Keep", Result::Secondary, 3, VK_RETURN, Result::Secondary, 1},
  };
  for (const auto& c : cases) {
    Clicks.clear();
    Embedded = new TZelToggleSwitch(nullptr);
    TZelContentDialog& dialog = Open(c.Primary, c.Secondary, c.Default, L"Content", Embedded);
    TZelButton* buttons[] = {dialog.PrimaryButton(), dialog.SecondaryButton(), dialog.CloseButton()};
    // FocusTo -1 re-applies the dialog's own choice: the default's button, with Primary and
    // Secondary mapping to 0 and 1 through the result's value minus one, or Close when the default
    // is None or hidden.
    if (c.FocusTo == 3)
      Embedded->SetFocus();
    else if (c.FocusTo >= 0)
      buttons[c.FocusTo]->SetFocus();
    else
      buttons[c.Default == Result::None || !buttons[static_cast<int>(c.Default) - 1]->Visible()
                  ? 2
                  : static_cast<int>(c.Default) - 1]
          ->SetFocus();
    Press(c.Key);
    EXPECT_EQ(dialog.ModalResult(), c.Expected) << c.Name;
    // Looked up by button, so a click on any other button shows up in the total below.
    EXPECT_EQ(Clicks[buttons[c.Clicked]], 1) << c.Name;
    EXPECT_EQ(TotalClicks(), 1) << c.Name;
    EXPECT_FALSE(dialog.Visible()) << c.Name;
    Dialog->Free();
    Dialog = nullptr;
    // A new toggle is made each round, so each one is freed here.
    Embedded->Free();
    Embedded = nullptr;
  }
}

TEST_F(ContentDialogTest, AReleaseWithoutAPressInTheDialogPressesNothing) {
  TZelContentDialog& dialog = Open(L"Reset", L"Keep", Result::Primary);
  Embedded = nullptr;
  dialog.CloseButton()->SetFocus();  // a control that does not take Enter itself either
  // Only releases are sent, with no key-down seen in the dialog. Neither Enter nor Escape may
  // press anything.
  SendMessageW(dialog.CloseButton()->Handle(), WM_KEYUP, VK_RETURN, 0xC0000001);
  SendMessageW(dialog.CloseButton()->Handle(), WM_KEYUP, VK_ESCAPE, 0xC0000001);
  PumpMessagesUntilIdle();
  EXPECT_EQ(TotalClicks(), 0);
  EXPECT_TRUE(dialog.Visible());
}

TEST_F(ContentDialogTest, EnterLeavesADisabledDefaultAlone) {
  Embedded = new TZelToggleSwitch(nullptr);
  TZelContentDialog& dialog = Open(L"Reset", L"Keep", Result::Primary, L"Content", Embedded);
  // The default is disabled after showing. Enter in the embedded control, which would otherwise
  // reach the default, must then click nothing and leave the dialog open.
  dialog.PrimaryButton()->SetEnabled(false);
  Embedded->SetFocus();
  Press(VK_RETURN);
  EXPECT_EQ(TotalClicks(), 0);
  EXPECT_TRUE(dialog.Visible());
}

TEST_F(ContentDialogTest, TheBackdropKeepsThePaintersTheme) {
  for (bool dark : {true, false}) {
    // The painter's mode is set before the dialog exists, since the dialog picks its theme when
    // created.
    Painter->SetDarkMode(dark);
    Dialog = TForm::Create<TZelContentDialog>(nullptr);
    EXPECT_EQ(Dialog->FormStyle()->Theme(), dark ? thDark : thLight);
    EXPECT_EQ(Painter->DarkMode(), dark);
    EXPECT_EQ(Dialog->FormStyle()->BackdropType(), TZelBackdropType::Mica);
    Dialog->Free();
    Dialog = nullptr;
  }
}

// An owner form is shown and brought to the foreground before each test, because the show routine
// runs modally over it.
class ContentDialogModalTest : public PainterTest {
protected:
  void SetUp() override {
    PainterTest::SetUp();
    Owner = new TForm(nullptr);
    Owner->SetCaption(L"Owner");
    Owner->SetBounds(100, 100, 700, 500);
    Owner->Show();
    SetForegroundWindow(Owner->Handle());
    PumpMessagesUntil([&] { return GetForegroundWindow() == Owner->Handle(); }, 2000);
    PumpMessagesUntilIdle();
  }
  void TearDown() override {
    Owner->Free();
    PumpMessagesUntilIdle();
    PainterTest::TearDown();
  }
  // Found by its caption. The dialog counts as open only when it is visible and in the foreground,
  // so a key typed after this holds reaches it.
  static bool DialogOpen() {
    const HWND dialog = FindWindowW(nullptr, L"Dialog");
    return dialog && IsWindowVisible(dialog) && GetForegroundWindow() == dialog;
  }

  TForm* Owner = nullptr;
  TModalDriver Driver;
};

TEST_F(ContentDialogModalTest, TheShowRoutineAnswersTheButtonAndGivesTheControlBack) {
  const struct {
    WORD Key;
    Result Expected;
  } cases[] = {{VK_RETURN, Result::Primary}, {VK_ESCAPE, Result::None}};
  for (const auto& c : cases) {
    auto* toggle = new TZelToggleSwitch(Owner);
    // Starts at a value neither case expects, so a result never written fails the check.
    Result result = Result::Secondary;
    // The first function runs the modal show routine, DialogOpen is the condition waited for, and
    // the last function taps the key. The returned flag is asserted as the dialog having opened.
    const bool opened = Driver.Run(
        [&] {
          result = ShowContentDialog(Owner, L"Reset the settings?", L"", L"Reset", L"Keep", L"Cancel", Result::Primary,
                                     toggle);
        },
        DialogOpen, [&] { TModalDriver::Tap(c.Key); });
    ASSERT_TRUE(opened);
    EXPECT_EQ(result, c.Expected);
    EXPECT_EQ(toggle->Parent(), nullptr);  // detached, not freed: its owner still has it
    // After the dialog closes, the control is scaled back to the owner's monitor DPI.
    EXPECT_EQ(toggle->Dpi(), Owner->Monitor().PixelsPerInch);
    // The owner is enabled again once the modal show returns.
    EXPECT_TRUE(IsWindowEnabled(Owner->Handle()));
    toggle->Free();
  }
}

}  // namespace

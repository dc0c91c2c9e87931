/*
 * Builds and runs a modal message dialog: a square-cornered card holding a title, an optional
 * content text and an optional caller control, above a row of up to three buttons. TForm::Create
 * runs DoCreate, which builds the parts through FormCreate. PrepareContentDialog then fills the
 * captions and the default button. LayOut sizes the form from what is visible, and Resize
 * re-places only the button row. A button's click stores its result and closes the form; Enter and
 * Escape act on key release; ShowContentDialogEx reads ModalResult before freeing the dialog. The
 * caller's control sits on the card only while the dialog lives, and it is detached on close, on
 * destruction and when an exception is thrown.
 */
#include "toolkit/ZelContentDialog.h"

#include <algorithm>

#include "toolkit/Win11Painter.h"
#include "toolkit/ZelBorder.h"
#include "toolkit/ZelButton.h"
#include "toolkit/ZelControl.h"
#include "toolkit/ZelDialogParts.h"
#include "toolkit/ZelFormStyleBackdrop.h"
#include "toolkit/ZelTextBlock.h"

namespace {

constexpr int ButtonGap = 2;  // between the buttons of the row, at every DPI

// A null control counts as not showing.
bool Shows(const TControl* control) { return control && control->Visible(); }

}  // namespace

// Columns are counted from the visible buttons, and the close button is always one of them. With
// ClientWidth 500, Margin 20 and both others visible, Width is (500 - 40 - 4) / 3 = 152, CloseLeft
// is 328, SecondaryLeft 174 and PrimaryLeft 20. With the primary alone, Width is (500 - 40 - 2) /
// 2 = 229, CloseLeft is 251 and PrimaryLeft 20, skipping the secondary slot.
TContentDialogButtonRow ContentDialogButtonRow(int ClientWidth, int Margin, bool PrimaryVisible,
                                               bool SecondaryVisible) {
  const int columns = PrimaryVisible && SecondaryVisible ? 3 : 2;
  TContentDialogButtonRow row;
  // Integer division can leave up to columns - 1 pixels unused at the left; std::max keeps the
  // width at zero when the margins and gaps exceed the client width.
  row.Width = std::max(0, (ClientWidth - 2 * Margin - ButtonGap * (columns - 1)) / columns);
  row.CloseLeft = ClientWidth - Margin - row.Width;
  row.SecondaryLeft = row.CloseLeft - row.Width - ButtonGap;
  row.PrimaryLeft = (SecondaryVisible ? row.SecondaryLeft : row.CloseLeft) - row.Width - ButtonGap;
  return row;
}

// Only the window frame is set here. The parts come from FormCreate through DoCreate, and LayOut
// replaces this client size.
TZelContentDialog::TZelContentDialog(TComponent* Owner) : TForm(Owner) {
  SetBorderStyle(bsSingle);
  SetCaption(L"Dialog");
  SetPosition(poScreenCenter);
  SetClientSize(520, 217);
  // KeyPreview sends key events to the form's KeyDown and KeyUp before the focused control sees
  // them, which the Enter and Escape handling relies on.
  KeyPreview = true;
}

// MulDiv rounds to the nearest value: at 144 DPI Scaled(20) is 30, and at 120 DPI Scaled(38) is 48
// (47.5 rounded up).
int TZelContentDialog::Scaled(int N) const { return MulDiv(N, FPpi, USER_DEFAULT_SCREEN_DPI); }

// The parts are built before the base's DoCreate runs, so they already exist for anything run
// there.
void TZelContentDialog::DoCreate() {
  FormCreate();
  TForm::DoCreate();
}

// Each button starts 150 by 38 at 96 DPI, scaled. Its click stores the captured Result before
// closing, so the value is in place when ShowModal returns.
TZelButton* TZelContentDialog::MakeButton(TZelContentDialogResult Result) {
  auto* button = new TZelButton(this);
  button->SetBounds(0, 0, Scaled(150), Scaled(38));
  // The row is laid out again on every resize; the anchors keep only the distance to the bottom.
  button->SetAnchors(akLeft | akBottom);
  button->SetParent(this);
  button->OnClicked = [this, Result](TComponent*) {
    FModalResult = Result;
    Close();
  };
  return button;
}

void TZelContentDialog::FormCreate() {
  // The DPI comes first from the dialog's own monitor; LayOut may replace it with the popup
  // parent's DPI.
  FPpi = Monitor().PixelsPerInch;
  FMargin = Scaled(20);
  FControl = nullptr;
  FFormStyle = CreateDialogBackdrop(*this, true);

  FBorder = new TZelBorder(this);
  // All four corners are square. The card's height here is only a start value, which LayOut
  // replaces.
  for (auto set : {&TZelBorder::SetRoundTLCorner, &TZelBorder::SetRoundTRCorner, &TZelBorder::SetRoundBLCorner,
                   &TZelBorder::SetRoundBRCorner})
    (FBorder->*set)(false);
  FBorder->SetBounds(0, 0, ClientWidth(), FBorder->Height());
  FBorder->SetExtendLeft(Scaled(10));
  FBorder->SetExtendRight(Scaled(10));
  FBorder->SetExtendTop(Scaled(10));
  FBorder->SetAnchors(akLeft | akTop | akRight | akBottom);
  FBorder->SetParent(this);

  FTitle = new TZelTextBlock(this);
  // The title and content start Scaled(38) tall and keep those heights, because LayOut only sets
  // their widths. The content sits directly under the title, with no gap.
  FTitle->SetBounds(FMargin, FMargin, FTitle->Width(), Scaled(38));
  FTitle->SetTextStyle(tsSubtitle);
  FTitle->SetAnchors(akLeft | akTop | akRight);
  FTitle->SetParent(FBorder);
  FContent = new TZelTextBlock(this);
  FContent->SetBounds(FMargin, FTitle->Top() + FTitle->Height(), FContent->Width(), Scaled(38));
  FContent->SetTextStyle(tsBody);
  FContent->SetAnchors(akLeft | akTop | akRight);
  FContent->SetParent(FBorder);

  FPrimaryButton = MakeButton(TZelContentDialogResult::Primary);
  FSecondaryButton = MakeButton(TZelContentDialogResult::Secondary);
  // FCloseButton being set is what LayOut, FocusFirst and LayOutButtons check to know the parts
  // exist.
  FCloseButton = MakeButton(TZelContentDialogResult::None);
}

void TZelContentDialog::DoShow() {
  // Laying out again at show time also sizes a dialog that is shown without the show routine.
  LayOut();
  TForm::DoShow();
}

void TZelContentDialog::LayOut() {
  if (!FCloseButton)
    return;  // made without its parts
  // Taking the popup parent's DPI makes the dialog match the monitor of the form it is centred
  // over.
  if (TForm* parent = PopupParent())
    FPpi = parent->Monitor().PixelsPerInch;
  FMargin = Scaled(20);
  SetClientWidth(Scaled(500));
  // Visibility follows the captions: an empty content or an empty primary or secondary caption
  // hides that part, while the close button always shows.
  FContent->SetVisible(!FContent->Caption().empty());
  FPrimaryButton->SetVisible(!FPrimaryButton->Caption().empty());
  FSecondaryButton->SetVisible(!FSecondaryButton->Caption().empty());
  FCloseButton->SetVisible(true);
  FTitle->SetWidth(ClientWidth() - 2 * FMargin);
  FContent->SetWidth(ClientWidth() - 2 * FMargin);

  // At 96 DPI, with the title, content and buttons each 38 tall and a margin of 20, clientHeight
  // is 80 + 38 + 38 + 38 = 194. The card then ends at 194 - 76 = 118, and the buttons go at 194 -
  // 38 - 20 = 136, 18 pixels below the card.
  const int contentHeight = Shows(FContent) ? FContent->Height() : 0;
  int clientHeight = 4 * FMargin + FCloseButton->Height() + FTitle->Height() + contentHeight;
  SetClientHeight(clientHeight);
  FBorder->SetBounds(0, 0, ClientWidth(), clientHeight - 2 * FCloseButton->Height());
  FBorder->SetNoFill(Painter && Painter->FBGLightCol == 0xFFFFFF);

  // The control goes half a margin under the content, or straight under the title when no content
  // shows. The form and the card grow by its height plus that half margin, so the control's height
  // must be final before LayOut reads it.
  if (FControl) {
    FControl->SetParent(FBorder);
    FControl->SetLeft(FMargin);
    FControl->SetAnchors(akLeft | akTop);
    FControl->SetTop(Shows(FContent) ? FContent->Top() + FContent->Height() + FMargin / 2
                                     : FTitle->Top() + FTitle->Height());
    FControl->SetVisible(true);
    clientHeight += FControl->Height() + (Shows(FContent) ? FMargin / 2 : 0);
    SetClientHeight(clientHeight);
    FBorder->SetHeight(clientHeight - 2 * FCloseButton->Height());
  }

  // All three tops use the close button's height, Margin above the client bottom.
  for (TZelButton* button : {FPrimaryButton, FSecondaryButton, FCloseButton})
    button->SetTop(clientHeight - FCloseButton->Height() - FMargin);
  LayOutButtons();
  SetConstraints({300, Height(), 0, 0});
  FFormStyle->InitControl(this, FPpi);
}

void TZelContentDialog::SetVisible(bool visible) {
  // Focus moves only when showing, and only when the base call actually left the form visible.
  TForm::SetVisible(visible);
  if (visible && Visible())
    FocusFirst();
}

void TZelContentDialog::FocusFirst() {
  if (!FCloseButton)
    return;
  // When DefaultButton is null, the close button takes the focus. A control on the card takes it
  // last and so keeps it.
  if (TZelButton* button = DefaultButton())
    button->SetFocusProgramatically();
  else
    FCloseButton->SetFocusProgramatically();
  // The caller's control is where the user types first.
  if (FControl && FControl->Parent() == FBorder)
    FControl->SetFocusProgramatically();
}

void TZelContentDialog::Resize() {
  // A resize moves only the button row; the card and the texts follow their anchors.
  TForm::Resize();
  LayOutButtons();
}

void TZelContentDialog::LayOutButtons() {
  if (!FCloseButton)
    return;
  const TContentDialogButtonRow row =
      ContentDialogButtonRow(ClientWidth(), FMargin, Shows(FPrimaryButton), Shows(FSecondaryButton));
  for (TZelButton* button : {FPrimaryButton, FSecondaryButton, FCloseButton}) button->SetWidth(row.Width);
  FCloseButton->SetLeft(row.CloseLeft);
  if (Shows(FSecondaryButton))
    FSecondaryButton->SetLeft(row.SecondaryLeft);
  if (Shows(FPrimaryButton))
    FPrimaryButton->SetLeft(row.PrimaryLeft);
}

TZelButton* TZelContentDialog::DefaultButton() const {
  // The primary button is asked before the secondary, and the first Active one decides. If that
  // one is hidden or disabled, the answer is null even when the other button is Active.
  for (TZelButton* button : {FPrimaryButton, FSecondaryButton})
    if (button && button->Active())
      return Shows(button) && button->Enabled() ? button : nullptr;
  return nullptr;
}

void TZelContentDialog::KeyDown(WORD& Key, TShiftState Shift) {
  TForm::KeyDown(Key, Shift);
  // Each Enter or Escape press overwrites the previous one, so KeyUp acts only on the release of
  // the last key pressed.
  if (Key == VK_RETURN || Key == VK_ESCAPE)
    FPressedKey = Key;
}

void TZelContentDialog::KeyUp(WORD& Key, TShiftState Shift) {
  TForm::KeyUp(Key, Shift);
  // Only a key pressed in the dialog acts when released: not one held down when it opened.
  if (Key == 0 || Key != FPressedKey)
    return;
  FPressedKey = 0;
  // Escape presses the close button whatever has the focus, and clearing Key marks the release as
  // handled.
  if (Key == VK_ESCAPE) {
    Key = 0;
    FCloseButton->Click();
    return;
  }
  // A focused button presses itself on Enter; one Enter presses one button.
  if (dynamic_cast<TZelButton*>(ActiveControl()))
    return;
  // With no button focused, Enter presses the default button if there is one; otherwise the
  // release is left alone.
  if (TZelButton* button = DefaultButton()) {
    Key = 0;
    button->Click();
  }
}

void TZelContentDialog::DoClose(TCloseAction& action) {
  // The control is detached after the base close handling, so it stays on the card while that
  // handling runs.
  TForm::DoClose(action);
  ReleaseControl();
}

void TZelContentDialog::BeforeDestruction() {
  // Also a dialog freed without being closed leaves the caller's control alone.
  ReleaseControl();
  TForm::BeforeDestruction();
}

void TZelContentDialog::ReleaseControl() {
  // Only a control still on the card is detached; one the caller moved elsewhere keeps its parent.
  // A second call, on destruction after a close, does nothing.
  if (FControl && FControl->Parent() == FBorder)
    FControl->SetParent(nullptr);
}

void PrepareContentDialog(TZelContentDialog& Dialog, const std::wstring& Title, const std::wstring& Content,
                          const std::wstring& PrimaryText, const std::wstring& SecondaryText,
                          const std::wstring& CloseText, TZelContentDialogResult DefaultButton, TZelControl* Control) {
  Dialog.Title()->SetCaption(Title);
  Dialog.Content()->SetCaption(Content);
  // The control is only stored here; LayOut puts it on the card.
  Dialog.SetControl(Control);
  Dialog.CloseButton()->SetCaption(CloseText);
  Dialog.SecondaryButton()->SetCaption(SecondaryText);
  // Each Active flag is written true or false, so at most one of the two buttons is the default,
  // and a None default clears both.
  Dialog.SecondaryButton()->SetActive(DefaultButton == TZelContentDialogResult::Secondary);
  Dialog.PrimaryButton()->SetCaption(PrimaryText);
  Dialog.PrimaryButton()->SetActive(DefaultButton == TZelContentDialogResult::Primary);
}

TZelContentDialogResult ShowContentDialog(TComponent* Owner, const std::wstring& Title, const std::wstring& Content,
                                          const std::wstring& PrimaryText, const std::wstring& SecondaryText,
                                          const std::wstring& CloseText, TZelContentDialogResult DefaultButton,
                                          TZelControl* Control) {
  return ShowContentDialogEx(TZelBackdropType::Mica, Owner, Title, Content, PrimaryText, SecondaryText, CloseText,
                             DefaultButton, Control);
}

TZelContentDialogResult ShowContentDialogEx(TZelBackdropType BackdropType, TComponent* Owner, const std::wstring& Title,
                                            const std::wstring& Content, const std::wstring& PrimaryText,
                                            const std::wstring& SecondaryText, const std::wstring& CloseText,
                                            TZelContentDialogResult DefaultButton, TZelControl* Control) {
  auto* dialog = TForm::Create<TZelContentDialog>(Owner);
  try {
    PrepareContentDialog(*dialog, Title, Content, PrimaryText, SecondaryText, CloseText, DefaultButton, Control);
    // Owner may be any component or null; only a form becomes the popup parent, whose DPI LayOut
    // then uses.
    auto* ownerForm = dynamic_cast<TForm*>(Owner);
    if (ownerForm)
      dialog->SetPopupParent(ownerForm);
    dialog->SetPosition(Owner ? poOwnerFormCenter : poMainFormCenter);
    // The DPI is given before LayOut reads the control's height, for controls that size themselves
    // from their DPI.
    if (Control)
      Control->SetDpi(ownerForm ? ownerForm->Monitor().PixelsPerInch : dialog->Monitor().PixelsPerInch);
    dialog->FormStyle()->SetBackdropType(BackdropType);
    dialog->LayOut();
    dialog->ShowModal();
  } catch (...) {
    // The control is detached from any parent it has before the dialog is freed, and the exception
    // is passed on.
    if (Control && Control->Parent())
      Control->SetParent(nullptr);
    dialog->Free();
    throw;
  }
  // The result is read before Free; a dialog closed without a button keeps None.
  const TZelContentDialogResult result = dialog->ModalResult();
  dialog->Free();
  return result;
}

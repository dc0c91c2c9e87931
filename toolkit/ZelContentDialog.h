#pragma once
#include <string>

#include "platform/forms/Form.h"
#include "toolkit/ZelTypes.h"

class TZelBorder;
class TZelButton;
class TZelControl;
class TZelFormStyleBackdrop;
class TZelTextBlock;

// Widths and lefts of the dialog's button row: the close button at the right, the secondary and the
// primary button before it, each visible one a column of equal width with 2-pixel gaps. Two columns
// unless both the primary and the secondary button show.
struct TContentDialogButtonRow {
  int Width = 0;
  int PrimaryLeft = 0;
  int SecondaryLeft = 0;
  int CloseLeft = 0;
};
TContentDialogButtonRow ContentDialogButtonRow(int ClientWidth, int Margin, bool PrimaryVisible, bool SecondaryVisible);

// The ready-made modal message box: a title, an optional content text, an optional control of the
// caller's and up to three buttons (primary, secondary, close), one of which may be the default that
// Enter presses. Escape presses the close button. ModalResult tells which button closed it; closing it
// any other way gives None. Make it with TForm::Create so that its parts are built.
class TZelContentDialog : public TForm {
public:
  explicit TZelContentDialog(TComponent* Owner);

  TZelContentDialogResult ModalResult() const { return FModalResult; }
  TZelTextBlock* Title() const { return FTitle; }
  TZelTextBlock* Content() const { return FContent; }
  // The caller's control, shown under the texts while the dialog is open; not owned, and given back
  // (without a parent) when the dialog closes.
  TZelControl* Control() const { return FControl; }
  void SetControl(TZelControl* Value) { FControl = Value; }
  TZelButton* PrimaryButton() const { return FPrimaryButton; }
  TZelButton* SecondaryButton() const { return FSecondaryButton; }
  TZelButton* CloseButton() const { return FCloseButton; }
  TZelFormStyleBackdrop* FormStyle() const { return FFormStyle; }
  TZelBorder* Card() const { return FBorder; }
  int Margin() const { return FMargin; }

  // Sizes and places everything for the texts, buttons and control it has. Showing does it; the show
  // routine does it before, so that the dialog is centred at its final size.
  void LayOut();
  // Once shown, the focus goes to the default button (or the close button), then to the caller's
  // control when there is one.
  void SetVisible(bool visible) override;

protected:
  void DoCreate() override;
  void DoShow() override;
  void DoClose(TCloseAction& action) override;
  void Resize() override;
  void KeyDown(WORD& Key, TShiftState Shift) override;
  void KeyUp(WORD& Key, TShiftState Shift) override;
  void BeforeDestruction() override;

private:
  void FormCreate();
  // Takes the caller's control off the dialog, so that it outlives it.
  void ReleaseControl();
  void LayOutButtons();
  void FocusFirst();
  // The button that Enter presses: the Active one, when it shows and is enabled.
  TZelButton* DefaultButton() const;
  TZelButton* MakeButton(TZelContentDialogResult Result);
  int Scaled(int N) const;

  TZelContentDialogResult FModalResult = TZelContentDialogResult::None;
  int FMargin = 20;
  TZelControl* FControl = nullptr;  // not owned
  TZelBorder* FBorder = nullptr;
  TZelTextBlock* FTitle = nullptr;
  TZelTextBlock* FContent = nullptr;
  TZelButton* FPrimaryButton = nullptr;
  TZelButton* FSecondaryButton = nullptr;
  TZelButton* FCloseButton = nullptr;
  TZelFormStyleBackdrop* FFormStyle = nullptr;
  int FPpi = USER_DEFAULT_SCREEN_DPI;
  WORD FPressedKey = 0;  // Enter or Escape pressed in the dialog and not yet released
};

// Builds the dialog, shows it modally over Owner (a form, another component or null) and frees it;
// answers the button that closed it. DefaultButton names the button drawn in the accent look that
// Enter presses (None for none). The buttons whose text is empty do not show, except the close button.
TZelContentDialogResult ShowContentDialog(TComponent* Owner, const std::wstring& Title, const std::wstring& Content,
                                          const std::wstring& PrimaryText, const std::wstring& SecondaryText,
                                          const std::wstring& CloseText, TZelContentDialogResult DefaultButton,
                                          TZelControl* Control = nullptr);
TZelContentDialogResult ShowContentDialogEx(TZelBackdropType BackdropType, TComponent* Owner, const std::wstring& Title,
                                            const std::wstring& Content, const std::wstring& PrimaryText,
                                            const std::wstring& SecondaryText, const std::wstring& CloseText,
                                            TZelContentDialogResult DefaultButton, TZelControl* Control = nullptr);

// Fills a dialog made with TForm::Create as the show routines do, without showing it.
void PrepareContentDialog(TZelContentDialog& Dialog, const std::wstring& Title, const std::wstring& Content,
                          const std::wstring& PrimaryText, const std::wstring& SecondaryText,
                          const std::wstring& CloseText, TZelContentDialogResult DefaultButton, TZelControl* Control);

#pragma once
#include <windows.h>

#include <memory>
#include <string>

#include "platform/forms/Form.h"
#include "platform/win/HookHandle.h"
#include "toolkit/HotKeyCapture.h"
#include "toolkit/ZelBorder.h"
#include "toolkit/ZelButton.h"
#include "toolkit/ZelFormStyleBackdrop.h"
#include "toolkit/ZelHotKey.h"
#include "toolkit/ZelTextBlock.h"

// The modal dialog that records a shortcut: while it is open a keyboard hook of its own takes every
// keystroke of the desktop, shows the chord in large type and enables "Save" for a valid one. Esc,
// Enter and Tab are recorded like any key; the dialog closes by its buttons or its close box.
class TZelHotKeyDialog : public TForm {
public:
  explicit TZelHotKeyDialog(TComponent* AOwner);

  // The shortcut shown and edited, as text.
  void SetHotKeyText(const std::wstring& Text);
  std::wstring GetHotKeyText() const;
  // A shortcut that cannot be saved (another switch has it): while it is pressed "Save" stays disabled
  // and the info line says who has it. An empty text takes nothing.
  void SetTakenShortcut(const TTakenShortcut& Taken);
  // The dialog's own result: Primary after "Save", else None.
  TZelContentDialogResult ModalResult() const { return FDialogResult; }

  TZelButton* PrimaryButton() const { return FPrimaryButton; }
  TZelButton* CloseButton() const { return FCloseButton; }
  const std::wstring& ShortcutText() const { return FShortcutLabel->Caption(); }
  const std::wstring& InfoText() const { return FInfoLabel->Caption(); }
  TZelFormStyleBackdrop* FormStyle() const { return FFormStyle; }

  // A key event from the keyboard hook; true when it is swallowed.
  bool HookKey(WPARAM Message, DWORD Vk);

protected:
  ~TZelHotKeyDialog() override;
  void DoShow() override;
  void Resize() override;

private:
  void BuildControls();
  void AlignButtons();
  // "Save" and the info line follow the shortcut pressed.
  void ShowShortcutState();
  void PrimaryButtonClicked();
  void CloseButtonClicked();

  TZelBorder* FCard = nullptr;
  TZelTextBlock* FTitleLabel = nullptr;
  TZelTextBlock* FShortcutLabel = nullptr;
  TZelTextBlock* FInfoLabel = nullptr;
  TZelButton* FCloseButton = nullptr;
  TZelButton* FPrimaryButton = nullptr;
  TZelFormStyleBackdrop* FFormStyle = nullptr;  // owned as a component
  std::unique_ptr<TZelHotKey> FHotKey;
  THotKeyCapture FCapture{false, false, false, false};
  THookHandle FHook;
  TZelContentDialogResult FDialogResult = TZelContentDialogResult::None;
  TTakenShortcut FTaken;
};

// The open shortcut dialog, which the keyboard hook serves; null while none is open.
extern TZelHotKeyDialog* ZelHotKeyDialog;

// The keyboard hook of an open shortcut dialog.
LRESULT CALLBACK HotKeyDialogHookProc(int nCode, WPARAM wParam, LPARAM lParam);

#include "toolkit/ZelHotKeyDialog.h"

#include <exception>

#include "platform/forms/Application.h"
#include "platform/win/KeyboardCapture.h"
#include "platform/win/SystemCalls.h"
#include "toolkit/Win11Painter.h"

TZelHotKeyDialog* ZelHotKeyDialog = nullptr;

LRESULT CALLBACK HotKeyDialogHookProc(int nCode, WPARAM wParam, LPARAM lParam) {
  if (nCode == HC_ACTION && ZelHotKeyDialog) {
    try {
      if (ZelHotKeyDialog->HookKey(wParam, reinterpret_cast<const KBDLLHOOKSTRUCT*>(lParam)->vkCode))
        return 1;  // no window and no other hook sees the key
    } catch (...) {
      Application.HandleException(std::current_exception());
    }
  }
  return CallNextHookEx(nullptr, nCode, wParam, lParam);
}

TZelHotKeyDialog::TZelHotKeyDialog(TComponent* AOwner) : TForm(AOwner) {
  SetCaption(L"Shortcut");
  SetBorderStyle(bsSingle);
  SetColor(0xF3F3F3);
  KeyPreview = true;
  SetClientSize(506, 375);
  const bool dark = Painter->DarkMode();
  FFormStyle = new TZelFormStyleBackdrop(this);
  FFormStyle->SetBackdropType(TZelBackdropType::Mica);
  if (SystemCalls().WindowsVersion().Major <= 6)
    FFormStyle->SetUseWindowsTitlebar(true);
  FFormStyle->SetTheme(dark ? thDark : thLight);
  BuildControls();
  FHotKey = std::make_unique<TZelHotKey>(Handle(), L"Test");
  FHook = InstallLowLevelHook(WH_KEYBOARD_LL, HotKeyDialogHookProc);
}

TZelHotKeyDialog::~TZelHotKeyDialog() = default;

void TZelHotKeyDialog::BuildControls() {
  FCard = new TZelBorder(this);
  FCard->SetBounds(0, 0, 506, 297);
  FCard->SetAlign(alTop);
  FCard->SetRoundTLCorner(false);
  FCard->SetRoundTRCorner(false);
  FCard->SetRoundBLCorner(false);
  FCard->SetRoundBRCorner(false);
  FCard->SetExtendLeft(5);
  FCard->SetExtendRight(5);
  FCard->SetExtendTop(5);
  FCard->SetCornerSize(4);
  FCard->SetParent(this);
  auto addLabel = [this](RECT bounds, TZelTextStyle style, const wchar_t* caption) {
    auto* label = new TZelTextBlock(this);
    label->SetDpi(96);
    label->SetAutoSize(false);
    label->SetBoundsRect(bounds);
    label->SetTextStyle(style);
    label->SetCaption(caption);
    label->SetParent(FCard);
    return label;
  };
  FTitleLabel = addLabel({20, 20, 187, 58}, tsSubtitle, L"Activation shortcut");
  addLabel({20, 64, 477, 102}, tsBody, L"Press a combination of keys to change this shortcut");
  FShortcutLabel = addLabel({20, 160, 477, 198}, tsTitleLarge, L"Shortcut");
  FShortcutLabel->SetAnchors(akLeft | akTop | akRight);
  FShortcutLabel->SetHorizAlignment(TZelAlignment::Center);
  addLabel({20, 252, 477, 290}, tsCaption, L"Only shortcuts that start with Win, Ctrl, Alt or Shift key are valid");
  auto addButton = [this](int left, const wchar_t* caption, bool active, std::function<void()> clicked) {
    auto* button = new TZelButton(this);
    button->SetBounds(left, 317, 150, 38);
    button->SetAnchors(akLeft | akBottom);
    button->SetCaption(caption);
    button->SetActive(active);
    button->OnClicked = [clicked](TComponent*) { clicked(); };
    button->SetParent(this);
    return button;
  };
  FCloseButton = addButton(348, L"Cancel", false, [this] { CloseButtonClicked(); });
  FPrimaryButton = addButton(192, L"Save", true, [this] { PrimaryButtonClicked(); });
  AlignButtons();
}

void TZelHotKeyDialog::SetHotKeyText(const std::wstring& Text) { FHotKey->SetHotKeyText(Text); }

std::wstring TZelHotKeyDialog::GetHotKeyText() const { return FHotKey->GetHotKeyText(); }

void TZelHotKeyDialog::DoShow() {
  FPrimaryButton->SetFocusProgramatically();
  FShortcutLabel->SetCaption(FHotKey->GetHotKeyText());
  // "Save" offers only what can be saved: a preset that is no valid shortcut is not.
  FPrimaryButton->SetEnabled(FHotKey->IsValid());
  FCard->SetHeight(ClientHeight() - 2 * FCloseButton->Height());
  FCard->SetNoFill(Painter->FBGLightCol == 0xFFFFFF);
  // The modifiers already held when the dialog opens count for the first key.
  FCapture = THotKeyCapture::FromKeysHeld();
  FFormStyle->InitControl(this, Monitor().PixelsPerInch);
  TForm::DoShow();
}

void TZelHotKeyDialog::Resize() {
  TForm::Resize();
  AlignButtons();
}

void TZelHotKeyDialog::AlignButtons() {
  if (!FCloseButton || !FPrimaryButton)
    return;
  const int margin = FTitleLabel->Left();
  const int width = (ClientWidth() - 2 * margin - 2) / 2;
  FCloseButton->SetBounds(ClientWidth() - margin - width, FCloseButton->Top(), width, FCloseButton->Height());
  if (FPrimaryButton->Visible())
    FPrimaryButton->SetBounds(FCloseButton->Left() - width - 2, FPrimaryButton->Top(), width, FPrimaryButton->Height());
}

bool TZelHotKeyDialog::HookKey(WPARAM Message, DWORD Vk) {
  const bool down = Message == WM_KEYDOWN || Message == WM_SYSKEYDOWN;
  const bool up = Message == WM_KEYUP || Message == WM_SYSKEYUP;
  if (!down && !up)
    return false;
  const bool swallow = FCapture.KeyEvent(down, Vk, *FHotKey);
  if (down)
    FShortcutLabel->SetCaption(FHotKey->GetHotKeyText());
  FPrimaryButton->SetEnabled(FHotKey->IsValid());
  return swallow;
}

void TZelHotKeyDialog::PrimaryButtonClicked() {
  FDialogResult = TZelContentDialogResult::Primary;
  Close();
}

void TZelHotKeyDialog::CloseButtonClicked() {
  FDialogResult = TZelContentDialogResult::None;
  Close();
}

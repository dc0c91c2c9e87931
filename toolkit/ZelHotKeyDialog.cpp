#include "toolkit/ZelHotKeyDialog.h"

#include <exception>

#include "platform/forms/Application.h"
#include "platform/win/KeyboardCapture.h"
#include "toolkit/Win11Painter.h"
#include "toolkit/ZelDialogParts.h"

TZelHotKeyDialog* ZelHotKeyDialog = nullptr;

namespace {

constexpr wchar_t ValidShortcutsInfo[] = L"Only shortcuts that start with Win, Ctrl, Alt or Shift key are valid";

}  // namespace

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
  FFormStyle = CreateDialogBackdrop(*this, true);
  BuildControls();
  // Built with 96-DPI numbers; a monitor of another DPI scales them.
  if (const int dpi = Monitor().PixelsPerInch; dpi != 96)
    ScaleBy(dpi, 96);
  FHotKey = std::make_unique<TZelHotKey>(Handle(), L"Test");
  FHook = InstallLowLevelHook(WH_KEYBOARD_LL, HotKeyDialogHookProc);
}

TZelHotKeyDialog::~TZelHotKeyDialog() = default;

void TZelHotKeyDialog::BuildControls() {
  FCard = CreateDialogCard(*this, 506, 297);
  auto addLabel = [this](RECT bounds, TZelTextStyle style, const wchar_t* caption) {
    return CreateDialogLabel(*this, *FCard, bounds, style, caption);
  };
  FTitleLabel = addLabel({20, 20, 477, 58}, tsSubtitle, L"Activation shortcut");
  addLabel({20, 64, 477, 102}, tsBody, L"Press a combination of keys to change this shortcut");
  FShortcutLabel = addLabel({20, 160, 477, 198}, tsTitleLarge, L"Shortcut");
  FShortcutLabel->SetAnchors(akLeft | akTop | akRight);
  FShortcutLabel->SetHorizAlignment(TZelAlignment::Center);
  FInfoLabel = addLabel({20, 252, 477, 290}, tsCaption, ValidShortcutsInfo);
  FCloseButton = CreateDialogButton(*this, L"Cancel", [this] { CloseButtonClicked(); });
  FCloseButton->SetBounds(348, 317, 150, 38);
  FPrimaryButton = CreateDialogButton(*this, L"Save", [this] { PrimaryButtonClicked(); });
  FPrimaryButton->SetBounds(192, 317, 150, 38);
  FPrimaryButton->SetActive(true);
  AlignButtons();
}

void TZelHotKeyDialog::SetHotKeyText(const std::wstring& Text) { FHotKey->SetHotKeyText(Text); }

std::wstring TZelHotKeyDialog::GetHotKeyText() const { return FHotKey->GetHotKeyText(); }

void TZelHotKeyDialog::SetTakenShortcut(const TTakenShortcut& Taken) { FTaken = Taken; }

void TZelHotKeyDialog::ShowShortcutState() {
  const bool taken = !FTaken.Text.empty() && FHotKey->GetHotKeyText() == FTaken.Text;
  FPrimaryButton->SetEnabled(FHotKey->IsValid() && !taken);
  FInfoLabel->SetCaption(taken ? FTaken.Sentence() : ValidShortcutsInfo);
}

void TZelHotKeyDialog::DoShow() {
  FPrimaryButton->SetFocusProgramatically();
  FShortcutLabel->SetCaption(FHotKey->GetHotKeyText());
  // "Save" offers only what can be saved: a preset that is no valid shortcut, or is taken, is not.
  ShowShortcutState();
  // Placed from the client area it has now: the caption went into it when the backdrop was made,
  // before the controls were laid out with their 96-DPI numbers, so the design's button row is too high.
  PlaceDialogCardAndButtons(*this, *FCard, FTitleLabel->Left(), *FCloseButton, *FPrimaryButton);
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
  if (FCloseButton && FPrimaryButton)
    LayoutDialogButtons(ClientWidth(), FTitleLabel->Left(), *FCloseButton, *FPrimaryButton);
}

bool TZelHotKeyDialog::HookKey(WPARAM Message, DWORD Vk) {
  const bool down = Message == WM_KEYDOWN || Message == WM_SYSKEYDOWN;
  const bool up = Message == WM_KEYUP || Message == WM_SYSKEYUP;
  if (!down && !up)
    return false;
  const bool swallow = FCapture.KeyEvent(down, Vk, *FHotKey);
  if (down)
    FShortcutLabel->SetCaption(FHotKey->GetHotKeyText());
  ShowShortcutState();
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

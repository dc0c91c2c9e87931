#include "toolkit/ZelComboBox.h"

#include "toolkit/Win11Painter.h"
#include "toolkit/ZelComboBoxPopupForm.h"

TZelComboBox::TZelComboBox(TComponent* owner) : TZelControl(owner) {
  SetBounds(Left(), Top(), 150, 38);
  SetTabStop(true);
}

TZelComboBox::~TZelComboBox() {
  if (FDropDown) {
    FDropDown->OnClosed = nullptr;
    FDropDown->OnItemSelect = nullptr;
    FDropDown->Close();
  }
}

void TZelComboBox::SetItems(std::vector<std::wstring> Value) {
  FItems = std::move(Value);
  Invalidate();
}

std::wstring TZelComboBox::GetText() const {
  if (FItemIndex < 0 || FItemIndex >= static_cast<int>(FItems.size()))
    return L"";
  return FItems[static_cast<size_t>(FItemIndex)];
}

std::wstring TZelComboBox::DisplayText() const {
  const std::wstring line = GetText();
  const size_t equals = line.find(L'=');
  return (equals == std::wstring::npos || equals == 0) ? line : line.substr(0, equals);
}

void TZelComboBox::KeyUp(WORD& Key, TShiftState Shift) {
  TZelControl::KeyUp(Key, Shift);
  if (Key == VK_SPACE) {
    Invalidate();
    OpenDropDown();
  }
}

void TZelComboBox::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  FPressClosesDropDown = FDropDown != nullptr;
  TZelControl::MouseDown(Button, Shift, X, Y);
}

void TZelComboBox::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TZelControl::MouseUp(Button, Shift, X, Y);
  if (std::exchange(FPressClosesDropDown, false)) {
    if (FDropDown)
      FDropDown->Perform(WM_CLOSEPOPUP);
    return;
  }
  OpenDropDown();
}

void TZelComboBox::OpenDropDown() {
  if (FDropDown)
    return;
  auto* form = new TComboBoxPopupForm(nullptr);
  form->Items = FItems;
  form->DropDownCount = DropDownCount;
  form->OnItemSelect = [this](TComponent* sender) { ItemSelected(*static_cast<TComboBoxPopupForm*>(sender)); };
  form->OnClosed = [this](TComponent* sender) {
    if (FDropDown == sender)
      FDropDown = nullptr;
  };
  form->SetItemIndex(FItemIndex);
  form->SetPopupParent(GetParentForm());
  FDropDown = form;
  form->Popup(Dpi(), *this);
}

void TZelComboBox::ItemSelected(TComboBoxPopupForm& Form) {
  FItemIndex = Form.ItemIndex();
  Form.Perform(WM_CLOSEPOPUP);
  if (OnChange)
    OnChange(this);
  Invalidate();
}

void TZelComboBox::Paint() {
  TZelControl::Paint();
  if (!Painter)
    return;
  Painter->DrawComboBox(Dpi(), Canvas(), {0, 0, Width() - 1, Height() - 1},
                        {calc(12), 0, Width() - calc(45), Height()}, DisplayText(), LookState());
}

/*
 * Shows the chosen line in a field and opens a TComboBoxPopupForm on a mouse release or a Space
 * release, learning of picks and of closing through the form's OnItemSelect and OnClosed handlers.
 * FDropDown points at the open form until its OnClosed clears it. FPressClosesDropDown makes the
 * release of a press that met an open drop-down only close it, instead of opening it again.
 */
#include "toolkit/ZelComboBox.h"

#include "platform/forms/MouseRouter.h"
#include "toolkit/Win11Painter.h"
#include "toolkit/ZelComboBoxPopupForm.h"

TZelComboBox::TZelComboBox(TComponent* owner) : TZelControl(owner) {
  SetBounds(Left(), Top(), 150, 38);
  SetTabStop(true);
}

TZelComboBox::~TZelComboBox() {
  // The form frees itself later and its handlers capture this field, so they are cleared before
  // Close, and no call reaches a destroyed field.
  if (FDropDown) {
    FDropDown->OnClosed = nullptr;
    FDropDown->OnItemSelect = nullptr;
    FDropDown->SetPopupParent(nullptr);  // the form below may go with this field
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
  // "Red=1" shows "Red"; "=1" and "Red" show whole, since a leading '=' leaves no name.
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
  if (FDropDown)
    FPressClosesDropDown = true;
  TZelControl::MouseDown(Button, Shift, X, Y);
}

void TZelComboBox::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TZelControl::MouseUp(Button, Shift, X, Y);
  // Reads and clears the flag in one step, so only this release consumes it.
  if (std::exchange(FPressClosesDropDown, false)) {
    if (FDropDown)
      FDropDown->Perform(WM_CLOSEPOPUP);
    return;
  }
  OpenDropDown();
}

void TZelComboBox::OpenDropDown() {
  // At most one drop-down per field at a time.
  if (FDropDown)
    return;
  auto* form = new TComboBoxPopupForm(nullptr);
  form->Items = FItems;
  form->DropDownCount = DropDownCount;
  form->OnItemSelect = [this](TComponent* sender) { ItemSelected(*static_cast<TComboBoxPopupForm*>(sender)); };
  form->OnClosed = [this](TComponent* sender) {
    // Only the drop-down this field still points at may clear FDropDown.
    if (FDropDown != sender)
      return;
    FDropDown = nullptr;
    // A press on the field took the activation from the drop-down, which closed before the press
    // reached the field: that press only closes it.
    if (IsPressedUnderPointer())
      FPressClosesDropDown = true;
  };
  form->SetItemIndex(FItemIndex);
  form->SetPopupParent(GetParentForm());
  FDropDown = form;
  form->Popup(Dpi(), *this);
}

bool TZelComboBox::IsPressedUnderPointer() const {
  // The high bit of GetAsyncKeyState is set while the button is down at this moment.
  if (!(GetAsyncKeyState(VK_LBUTTON) & 0x8000) && !(GetAsyncKeyState(VK_RBUTTON) & 0x8000))
    return false;
  POINT cursor{};
  GetCursorPos(&cursor);
  return MouseRouter.ControlAtScreen(cursor) == this;
}

void TZelComboBox::ItemSelected(TComboBoxPopupForm& Form) {
  // The index is stored before OnChange, so the handler reads the new choice.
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
  // The frame is inset one pixel at the right and bottom; the text starts 12 scaled pixels in and
  // stops 45 scaled pixels before the right edge.
  Painter->DrawComboBox(Dpi(), Canvas(), {0, 0, Width() - 1, Height() - 1}, {calc(12), 0, Width() - calc(45), Height()},
                        DisplayText(), LookState());
}

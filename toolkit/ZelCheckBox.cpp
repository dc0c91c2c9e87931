/*
 * Implements the check box. Space, through the key-activated base, and Toggle both flip the state,
 * fire OnClicked with the new state already set, then repaint. SetChecked goes through
 * SetAndInvalidate and fires nothing.
 */
#include "toolkit/ZelCheckBox.h"

#include "toolkit/Win11Painter.h"

TZelCheckBox::TZelCheckBox(TComponent* owner) : TZelKeyActivatedControl(owner, VK_SPACE) {
  SetBounds(Left(), Top(), 167, 38);
  SetTabStop(true);
}

void TZelCheckBox::SetChecked(bool Value) { SetAndInvalidate(FChecked, Value); }

void TZelCheckBox::SetCaption(const std::wstring& Value) { SetAndInvalidate(FCaption, Value); }

void TZelCheckBox::Toggle() {
  FChecked = !FChecked;
  if (OnClicked)
    OnClicked(this);
  Invalidate();
}

void TZelCheckBox::KeyActivated() { Toggle(); }

void TZelCheckBox::Paint() {
  TZelKeyActivatedControl::Paint();
  if (!Painter)
    return;
  Painter->DrawCheckBox(Dpi(), Canvas(), {0, 0, Width(), Height()}, FCaption, FChecked, LookState());
}

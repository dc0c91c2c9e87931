#include "toolkit/ZelCheckBox.h"

#include "toolkit/Win11Painter.h"

TZelCheckBox::TZelCheckBox(TComponent* owner) : TZelControl(owner) {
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

void TZelCheckBox::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  Toggle();
  TZelControl::MouseUp(Button, Shift, X, Y);
}

void TZelCheckBox::KeyDown(WORD& Key, TShiftState Shift) {
  TZelControl::KeyDown(Key, Shift);
  FKeyRelease.KeyDown(Key);
}

void TZelCheckBox::KeyUp(WORD& Key, TShiftState Shift) {
  TZelControl::KeyUp(Key, Shift);
  if (FKeyRelease.KeyUp(Key)) {
    Toggle();
    Invalidate();
  }
}

void TZelCheckBox::DoExit() {
  FKeyRelease.Forget();
  TZelControl::DoExit();
}

void TZelCheckBox::Paint() {
  TZelControl::Paint();
  if (!Painter)
    return;
  Painter->DrawCheckBox(Dpi(), Canvas(), {0, 0, Width(), Height()}, FCaption, FChecked, LookState());
}

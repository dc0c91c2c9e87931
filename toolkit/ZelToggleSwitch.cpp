#include "toolkit/ZelToggleSwitch.h"

#include "toolkit/Win11Painter.h"

TZelToggleSwitch::TZelToggleSwitch(TComponent* owner) : TZelControl(owner) {
  SetBounds(Left(), Top(), 86, 36);
  SetTabStop(true);
}

void TZelToggleSwitch::SetIsOn(bool Value) { SetAndInvalidate(FIsOn, Value); }

void TZelToggleSwitch::Toggle() {
  SetIsOn(!FIsOn);
  if (OnToggled)
    OnToggled(this);
}

void TZelToggleSwitch::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  Toggle();
  TZelControl::MouseUp(Button, Shift, X, Y);
}

void TZelToggleSwitch::KeyDown(WORD& Key, TShiftState Shift) {
  TZelControl::KeyDown(Key, Shift);
  FKeyRelease.KeyDown(Key);
}

void TZelToggleSwitch::KeyUp(WORD& Key, TShiftState Shift) {
  TZelControl::KeyUp(Key, Shift);
  if (FKeyRelease.KeyUp(Key)) {
    Toggle();
    Invalidate();
  }
}

void TZelToggleSwitch::DoExit() {
  FKeyRelease.Forget();
  TZelControl::DoExit();
}

void TZelToggleSwitch::Paint() {
  TZelControl::Paint();
  if (!Painter)
    return;
  Painter->DrawToggle(Dpi(), Canvas(), {0, 0, Width(), Height()}, FIsOn ? FOnText : FOffText, FIsOn, LookState());
}

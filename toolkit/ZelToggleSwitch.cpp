/*
 * Draws and flips the switch: Toggle, also run by the key-activated base on Space, turns the state
 * over and then fires OnToggled, while SetIsOn only stores the value through SetAndInvalidate.
 */
#include "toolkit/ZelToggleSwitch.h"

#include "toolkit/Win11Painter.h"

TZelToggleSwitch::TZelToggleSwitch(TComponent* owner) : TZelKeyActivatedControl(owner, VK_SPACE) {
  SetBounds(Left(), Top(), 86, 36);
  SetTabStop(true);
}

void TZelToggleSwitch::SetIsOn(bool Value) { SetAndInvalidate(FIsOn, Value); }

void TZelToggleSwitch::Toggle() {
  SetIsOn(!FIsOn);
  if (OnToggled)
    OnToggled(this);
}

void TZelToggleSwitch::KeyActivated() { Toggle(); }

void TZelToggleSwitch::Paint() {
  TZelKeyActivatedControl::Paint();
  if (!Painter)
    return;
  Painter->DrawToggle(Dpi(), Canvas(), {0, 0, Width(), Height()}, FIsOn ? FOnText : FOffText, FIsOn, LookState());
}

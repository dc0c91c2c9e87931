/*
 * Remembers in FPressed which of its keys was pressed on this control, and acts only when that
 * same key is released, then clears it. A repeated press only sets it again. Losing the focus
 * forgets the press, and a left click release acts like a key.
 */
#include "toolkit/ZelKeyActivatedControl.h"

TZelKeyActivatedControl::TZelKeyActivatedControl(TComponent* owner, WORD key, WORD otherKey)
    : TZelControl(owner), FKeys{key, otherKey} {}

void TZelKeyActivatedControl::KeyDown(WORD& Key, TShiftState Shift) {
  TZelControl::KeyDown(Key, Shift);
  if (Key != 0 && (Key == FKeys[0] || Key == FKeys[1]))
    FPressed = Key;
}

void TZelKeyActivatedControl::KeyUp(WORD& Key, TShiftState Shift) {
  TZelControl::KeyUp(Key, Shift);
  // A key zeroed by the base handler never acts.
  if (Key == 0 || Key != FPressed)
    return;
  FPressed = 0;
  KeyActivated();
  Invalidate();
}

void TZelKeyActivatedControl::DoExit() {
  // A release that follows belongs to no press here.
  FPressed = 0;
  TZelControl::DoExit();
}

void TZelKeyActivatedControl::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (IsClickRelease(Button, X, Y))
    KeyActivated();
  TZelControl::MouseUp(Button, Shift, X, Y);
}

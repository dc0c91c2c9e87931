#pragma once
#include "toolkit/ZelControl.h"

// The base of the controls that act when one of their keys is released (Space, and Enter for some).
// They act only on the release of a press they saw themselves: a key pressed on another control that
// moved the focus here, or in a dialog that closed meanwhile, does nothing when released here. A held
// key repeats its press but is released once.
class TZelKeyActivatedControl : public TZelControl {
public:
  // The keys that act; 0 for a second one that is not needed.
  TZelKeyActivatedControl(TComponent* owner, WORD key, WORD otherKey = 0);

protected:
  // One of the keys was released after being pressed on this control, or the left button was.
  virtual void KeyActivated() = 0;

  // The press captured the mouse: a release anywhere arrives here, and only a left one over the control,
  // after a left press on it, acts as the keys do.
  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void KeyDown(WORD& Key, TShiftState Shift) override;
  void KeyUp(WORD& Key, TShiftState Shift) override;
  void DoExit() override;

private:
  WORD FKeys[2];
  WORD FPressed = 0;  // the key pressed here and not yet released
};

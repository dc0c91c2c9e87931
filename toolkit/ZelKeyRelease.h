#pragma once
#include <windows.h>

// Controls that act when a key is released act only on the release of a press they saw themselves: a
// key pressed elsewhere (on the control that moved the focus here, or in a dialog that closed) and
// released over this control does nothing.
class TZelKeyRelease {
public:
  // The keys that act; 0 for a second one that is not needed.
  explicit TZelKeyRelease(WORD key, WORD otherKey = 0) : FKeys{key, otherKey} {}

  void KeyDown(WORD key) {
    if (key != 0 && (key == FKeys[0] || key == FKeys[1]))
      FPressed = key;
  }
  // True when this release ends a press of one of the keys that this control saw.
  bool KeyUp(WORD key) {
    const bool ends = key != 0 && key == FPressed;
    if (ends)
      FPressed = 0;
    return ends;
  }
  // The focus left: a release that follows belongs to no press here.
  void Forget() { FPressed = 0; }

private:
  WORD FKeys[2];
  WORD FPressed = 0;
};

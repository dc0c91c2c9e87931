/*
 * Builds TShiftState sets from the keyboard state and from mouse message flags.
 */
#include "platform/forms/InputTypes.h"

#include <windows.h>

TShiftState KeyboardShiftState() {
  TShiftState state = 0;
  // GetKeyState is negative while the key is down.
  if (GetKeyState(VK_SHIFT) < 0)
    state |= ssShift;
  if (GetKeyState(VK_MENU) < 0)
    state |= ssAlt;
  if (GetKeyState(VK_CONTROL) < 0)
    state |= ssCtrl;
  return state;
}

TShiftState MouseShiftState(unsigned long long mkFlags) {
  TShiftState state = 0;
  if (mkFlags & MK_SHIFT)
    state |= ssShift;
  if (mkFlags & MK_CONTROL)
    state |= ssCtrl;
  if (mkFlags & MK_LBUTTON)
    state |= ssLeft;
  if (mkFlags & MK_RBUTTON)
    state |= ssRight;
  if (mkFlags & MK_MBUTTON)
    state |= ssMiddle;
  // MK_ flags carry no Alt, so it comes from the keyboard.
  if (GetKeyState(VK_MENU) < 0)
    state |= ssAlt;
  return state;
}

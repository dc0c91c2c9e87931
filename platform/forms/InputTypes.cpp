#include "platform/forms/InputTypes.h"

#include <windows.h>

TShiftState KeyboardShiftState() {
  TShiftState state = 0;
  if (GetKeyState(VK_SHIFT) < 0)
    state |= ssShift;
  if (GetKeyState(VK_MENU) < 0)
    state |= ssAlt;
  if (GetKeyState(VK_CONTROL) < 0)
    state |= ssCtrl;
  return state;
}

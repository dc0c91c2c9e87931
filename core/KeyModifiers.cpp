#include "core/KeyModifiers.h"

namespace {

bool IsHeld(int virtualKey) { return (GetKeyState(virtualKey) & 0x8000) != 0; }

}  // namespace

TModifierState ReadModifierState() {
  TModifierState state;
  state.Alt = IsHeld(VK_MENU);
  state.Ctrl = IsHeld(VK_CONTROL);
  state.Shift = IsHeld(VK_SHIFT);
  state.Win = IsHeld(VK_LWIN) || IsHeld(VK_RWIN);
  return state;
}

bool IsModifierKey(WORD virtualKey) {
  switch (virtualKey) {
    case VK_SHIFT:
    case VK_CONTROL:
    case VK_MENU:
    case VK_LWIN:
    case VK_RWIN:
    case VK_LSHIFT:
    case VK_RSHIFT:
    case VK_LCONTROL:
    case VK_RCONTROL:
    case VK_LMENU:
    case VK_RMENU:
      return true;
    default:
      return false;
  }
}

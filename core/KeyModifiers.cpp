#include "core/KeyModifiers.h"

// One call for all of them: each key-state call is a round trip to the window system, and the keyboard
// hook reads them while it holds the key.
TModifierState ReadModifierState() {
  BYTE keys[256] = {};
  if (!GetKeyboardState(keys))
    return {};
  const auto held = [&keys](int virtualKey) { return (keys[virtualKey] & 0x80) != 0; };
  TModifierState state;
  state.Alt = held(VK_MENU);
  state.Ctrl = held(VK_CONTROL);
  state.Shift = held(VK_SHIFT);
  state.Win = held(VK_LWIN) || held(VK_RWIN);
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

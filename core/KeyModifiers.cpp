#include "core/KeyModifiers.h"

namespace {

bool IsHeld(int virtualKey) { return (GetKeyState(virtualKey) & 0x8000) != 0; }

}  // namespace

// Each key-state call is a round trip to the window system, and the keyboard hook reads the modifiers
// while it holds the key: two calls rather than five. GetKeyState brings the thread's key state up to
// date with the keyboard, which GetKeyboardState alone does not; that one then reads the others.
TModifierState ReadModifierState() {
  TModifierState state;
  state.Alt = IsHeld(VK_MENU);
  BYTE keys[256] = {};
  if (!GetKeyboardState(keys)) {
    state.Ctrl = IsHeld(VK_CONTROL);
    state.Shift = IsHeld(VK_SHIFT);
    state.Win = IsHeld(VK_LWIN) || IsHeld(VK_RWIN);
    return state;
  }
  const auto held = [&keys](int virtualKey) { return (keys[virtualKey] & 0x80) != 0; };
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

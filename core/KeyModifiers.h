#pragma once
#include <windows.h>

// The modifiers held while a key or button goes down.
struct TModifierState {
  bool Win = false;
  bool Ctrl = false;
  bool Alt = false;
  bool Shift = false;

  // Ctrl, Alt or Win: what makes a key press a shortcut (Shift alone does not).
  bool MakesShortcut() const { return Ctrl || Alt || Win; }
  bool operator==(const TModifierState&) const = default;
};

// The modifiers as the calling thread's key state has them (GetKeyState).
TModifierState ReadModifierState();

// Shift, Ctrl, Alt and the Win keys, generic and left/right codes alike: they never get a cap of their own.
bool IsModifierKey(WORD virtualKey);

#pragma once
#include <windows.h>

#include <string>

#include "platform/win/HotKeyHandles.h"

// One system-wide hotkey registration for a window, under the global atom of a name as its id. Holds
// the atom for as long as it lives, and the registration when Windows granted it (a combination another
// window holds is refused without notice); releases both.
class THotKeyRegistration {
public:
  THotKeyRegistration(HWND handle, const std::wstring& name, UINT modifiers, UINT key);

  // The hotkey id: the atom, 0 when no atom could be had (and nothing was registered).
  WORD Id() const { return FAtom.Get(); }
  bool Registered() const { return static_cast<bool>(FHotKey); }

private:
  // In this order: the registration goes before the atom that is its id.
  TGlobalAtom FAtom;
  THotKeyHandle FHotKey;
};

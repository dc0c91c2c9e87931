#pragma once
#include <windows.h>

#include <string>

// One system-wide hotkey registration for a window, under the global atom of a name as its id. Holds
// the atom for as long as it lives, and the registration when Windows granted it (a combination another
// window holds is refused without notice); releases both.
class THotKeyRegistration {
public:
  THotKeyRegistration(HWND handle, const std::wstring& name, UINT modifiers, UINT key);
  ~THotKeyRegistration();
  THotKeyRegistration(const THotKeyRegistration&) = delete;
  THotKeyRegistration& operator=(const THotKeyRegistration&) = delete;

  // The hotkey id: the atom, 0 when no atom could be had (and nothing was registered).
  WORD Id() const { return FAtom; }
  bool Registered() const { return FRegistered; }

private:
  HWND FHandle;
  ATOM FAtom = 0;
  bool FRegistered = false;
};

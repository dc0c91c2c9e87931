#include "toolkit/HotKeyRegistration.h"

THotKeyRegistration::THotKeyRegistration(HWND handle, const std::wstring& name, UINT modifiers, UINT key)
    : FHandle(handle), FAtom(GlobalAddAtomW(name.c_str())) {
  if (FAtom != 0)
    FRegistered = RegisterHotKey(FHandle, FAtom, modifiers, key) != FALSE;
}

THotKeyRegistration::~THotKeyRegistration() {
  // Only a granted registration is undone; a refused one has nothing to undo.
  if (FRegistered)
    UnregisterHotKey(FHandle, FAtom);
  if (FAtom != 0)
    GlobalDeleteAtom(FAtom);
}

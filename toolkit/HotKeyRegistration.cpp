/*
 * The atom is added first because the registration uses it as its id.
 */
#include "toolkit/HotKeyRegistration.h"

THotKeyRegistration::THotKeyRegistration(HWND handle, const std::wstring& name, UINT modifiers, UINT key)
    : FAtom(GlobalAddAtomW(name.c_str())), FHotKey(RegisterHotKeyHandle(handle, FAtom.Get(), modifiers, key)) {}

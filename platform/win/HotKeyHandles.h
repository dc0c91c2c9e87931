#pragma once
#include <windows.h>

#include "platform/rtl/UniqueHandle.h"

// A global atom taken with GlobalAddAtomW: GlobalDeleteAtom.
struct TGlobalAtomTraits {
  using TValue = ATOM;
  static TValue Invalid() noexcept { return 0; }
  static bool IsValid(const TValue& value) noexcept { return value != 0; }
  static void Close(const TValue& value) noexcept { GlobalDeleteAtom(value); }
};
using TGlobalAtom = TUniqueHandle<TGlobalAtomTraits>;

// A hotkey granted by RegisterHotKey: unregistered for the same window and id.
struct THotKeyTraits {
  struct TValue {
    HWND Window;
    int Id;
  };
  static TValue Invalid() noexcept { return {nullptr, 0}; }
  static bool IsValid(const TValue& value) noexcept { return value.Id != 0; }
  static void Close(const TValue& value) noexcept { UnregisterHotKey(value.Window, value.Id); }
};
using THotKeyHandle = TUniqueHandle<THotKeyTraits>;
// Registers the hotkey; empty when Windows refuses it (another window holds the combination, say).
inline THotKeyHandle RegisterHotKeyHandle(HWND window, int id, UINT modifiers, UINT key) {
  if (id == 0 || !RegisterHotKey(window, id, modifiers, key))
    return {};
  return THotKeyHandle({window, id});
}

/*
 * Thin wrappers over DwmSetWindowAttribute: each passes its value as a DWORD, gives its size to
 * the call, and returns the HRESULT unchanged.
 */
#include "toolkit/DesktopWindowManager.h"

#include "platform/win/SystemCalls.h"

namespace {

HRESULT SetAttribute(HWND window, DWORD attribute, DWORD value) {
  return SystemCalls().DwmSetWindowAttribute(window, attribute, &value, sizeof(value));
}

}  // namespace

HRESULT SetWindowCornerPreference(HWND Window, DWORD Value) { return SetAttribute(Window, 33, Value); }
HRESULT SetImmersiveDarkMode(HWND Window, DWORD Value) { return SetAttribute(Window, 20, Value); }
HRESULT SetSystemBackdropType(HWND Window, DWORD Value) { return SetAttribute(Window, 38, Value); }
HRESULT SetMicaEffect(HWND Window, DWORD Value) { return SetAttribute(Window, 1029, Value); }

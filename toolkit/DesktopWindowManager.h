#pragma once
#include <windows.h>

// Window attributes of the desktop window manager. Each answers DwmSetWindowAttribute's result, which
// callers may ignore: an attribute a Windows release does not know simply changes nothing.
HRESULT SetWindowCornerPreference(HWND Window, DWORD Value);  // 2: round
HRESULT SetImmersiveDarkMode(HWND Window, DWORD Value);       // 1: dark frame
HRESULT SetSystemBackdropType(HWND Window, DWORD Value);      // 2 Mica, 3 acrylic, 4 tabbed
HRESULT SetMicaEffect(HWND Window, DWORD Value);              // Mica on the first Windows 11 builds

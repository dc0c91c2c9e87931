#pragma once
#include <windows.h>

#include "platform/win/HookHandle.h"

// The low-level keyboard hook: passes every event on, then records the key-downs that the keystroke
// overlay shows, while that exists, for the overlay to draw from the message loop (TInputQueue).

// The installed hook; empty when none is.
extern THookHandle KeyboardHookHandle;

// Installs the hook, removing one installed before (two would show every key twice). EError when the
// system refuses it; no hook is installed then.
void InstallKeyboardHook();
// Keys recorded and not yet drawn are dropped with the hook.
void UninstallKeyboardHook();
// The state of the keystroke highlight as the main form sees it.
bool IsKeyboardHookInstalled();

LRESULT CALLBACK KeyboardHookProc(int nCode, WPARAM wParam, LPARAM lParam);

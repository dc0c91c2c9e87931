#pragma once
#include <windows.h>

#include "platform/win/HookHandle.h"

// The low-level keyboard hook: passes every event on, then hands it to the keystroke overlay while that
// exists.

// The installed hook; empty when none is.
extern THookHandle KeyboardHookHandle;

// Installs the hook, removing one installed before (two would show every key twice). EError when the
// system refuses it; no hook is installed then.
void InstallKeyboardHook();
void UninstallKeyboardHook();
// The state of the keystroke highlight as the main form sees it.
bool IsKeyboardHookInstalled();

LRESULT CALLBACK KeyboardHookProc(int nCode, WPARAM wParam, LPARAM lParam);

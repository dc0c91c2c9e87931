#pragma once
#include <windows.h>

#include "platform/win/HookHandle.h"

// The low-level mouse hook: passes every event on, then hands button presses and releases to the cursor
// halo and button presses to the keystroke overlay, whichever of them exists at the time.

// The installed hook; empty when none is.
extern THookHandle MouseHookHandle;

// Installs the hook, removing one installed before (two would hand every click on twice). EError when
// the system refuses it; no hook is installed then.
void InstallMouseHook();
void UninstallMouseHook();

LRESULT CALLBACK MouseHookProc(int nCode, WPARAM wParam, LPARAM lParam);

#pragma once
#include <windows.h>

#include "platform/win/HookHandle.h"

// The low-level mouse hook: passes every event on, then records button presses and releases for the
// cursor halo and button presses for the keystroke overlay, whichever of them exists at the time, for
// them to handle from the message loop (TInputQueue). Moves only wake a halo that rests.

// The installed hook; empty when none is.
extern THookHandle MouseHookHandle;

// Installs the hook, removing one installed before (two would hand every click on twice). EError when
// the system refuses it; no hook is installed then.
void InstallMouseHook();
// Events recorded and not yet handled are dropped with the hook.
void UninstallMouseHook();

LRESULT CALLBACK MouseHookProc(int nCode, WPARAM wParam, LPARAM lParam);

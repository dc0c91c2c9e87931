#pragma once
#include <windows.h>

#include "platform/rtl/UniqueHandle.h"

// Owns an installed Windows hook and removes it. Removal failures are ignored: the hook is gone either
// way once its thread ends.
using THookHandle = TUniqueHandle<TNullHandleTraits<HHOOK, &UnhookWindowsHookEx>>;

// Installs a low-level hook for the whole desktop, called back on this thread; EError when refused.
THookHandle InstallLowLevelHook(int kind, HOOKPROC procedure);

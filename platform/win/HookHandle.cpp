/*
 * Installs a low-level hook, owned by the returned handle, or throws EError naming the hook kind.
 */
#include "platform/win/HookHandle.h"

#include <string>

#include "platform/rtl/Errors.h"

THookHandle InstallLowLevelHook(int kind, HOOKPROC procedure) {
  // Thread id 0 hooks every thread of the desktop.
  HHOOK hook = SetWindowsHookExW(kind, procedure, GetModuleHandleW(nullptr), 0);
  if (!hook)
    throw EError("SetWindowsHookEx(" + std::to_string(kind) + ") failed with error " + std::to_string(GetLastError()));
  return THookHandle(hook);
}

#pragma once
#include <windows.h>

#include "platform/rtl/UniqueHandle.h"

// Owns a window and destroys it. A window can also be destroyed by the system (with its owner, say):
// its owner object then calls Detach from WM_NCDESTROY so the dead handle is never destroyed again.
using TWindowHandle = TUniqueHandle<TNullHandleTraits<HWND, &DestroyWindow>>;

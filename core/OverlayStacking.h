#pragma once
#include <windows.h>

// The program's overlays (the keystroke overlay, the cursor halo and its click marks) share the top of
// the topmost band. Each puts itself back on top only when a window that is not one of them lies above
// it: overlays that each insisted on the very top would restack one another on every frame.

// Whether a visible window that is not one of the program's overlays lies above window.
bool IsCoveredByOtherWindow(HWND window);

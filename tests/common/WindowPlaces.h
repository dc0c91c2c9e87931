#pragma once
#include <windows.h>

// Where a top-level window stands, on the screen and among the others.
RECT WindowRect(HWND window);
POINT CentreOf(const RECT& r);
// Whether upper lies above lower in the z-order of the top-level windows.
bool IsAbove(HWND upper, HWND lower);

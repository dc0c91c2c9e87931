#pragma once
#include <windows.h>

#include <optional>

// The program's overlays (the keystroke overlay, the cursor halo and its click marks) share the top of
// the topmost band. Each puts itself back on top only when a window that is not one of them lies above
// it: overlays that each insisted on the very top would restack one another on every frame.

// Whether a visible window that is not one of the program's overlays lies above window; given an area
// (the window's place on the screen), only such a window that overlaps it counts, so that a program that
// keeps a window of its own topmost elsewhere on the screen is left alone.
bool IsCoveredByOtherWindow(HWND window, const std::optional<RECT>& area = std::nullopt);

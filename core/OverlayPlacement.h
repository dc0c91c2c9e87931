#pragma once
#include <windows.h>

#include <cstdint>

// Where the keystroke overlay goes in the work area of its monitor. In corner mode (bar false) the
// window moves across the free width by posHoriz and down the free height by posVert, both in thirds of
// a percent: 0 is the left (top) edge, 300 the right (bottom) edge. A bar starts at the work area's left.
POINT OverlayWindowPos(const RECT& workArea, int width, int height, bool bar, int posHoriz, int posVert);

// The constant alpha of the overlay's frames for an opacity in percent. A hand-edited opacity outside
// 0..100 is clamped, never wrapped around a byte.
uint8_t KeyConstantAlpha(int keyAlpha);

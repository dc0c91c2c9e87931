#pragma once
#include <windows.h>

#include "platform/gdiplus/GdiPlus.h"

// The floating-point rectangles GDI+ draws with, made from pixel coordinates: the toolkit's one
// conversion from a RECT, or from a left, top, width and height in pixels.
inline Gdiplus::RectF ToRectF(float left, float top, float width, float height) {
  return Gdiplus::RectF(left, top, width, height);
}

inline Gdiplus::RectF ToRectF(const RECT& rect) {
  return ToRectF(static_cast<float>(rect.left), static_cast<float>(rect.top),
                 static_cast<float>(rect.right - rect.left), static_cast<float>(rect.bottom - rect.top));
}

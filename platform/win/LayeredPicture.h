#pragma once
#include <cstdint>

#include "platform/gdiplus/GdiPlus.h"

// Pushes a GDI+ picture into a layered window with UpdateLayeredWindow: per-pixel alpha from the picture
// times the constant Alpha, at the window's current position, Width x Height taken from the picture's
// top-left corner. Throws EError when the picture cannot be converted or the window refuses it.
void PushLayeredPicture(HWND window, Gdiplus::Bitmap& picture, int width, int height, uint8_t alpha);

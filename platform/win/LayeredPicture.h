#pragma once
#include <windows.h>

#include <cstdint>
#include <memory>

#include "platform/forms/Bitmap.h"
#include "platform/gdiplus/GdiPlus.h"

// The picture of a layered window: one 32-bit premultiplied top-down DIB section on a memory DC (a
// TBitmap), kept from push to push while the size stays, with a GDI+ bitmap over its bits so that frames
// are drawn straight into what UpdateLayeredWindow reads (no conversion, no new bitmap or DC per frame).
class TLayeredSurface {
public:
  TLayeredSurface() = default;
  ~TLayeredSurface();
  TLayeredSurface(const TLayeredSurface&) = delete;
  TLayeredSurface& operator=(const TLayeredSurface&) = delete;

  // Makes the surface width x height, all transparent; a surface of that size already is kept as it is.
  // EError when the system refuses the bitmap.
  void Resize(int width, int height);
  int Width() const { return FPixels.Width(); }
  int Height() const { return FPixels.Height(); }
  bool Empty() const { return !FPicture; }

  // Makes the surface width x height and copies the picture's top-left corner into it, the rest
  // transparent. EError when the picture cannot be read (the surface is emptied).
  void Assign(Gdiplus::Bitmap& picture, int width, int height);

  // A GDI+ bitmap over the pixels (PixelFormat32bppPARGB); valid until the next Resize.
  Gdiplus::Bitmap& Picture() const { return *FPicture; }
  // Row y of the premultiplied pixels.
  uint32_t* Row(int y) { return FPixels.ScanLine(y); }

  // Pushes the surface into the layered window at its current position, per-pixel alpha times the
  // constant alpha. Only `dirty` needs to reach the screen when given (the rest is as pushed before).
  // EError when the window refuses it (one that is not layered, for example).
  void Push(HWND window, uint8_t alpha, const RECT* dirty = nullptr);

private:
  TBitmap FPixels;
  // Over FPixels' bits: goes before them.
  std::unique_ptr<Gdiplus::Bitmap> FPicture;
};

// Pushes a GDI+ picture into a layered window with UpdateLayeredWindow: per-pixel alpha from the picture
// times the constant Alpha, at the window's current position, Width x Height taken from the picture's
// top-left corner. Throws EError when the picture cannot be read or the window refuses it.
void PushLayeredPicture(HWND window, Gdiplus::Bitmap& picture, int width, int height, uint8_t alpha);

#pragma once
#include <windows.h>

#include <cstdint>
#include <memory>

#include "platform/gdiplus/GdiPlus.h"
#include "platform/win/GdiHandles.h"

// The picture of a layered window: one 32-bit premultiplied top-down DIB section selected into a memory
// DC, kept from push to push while the size stays, with a GDI+ bitmap over its bits so that frames are
// drawn straight into what UpdateLayeredWindow reads (no conversion, no new bitmap or DC per frame).
class TLayeredSurface {
public:
  TLayeredSurface();
  ~TLayeredSurface();
  TLayeredSurface(const TLayeredSurface&) = delete;
  TLayeredSurface& operator=(const TLayeredSurface&) = delete;

  // Makes the surface width x height, all transparent; a surface of that size already is kept as it is.
  // EError when the system refuses the bitmap.
  void Resize(int width, int height);
  int Width() const { return FWidth; }
  int Height() const { return FHeight; }
  bool Empty() const { return FWidth == 0 || FHeight == 0; }

  // A GDI+ bitmap over the pixels (PixelFormat32bppPARGB); valid until the next Resize.
  Gdiplus::Bitmap& Picture() const { return *FPicture; }
  // Row y of the premultiplied pixels.
  uint32_t* Row(int y) const { return FBits + static_cast<ptrdiff_t>(y) * FWidth; }

  // Pushes the surface into the layered window at its current position, per-pixel alpha times the
  // constant alpha. Only `dirty` needs to reach the screen when given (the rest is as pushed before).
  // EError when the window refuses it (one that is not layered, for example).
  void Push(HWND window, uint8_t alpha, const RECT* dirty = nullptr) const;

private:
  void Release();

  // In this order: the bitmap is selected out before it goes, and both before the DC.
  TMemoryDC FDC;
  TBitmapHandle FBitmap;
  TSelectedObject FSelected;
  uint32_t* FBits = nullptr;
  int FWidth = 0;
  int FHeight = 0;
  std::unique_ptr<Gdiplus::Bitmap> FPicture;
};

// Pushes a GDI+ picture into a layered window with UpdateLayeredWindow: per-pixel alpha from the picture
// times the constant Alpha, at the window's current position, Width x Height taken from the picture's
// top-left corner. Throws EError when the picture cannot be read or the window refuses it.
void PushLayeredPicture(HWND window, Gdiplus::Bitmap& picture, int width, int height, uint8_t alpha);

#include "platform/win/LayeredPicture.h"

#include <algorithm>
#include <string>

#include "platform/rtl/Errors.h"

TLayeredSurface::~TLayeredSurface() = default;

void TLayeredSurface::Resize(int width, int height) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  if (width == Width() && height == Height())
    return;
  FPicture.reset();
  FPixels.SetSize(width, height);  // zeroed: transparent
  if (width == 0 || height == 0)
    return;
  auto picture = std::make_unique<Gdiplus::Bitmap>(width, height, width * 4, PixelFormat32bppPARGB,
                                                   reinterpret_cast<BYTE*>(Row(0)));
  if (picture->GetLastStatus() != Gdiplus::Ok)
    throw EError("cannot draw into a " + std::to_string(width) + " x " + std::to_string(height) + " surface");
  FPicture = std::move(picture);
}

void TLayeredSurface::Push(HWND window, uint8_t alpha, const RECT* dirty) {
  // GDI may still hold drawing of its own for the DIB; GDI+ wrote straight into its memory.
  GdiFlush();
  SIZE size{Width(), Height()};
  POINT source{0, 0};
  BLENDFUNCTION blend{AC_SRC_OVER, 0, alpha, AC_SRC_ALPHA};
  UPDATELAYEREDWINDOWINFO info{};
  info.cbSize = sizeof(info);
  info.psize = &size;
  info.hdcSrc = FPixels.Canvas().Handle();
  info.pptSrc = &source;
  info.pblend = &blend;
  info.dwFlags = ULW_ALPHA;
  info.prcDirty = dirty;
  if (!UpdateLayeredWindowIndirect(window, &info))
    throw EError("UpdateLayeredWindow failed with error " + std::to_string(GetLastError()));
}

void TLayeredSurface::Assign(Gdiplus::Bitmap& picture, int width, int height) {
  Resize(width, height);
  if (Empty())
    return;
  // Read straight into the surface, converted to premultiplied alpha on the way.
  const int copyWidth = std::min(Width(), static_cast<int>(picture.GetWidth()));
  const int copyHeight = std::min(Height(), static_cast<int>(picture.GetHeight()));
  // What the picture does not cover is transparent, in a surface kept from before as well.
  if (copyWidth < Width() || copyHeight < Height())
    FPixels.Fill(0);
  if (copyWidth <= 0 || copyHeight <= 0)
    return;
  Gdiplus::BitmapData data{};
  data.Width = static_cast<UINT>(copyWidth);
  data.Height = static_cast<UINT>(copyHeight);
  data.Stride = Width() * 4;
  data.PixelFormat = PixelFormat32bppPARGB;
  data.Scan0 = Row(0);
  Gdiplus::Rect area(0, 0, copyWidth, copyHeight);
  const Gdiplus::Status status = picture.LockBits(
      &area, Gdiplus::ImageLockModeRead | Gdiplus::ImageLockModeUserInputBuf, PixelFormat32bppPARGB, &data);
  if (status != Gdiplus::Ok) {
    Resize(0, 0);  // nothing half-copied stays for the next push
    throw EError("cannot read the picture (GDI+ status " + std::to_string(status) + ")");
  }
  picture.UnlockBits(&data);
}

void PushLayeredPicture(HWND window, Gdiplus::Bitmap& picture, int width, int height, uint8_t alpha) {
  TLayeredSurface surface;
  surface.Assign(picture, width, height);
  surface.Push(window, alpha);
}

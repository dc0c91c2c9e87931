/*
 * Wraps a 32-bit top-down DIB section selected into its own memory DC, giving a canvas for GDI
 * drawing and direct pixel access. A registry of live bitmaps lets FromDC map a DC back to its
 * bitmap. A bitmap joins it only once it has a DC and leaves it on Release.
 */
#include "platform/forms/Bitmap.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "platform/rtl/Errors.h"

namespace {

std::vector<TBitmap*>& LiveBitmaps() {
  static std::vector<TBitmap*> bitmaps;
  return bitmaps;
}

}  // namespace

TBitmap::~TBitmap() { Release(); }

TBitmap* TBitmap::FromDC(HDC dc) {
  if (!dc)
    return nullptr;
  for (TBitmap* bitmap : LiveBitmaps())
    if (bitmap->FDC.Get() == dc)
      return bitmap;
  return nullptr;
}

void TBitmap::Release() {
  // The canvas is detached and the bitmap leaves the registry before the DC they refer to is
  // freed; FSelected, made from FDC, goes before it.
  FCanvas.SetHandle(nullptr);
  std::erase(LiveBitmaps(), this);
  FSelected.Reset();
  FDC.Reset();
  FBitmap.Reset();
  FBits = nullptr;
  FWidth = FHeight = 0;
}

void TBitmap::SetSize(int width, int height) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  if (width == FWidth && height == FHeight)
    return;
  Release();
  // A zero dimension leaves no bitmap but still records the size, so a later equal request returns
  // early.
  if (width == 0 || height == 0) {
    FWidth = width;
    FHeight = height;
    return;
  }
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // top-down
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  TBitmapHandle bitmap(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  if (!bitmap)
    throw EError("cannot make a " + std::to_string(width) + " x " + std::to_string(height) + " bitmap");
  TMemoryDC dc(CreateCompatibleDC(nullptr));
  if (!dc)
    throw EError("cannot make a device context for a bitmap");
  FBitmap = std::move(bitmap);
  FDC = std::move(dc);
  FSelected = SelectInto(FDC.Get(), FBitmap.Get());
  FBits = static_cast<uint32_t*>(bits);
  FWidth = width;
  FHeight = height;
  FCanvas.SetHandle(FDC.Get());
  LiveBitmaps().push_back(this);
}

uint32_t* TBitmap::ScanLine(int y) {
  if (!FBits || y < 0 || y >= FHeight)
    return nullptr;
  // GdiFlush finishes queued GDI drawing, so the pixels reached directly are current.
  GdiFlush();
  return FBits + static_cast<size_t>(y) * FWidth;
}

uint32_t TBitmap::Pixel(int x, int y) const {
  if (!FBits || x < 0 || y < 0 || x >= FWidth || y >= FHeight)
    return 0;
  GdiFlush();
  return FBits[static_cast<size_t>(y) * FWidth + x];
}

void TBitmap::Fill(uint32_t value) {
  if (!FBits)
    return;
  GdiFlush();
  std::fill(FBits, FBits + static_cast<size_t>(FWidth) * FHeight, value);
}

#include "toolkit/Brightness.h"

#include <algorithm>

#include "toolkit/ZelColorUtils.h"

namespace {

// Writes rows of 32-bit ARGB pixels into the whole bitmap; false when it cannot be locked (the old
// picture stays).
template <class PixelOf>
bool FillBitmap(Gdiplus::Bitmap& bitmap, PixelOf pixelOf) {
  const Gdiplus::Rect area(0, 0, static_cast<INT>(bitmap.GetWidth()), static_cast<INT>(bitmap.GetHeight()));
  Gdiplus::BitmapData data{};
  if (bitmap.LockBits(&area, Gdiplus::ImageLockModeWrite, PixelFormat32bppARGB, &data) != Gdiplus::Ok)
    return false;
  for (int y = 0; y < area.Height; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(data.Scan0) + y * data.Stride);
    for (int x = 0; x < area.Width; ++x) row[x] = pixelOf(x, y);
  }
  bitmap.UnlockBits(&data);
  return true;
}

}  // namespace

TBrightness::TBrightness() {
  FMaxX = 359;
  FMaxY = 100;
  FMaxZ = 100;
  FImgXY = std::make_unique<Gdiplus::Bitmap>(360, 101, PixelFormat32bppARGB);
  FImgZ = std::make_unique<Gdiplus::Bitmap>(101, 1, PixelFormat32bppARGB);
}

uint32_t TBrightness::Pixel(int H, int S, int V) const {
  int r = 0, g = 0, b = 0;
  HSVToRGB(H, S, V, r, g, b);
  if (FWebOnly) {
    r = r / 51 * 51;
    g = g / 51 * 51;
    b = b / 51 * 51;
  }
  return 0xFF000000u | (static_cast<uint32_t>(r) << 16) | (static_cast<uint32_t>(g) << 8) | static_cast<uint32_t>(b);
}

void TBrightness::SetBr(int Value) {
  if (Value == FBr)
    return;
  FBr = Value;
  DrawImgXY();
}

void TBrightness::SetH(int Value) {
  if (Value == FH)
    return;
  FH = Value;
  DrawImgZ();
}

void TBrightness::SetS(int Value) {
  if (Value == FS)
    return;
  FS = Value;
  DrawImgZ();
}

void TBrightness::DrawImgXY() {
  if (FUpdating)
    return;
  const int offset = FWebOnly ? FOffsetY : 0;
  // The top row has saturation 100 (plus the offset), the bottom row 0; a saturation past 0..100 would
  // give channels outside 0..255, so the shifted rows stop at the ends.
  const auto saturation = [&](int y) { return std::clamp(101 + offset - y - 1, 0, 100); };
  if (!FillBitmap(*FImgXY, [&](int x, int y) { return Pixel(x, saturation(y), FBr); }))
    return;
  if (OnDrawImgXY)
    OnDrawImgXY();
}

void TBrightness::DrawImgZ() {
  if (FUpdating)
    return;
  if (!FillBitmap(*FImgZ, [&](int x, int) { return Pixel(FH, FS, x); }))
    return;
  if (OnDrawImgZ)
    OnDrawImgZ();
}

#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/gdiplus/GdiPlus.h"

// An integer pixel rectangle, right and bottom exclusive.
struct TSvgPixelRect {
  int Left = 0, Top = 0, Right = 0, Bottom = 0;

  bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
  TSvgPixelRect Intersect(const TSvgPixelRect& other) const;
};

// Premultiplied ARGB pixels in memory of our own, with a GDI+ graphics that draws straight into them,
// so that GDI+ shapes and the pixel operations below work on the same buffer.
class TSvgCanvas {
public:
  TSvgCanvas(int width, int height);
  TSvgCanvas(const TSvgCanvas&) = delete;
  TSvgCanvas& operator=(const TSvgCanvas&) = delete;

  int Width() const { return FWidth; }
  int Height() const { return FHeight; }
  TSvgPixelRect Bounds() const { return {0, 0, FWidth, FHeight}; }
  Gdiplus::Graphics& Graphics() { return *FGraphics; }
  // The pixels, after GDI+ has finished what it was drawing.
  uint32_t* Pixels();
  // Size in pixels; the buffer itself never moves, GDI+ draws into it.
  size_t PixelCount() const { return FPixels.size(); }
  void Clear();
  void ClearRect(const TSvgPixelRect& rect);

private:
  int FWidth, FHeight;
  std::vector<uint32_t> FPixels;
  std::unique_ptr<Gdiplus::Bitmap> FBitmap;
  std::unique_ptr<Gdiplus::Graphics> FGraphics;
};

// Pixel operations on premultiplied ARGB buffers of one width.

// Every channel times factor / 256 (factor 0..256).
inline uint32_t ScalePixel(uint32_t pixel, uint32_t factor) {
  const uint32_t rb = ((pixel & 0x00FF00FF) * factor >> 8) & 0x00FF00FF;
  const uint32_t ag = (((pixel >> 8) & 0x00FF00FF) * factor) & 0xFF00FF00;
  return rb | ag;
}

// Source over destination.
inline uint32_t PixelOver(uint32_t dst, uint32_t src) { return src + ScalePixel(dst, 256 - (src >> 24)); }

// Draws `source` over `target` with the opacity applied, within `rect`.
void CompositeOver(uint32_t* target, const uint32_t* source, int width, const TSvgPixelRect& rect, double opacity);
// Scales every pixel by the alpha of the mask pixel at the same place.
void MultiplyByMask(uint32_t* pixels, const uint32_t* mask, int width, int height);
// Clears every pixel outside `keep`.
void ClearOutside(uint32_t* pixels, int width, int height, const TSvgPixelRect& keep);
// Gaussian blur with the given deviations in pixels, approximated by three box blurs per axis as SVG
// allows, at the same cost per pixel whatever the deviation; pixels outside `rect` count as
// transparent and stay untouched.
void GaussianBlur(uint32_t* pixels, int width, const TSvgPixelRect& rect, double deviationX, double deviationY);
// Moves the pixels of `rect` by whole pixels; what moves in from outside is transparent.
void OffsetPixels(std::vector<uint32_t>& pixels, int width, const TSvgPixelRect& rect, int dx, int dy);

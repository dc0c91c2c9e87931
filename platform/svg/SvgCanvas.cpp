#include "platform/svg/SvgCanvas.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/rtl/Errors.h"

TSvgPixelRect TSvgPixelRect::Intersect(const TSvgPixelRect& o) const {
  return {std::max(Left, o.Left), std::max(Top, o.Top), std::min(Right, o.Right), std::min(Bottom, o.Bottom)};
}

TSvgCanvas::TSvgCanvas(int width, int height)
    : FWidth(width), FHeight(height), FPixels(size_t(width) * size_t(height)) {
  FBitmap = std::make_unique<Gdiplus::Bitmap>(width, height, width * 4, PixelFormat32bppPARGB,
                                              reinterpret_cast<BYTE*>(FPixels.data()));
  if (FBitmap->GetLastStatus() != Gdiplus::Ok)
    throw EError("cannot create a drawing surface");
  FGraphics = std::make_unique<Gdiplus::Graphics>(FBitmap.get());
  if (FGraphics->GetLastStatus() != Gdiplus::Ok)
    throw EError("cannot draw on a drawing surface");
  FGraphics->SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias8x8);
  FGraphics->SetPixelOffsetMode(Gdiplus::PixelOffsetModeHalf);
  FGraphics->SetCompositingMode(Gdiplus::CompositingModeSourceOver);
}

uint32_t* TSvgCanvas::Pixels() {
  FGraphics->Flush(Gdiplus::FlushIntentionSync);
  return FPixels.data();
}

void TSvgCanvas::Clear() { std::fill(FPixels.begin(), FPixels.end(), 0u); }

void TSvgCanvas::ClearRect(const TSvgPixelRect& rect) {
  const TSvgPixelRect r = rect.Intersect(Bounds());
  if (r.IsEmpty())
    return;
  uint32_t* pixels = Pixels();
  for (int y = r.Top; y < r.Bottom; ++y)
    std::memset(pixels + size_t(y) * FWidth + r.Left, 0, size_t(r.Right - r.Left) * 4);
}

void CompositeOver(uint32_t* target, const uint32_t* source, int width, const TSvgPixelRect& rect, double opacity) {
  const uint32_t factor = uint32_t(std::lround(std::clamp(opacity, 0.0, 1.0) * 256));
  if (factor == 0)
    return;
  for (int y = rect.Top; y < rect.Bottom; ++y) {
    const size_t row = size_t(y) * width;
    for (int x = rect.Left; x < rect.Right; ++x) {
      uint32_t src = source[row + x];
      if (src == 0)
        continue;
      if (factor < 256)
        src = ScalePixel(src, factor);
      target[row + x] = PixelOver(target[row + x], src);
    }
  }
}

void MultiplyByMask(uint32_t* pixels, const uint32_t* mask, int width, int height) {
  const size_t count = size_t(width) * height;
  for (size_t i = 0; i < count; ++i) {
    const uint32_t coverage = mask[i] >> 24;
    if (coverage == 255)
      continue;
    pixels[i] = coverage == 0 ? 0 : ScalePixel(pixels[i], coverage + (coverage >> 7));
  }
}

void ClearOutside(uint32_t* pixels, int width, int height, const TSvgPixelRect& keep) {
  for (int y = 0; y < height; ++y) {
    uint32_t* row = pixels + size_t(y) * width;
    if (y < keep.Top || y >= keep.Bottom || keep.IsEmpty()) {
      std::memset(row, 0, size_t(width) * 4);
      continue;
    }
    if (keep.Left > 0)
      std::memset(row, 0, size_t(std::min(keep.Left, width)) * 4);
    if (keep.Right < width)
      std::memset(row + keep.Right, 0, size_t(width - keep.Right) * 4);
  }
}

namespace {

// One box pass over `count` pixels spaced `stride` apart: each output is the mean of the inputs from
// i - before to i + after. `line` holds a copy of the inputs.
void BoxPass(uint32_t* pixels, size_t stride, int count, int before, int after, std::vector<uint32_t>& line) {
  line.resize(size_t(count));
  for (int i = 0; i < count; ++i) line[i] = pixels[size_t(i) * stride];
  const uint32_t size = uint32_t(before + after + 1);
  uint32_t sum[4] = {0, 0, 0, 0};
  auto add = [&](int index, int sign) {
    if (index < 0 || index >= count)
      return;
    const uint32_t p = line[size_t(index)];
    for (int c = 0; c < 4; ++c) sum[c] += uint32_t(sign) * ((p >> (8 * c)) & 0xFF);
  };
  for (int i = -before; i <= after - 1; ++i) add(i, 1);
  const uint32_t half = size / 2;
  for (int i = 0; i < count; ++i) {
    add(i + after, 1);
    uint32_t out = 0;
    for (int c = 0; c < 4; ++c) out |= std::min<uint32_t>(255, (sum[c] + half) / size) << (8 * c);
    pixels[size_t(i) * stride] = out;
    add(i - before, -1);
  }
}

// The three box widths for a deviation (the approximation SVG describes).
void BlurLine(uint32_t* pixels, size_t stride, int count, double deviation, std::vector<uint32_t>& line) {
  const int d = int(std::floor(deviation * 3 * std::sqrt(2 * 3.141592653589793) / 4 + 0.5));
  if (d <= 1)
    return;
  if (d % 2 == 1) {
    for (int pass = 0; pass < 3; ++pass) BoxPass(pixels, stride, count, d / 2, d / 2, line);
  } else {
    BoxPass(pixels, stride, count, d / 2, d / 2 - 1, line);
    BoxPass(pixels, stride, count, d / 2 - 1, d / 2, line);
    BoxPass(pixels, stride, count, d / 2, d / 2, line);
  }
}

}  // namespace

void GaussianBlur(uint32_t* pixels, int width, const TSvgPixelRect& rect, double deviationX, double deviationY) {
  if (rect.IsEmpty())
    return;
  // Beyond this the box is wider than any picture we make; the bound keeps the loops finite.
  deviationX = std::min(std::max(deviationX, 0.0), 2000.0);
  deviationY = std::min(std::max(deviationY, 0.0), 2000.0);
  std::vector<uint32_t> line;
  const int w = rect.Right - rect.Left, h = rect.Bottom - rect.Top;
  for (int y = rect.Top; y < rect.Bottom; ++y) BlurLine(pixels + size_t(y) * width + rect.Left, 1, w, deviationX, line);
  for (int x = rect.Left; x < rect.Right; ++x)
    BlurLine(pixels + size_t(rect.Top) * width + x, size_t(width), h, deviationY, line);
}

void OffsetPixels(std::vector<uint32_t>& pixels, int width, const TSvgPixelRect& rect, int dx, int dy) {
  if (dx == 0 && dy == 0)
    return;
  std::vector<uint32_t> moved(pixels.size(), 0u);
  for (int y = rect.Top; y < rect.Bottom; ++y) {
    const int sy = y - dy;
    if (sy < rect.Top || sy >= rect.Bottom)
      continue;
    for (int x = rect.Left; x < rect.Right; ++x) {
      const int sx = x - dx;
      if (sx >= rect.Left && sx < rect.Right)
        moved[size_t(y) * width + x] = pixels[size_t(sy) * width + sx];
    }
  }
  pixels.swap(moved);
}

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

// Division by a box size as a multiplication: exact for every sum a box of up to MaxBoxSize pixels
// holds (below 2^20, where the error stays under 1 / size).
constexpr int MaxBoxSize = 4096;

struct TBoxDivisor {
  uint64_t Factor;
  uint32_t Half;

  explicit TBoxDivisor(uint32_t size) : Factor((uint64_t(1) << 40) / size + 1), Half(size / 2) {}
  uint32_t Mean(uint32_t sum) const { return uint32_t((uint64_t(sum + Half) * Factor) >> 40); }
};

// The four channel sums of a box of premultiplied pixels.
struct TBoxSums {
  uint32_t B = 0, G = 0, R = 0, A = 0;

  void Add(uint32_t p) {
    B += p & 0xFF;
    G += (p >> 8) & 0xFF;
    R += (p >> 16) & 0xFF;
    A += p >> 24;
  }
  void Remove(uint32_t p) {
    B -= p & 0xFF;
    G -= (p >> 8) & 0xFF;
    R -= (p >> 16) & 0xFF;
    A -= p >> 24;
  }
  uint32_t Mean(const TBoxDivisor& d) const { return d.Mean(B) | d.Mean(G) << 8 | d.Mean(R) << 16 | d.Mean(A) << 24; }
};

// One box pass: each output is the rounded mean of the inputs from i - before to i + after, those
// beyond the line transparent. A running sum makes it cost the same per pixel whatever the box size.
void BoxPass(const uint32_t* in, uint32_t* out, int count, int before, int after) {
  const TBoxDivisor divisor(uint32_t(before + after + 1));
  TBoxSums sums;
  for (int i = 0; i < std::min(after, count); ++i) sums.Add(in[i]);
  for (int i = 0; i < count; ++i) {
    if (i + after < count)
      sums.Add(in[i + after]);
    out[i] = sums.Mean(divisor);
    if (i >= before)
      sums.Remove(in[i - before]);
  }
}

// The box size for a deviation in pixels, by the approximation SVG describes. Far beyond the largest
// picture a blur leaves nothing visible whatever its size; the bound keeps the division exact.
int BoxSize(double deviation) {
  if (!(deviation > 0))
    return 0;
  const double size = std::floor(deviation * 3 * std::sqrt(2 * 3.141592653589793) / 4 + 0.5);
  return int(std::min(size, double(MaxBoxSize - 1)));
}

// Three box passes over `count` pixels spaced `stride` apart: for an odd size three centred boxes,
// for an even one two boxes offset to either side and one a pixel larger, centred.
void BlurLine(uint32_t* pixels, size_t stride, int count, int d, std::vector<uint32_t>& line,
              std::vector<uint32_t>& spare) {
  line.resize(size_t(count));
  spare.resize(size_t(count));
  for (int i = 0; i < count; ++i) line[size_t(i)] = pixels[size_t(i) * stride];
  if (d % 2 == 1) {
    BoxPass(line.data(), spare.data(), count, d / 2, d / 2);
    BoxPass(spare.data(), line.data(), count, d / 2, d / 2);
    BoxPass(line.data(), spare.data(), count, d / 2, d / 2);
  } else {
    BoxPass(line.data(), spare.data(), count, d / 2, d / 2 - 1);
    BoxPass(spare.data(), line.data(), count, d / 2 - 1, d / 2);
    BoxPass(line.data(), spare.data(), count, d / 2, d / 2);
  }
  for (int i = 0; i < count; ++i) pixels[size_t(i) * stride] = spare[size_t(i)];
}

}  // namespace

void GaussianBlur(uint32_t* pixels, int width, const TSvgPixelRect& rect, double deviationX, double deviationY) {
  if (rect.IsEmpty())
    return;
  const int dx = BoxSize(deviationX), dy = BoxSize(deviationY);
  std::vector<uint32_t> line, spare;
  const int w = rect.Right - rect.Left, h = rect.Bottom - rect.Top;
  if (dx > 1)
    for (int y = rect.Top; y < rect.Bottom; ++y)
      BlurLine(pixels + size_t(y) * width + rect.Left, 1, w, dx, line, spare);
  if (dy > 1)
    for (int x = rect.Left; x < rect.Right; ++x)
      BlurLine(pixels + size_t(rect.Top) * width + x, size_t(width), h, dy, line, spare);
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

/*
 * Makes the premultiplied bitmaps that SVG is drawn into and turns them into straight colour.
 * UnpremultiplyChannel does the rounding for one byte. CopyBitmapUnpremultiplied locks both
 * bitmaps over the area they share and, for partly transparent pixels, looks bytes up in per-alpha
 * tables built from that function on first use.
 */
#include "platform/svg/SvgBitmap.h"

#include <algorithm>
#include <array>

#include "platform/gdiplus/BitmapLock.h"
#include "platform/rtl/Errors.h"

namespace {

// The division for one alpha value, as a table of every colour byte.
std::array<uint8_t, 256> UnpremultiplyTable(uint8_t alpha) {
  std::array<uint8_t, 256> table{};
  for (int c = 0; c < 256; ++c) table[c] = UnpremultiplyChannel(uint8_t(c), alpha);
  return table;
}

}  // namespace

std::unique_ptr<Gdiplus::Bitmap> CreateSvgRenderBitmap(int width, int height) {
  if (width < 1 || height < 1 || width > SvgMaxBitmapSide || height > SvgMaxBitmapSide)
    throw EError("a picture of " + std::to_string(width) + " x " + std::to_string(height) + " pixels cannot be made");
  auto bitmap = std::make_unique<Gdiplus::Bitmap>(width, height, PixelFormat32bppPARGB);
  if (bitmap->GetLastStatus() != Gdiplus::Ok)
    throw EError("cannot create a bitmap");
  return bitmap;
}

uint8_t UnpremultiplyChannel(uint8_t color, uint8_t alpha) {
  if (alpha == 0)
    return 0;
  // c * 255 / a rounded half to even, in integers: quotient q, remainder r against a.
  const unsigned numerator = unsigned(color) * 255u;
  unsigned q = numerator / alpha;
  const unsigned twice = 2 * (numerator % alpha);
  // Rounds up when the remainder is over half of alpha, or exactly half with an odd quotient: 100
  // at alpha 128 is 25500 / 128, quotient 199 remainder 28, giving 199; 1 at alpha 2 is 127.5 and
  // gives 128.
  if (twice > alpha || (twice == alpha && (q & 1)))
    ++q;
  // A colour above alpha, as 200 at 100 giving 510, is held at 255.
  return uint8_t(std::min(q, 255u));
}

void CopyBitmapUnpremultiplied(Gdiplus::Bitmap& source, Gdiplus::Bitmap& target) {
  const int width = int(std::min(source.GetWidth(), target.GetWidth()));
  const int height = int(std::min(source.GetHeight(), target.GetHeight()));
  if (width <= 0 || height <= 0)
    return;
  const Gdiplus::Rect rect(0, 0, width, height);
  const TBitmapLock from = LockBitmapBits(source, rect, Gdiplus::ImageLockModeRead, PixelFormat32bppPARGB);
  if (!from)
    return;
  const TBitmapLock to = LockBitmapBits(target, rect, Gdiplus::ImageLockModeWrite, PixelFormat32bppARGB);
  if (!to)
    return;
  // Most pixels of a picture are fully transparent or opaque; the tables serve the rest.
  std::array<std::array<uint8_t, 256>, 256> tables;
  std::array<bool, 256> made{};
  for (int y = 0; y < height; ++y) {
    const BYTE* in = LockedRow(from, y);
    BYTE* out = LockedRow(to, y);
    for (int x = 0; x < width; ++x, in += 4, out += 4) {
      // Bytes are blue, green, red, alpha; fully transparent pixels get zero colour and opaque
      // ones keep theirs, needing no division.
      const uint8_t alpha = in[3];
      if (alpha == 255 || alpha == 0) {
        const bool opaque = alpha == 255;
        out[0] = opaque ? in[0] : 0;
        out[1] = opaque ? in[1] : 0;
        out[2] = opaque ? in[2] : 0;
        out[3] = alpha;
        continue;
      }
      if (!made[alpha]) {
        tables[alpha] = UnpremultiplyTable(alpha);
        made[alpha] = true;
      }
      const auto& table = tables[alpha];
      out[0] = table[in[0]];
      out[1] = table[in[1]];
      out[2] = table[in[2]];
      out[3] = alpha;
    }
  }
}

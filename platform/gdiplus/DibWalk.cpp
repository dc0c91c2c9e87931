/*
 * Reads a DIB header to state its size and to plan its decode. The header size, depth and
 * compression must be ones the decoder reads. The plan counts the decoder's one pixel buffer, an
 * icon's extra copy and mask, and a fixed allowance for the decoder itself. BMP files and DIBs
 * inside icons share the walk and differ only in where the header starts and in the icon's doubled
 * rows.
 */
#include "platform/gdiplus/DibWalk.h"

#include <cstdint>
#include <cstdlib>

namespace {

constexpr uint32_t CoreHeader = 12, InfoHeader = 40, Os2Header = 64, V4Header = 108, V5Header = 124;
constexpr uint32_t Rgb = 0, Rle8 = 1, Rle4 = 2, BitFields = 3;
constexpr uint64_t DecoderOwnBytes = uint64_t{64} << 10;

// The bits a pixel takes in the decoder's buffer, for a header the decoder reads; nullopt for any other.
std::optional<uint64_t> BufferBitsPerPixel(uint32_t headerSize, uint32_t bitCount, uint32_t compression) {
  // A core header has no compression field and allows no 16- or 32-bit depth.
  if (headerSize == CoreHeader)
    return bitCount == 1 || bitCount == 2 || bitCount == 4 || bitCount == 8 || bitCount == 24
               ? std::optional<uint64_t>(bitCount)
               : std::nullopt;
  switch (compression) {
    case Rgb:
      return bitCount == 1 || bitCount == 2 || bitCount == 4 || bitCount == 8 || bitCount == 16 || bitCount == 24 ||
                     bitCount == 32
                 ? std::optional<uint64_t>(bitCount)
                 : std::nullopt;
    case Rle8:
    // An RLE picture must have its own depth: Rle8 with 8 bits, Rle4 with 4. Either buffers 32
    // bits a pixel, so a row of 100 pixels takes 400 bytes.
    case Rle4:
      // Run lengths are decoded into 32-bit pixels.
      return bitCount == (compression == Rle8 ? 8u : 4u) ? std::optional<uint64_t>(32) : std::nullopt;
    case BitFields:
      // The older OS/2 header means Huffman coding by the same number.
      return headerSize != Os2Header && (bitCount == 16 || bitCount == 32) ? std::optional<uint64_t>(bitCount)
                                                                            : std::nullopt;
    default:
      return std::nullopt;
  }
}

// The decode of the DIB whose header is at `at`; an icon's holds its mask as well.
std::optional<TDecodePlan> DibPlan(THeaderBytes& bytes, uint64_t at, bool icon) {
  const auto headerSize = ReadLE(bytes, at, 4);
  if (!headerSize || (*headerSize != CoreHeader && *headerSize != InfoHeader && *headerSize != Os2Header &&
                      *headerSize != V4Header && *headerSize != V5Header))
    return std::nullopt;
  const bool core = *headerSize == CoreHeader;
  const auto bitCount = ReadLE(bytes, at + (core ? 10 : 14), 2);
  // A core header keeps its depth at offset 10 and has no compression field, so it is read as Rgb;
  // the other headers keep the depth at 14 and the compression at 16.
  const auto compression = core ? std::optional<uint32_t>(Rgb) : ReadLE(bytes, at + 16, 4);
  const std::optional<SIZE> size = DibSize(bytes, at, icon);
  const auto bits = bitCount && compression ? BufferBitsPerPixel(*headerSize, *bitCount, *compression) : std::nullopt;
  if (!size || !bits)
    return std::nullopt;
  const auto width = static_cast<uint64_t>(size->cx), height = static_cast<uint64_t>(size->cy);
  // An icon's buffer holds its mask's rows as well.
  const uint64_t bufferRows = icon ? 2 * height : height;
  // Rows are counted in 32-bit words: 64 pixels of 24 bits are 48 words, or 192 bytes a row. 10
  // rows take 1920 bytes; an icon's 20 rows take 3840.
  const uint64_t buffer = DivideUp(width * *bits, 32) * 4 * bufferRows;
  if (width * *bits > UINT32_MAX || buffer > UINT32_MAX)
    return std::nullopt;
  TDecodePlan plan;
  plan.Format = icon ? TPictureFormat::Icon : TPictureFormat::Bmp;
  plan.Size = *size;
  plan.HeldBytes = buffer + DecoderOwnBytes;
  if (icon)
    plan.HeldBytes += width * height * 4 + DivideUp(width, 32) * 4 * height;
  plan.Work = PlainPixelWork * width * height;
  return plan;
}

}  // namespace

std::optional<SIZE> DibSize(THeaderBytes& bytes, uint64_t at, bool icon) {
  const auto headerSize = ReadLE(bytes, at, 4);
  if (!headerSize)
    return std::nullopt;
  if (*headerSize == CoreHeader)
    return MakeSize(ReadLE(bytes, at + 4, 2), ReadLE(bytes, at + 6, 2));
  if (*headerSize < InfoHeader)
    return std::nullopt;
  const auto width = ReadLE(bytes, at + 4, 4), height = ReadLE(bytes, at + 8, 4);
  if (!width || !height || static_cast<int32_t>(*width) <= 0)
    return std::nullopt;
  // A top-down picture's negative height counts as its magnitude, so -10 gives 10 rows.
  uint32_t rows = static_cast<uint32_t>(std::abs(static_cast<int64_t>(static_cast<int32_t>(*height))));
  if (icon)
    rows /= 2;
  return MakeSize(width, rows);
}

std::optional<TDecodePlan> BmpPlan(THeaderBytes& bytes) { return DibPlan(bytes, 14, false); }

std::optional<TDecodePlan> DibPlanInIcon(THeaderBytes& bytes, uint64_t at) { return DibPlan(bytes, at, true); }

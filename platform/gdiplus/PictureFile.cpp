#include "platform/gdiplus/PictureFile.h"

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <utility>
#include <vector>

#include "platform/gdiplus/WicPicture.h"
#include "platform/rtl/TextFile.h"
#include "platform/win/ThreadTime.h"

namespace {

constexpr std::string_view PngSignature("\x89PNG\r\n\x1A\n", 8);

// Little- and big-endian numbers at an offset; nullopt past the end.
std::optional<uint32_t> ReadLE(std::string_view bytes, size_t at, size_t size) {
  if (at > bytes.size() || bytes.size() - at < size)
    return std::nullopt;
  uint32_t value = 0;
  for (size_t i = size; i-- > 0;) value = value << 8 | static_cast<uint8_t>(bytes[at + i]);
  return value;
}

std::optional<uint32_t> ReadBE(std::string_view bytes, size_t at, size_t size) {
  if (at > bytes.size() || bytes.size() - at < size)
    return std::nullopt;
  uint32_t value = 0;
  for (size_t i = 0; i < size; ++i) value = value << 8 | static_cast<uint8_t>(bytes[at + i]);
  return value;
}

std::optional<SIZE> MakeSize(std::optional<uint32_t> width, std::optional<uint32_t> height) {
  if (!width || !height || *width == 0 || *height == 0)
    return std::nullopt;
  // Clamped so that a claim beyond the limits stays one (and never turns negative).
  const auto clamp = [](uint32_t n) { return static_cast<LONG>(std::min<uint32_t>(n, 0x7FFFFFFF)); };
  return SIZE{clamp(*width), clamp(*height)};
}

bool StartsWith(std::string_view bytes, std::string_view signature) {
  return bytes.substr(0, signature.size()) == signature;
}

std::optional<SIZE> PngSize(std::string_view bytes) {
  // A file cut before the header chunk's type: substr would throw.
  if (bytes.size() < 16 || bytes.substr(12, 4) != "IHDR")
    return std::nullopt;
  return MakeSize(ReadBE(bytes, 16, 4), ReadBE(bytes, 20, 4));
}

std::optional<SIZE> GifSize(std::string_view bytes) { return MakeSize(ReadLE(bytes, 6, 2), ReadLE(bytes, 8, 2)); }

// BITMAPCOREHEADER or one of the BITMAPINFOHEADER family at `at`; the height of a top-down picture is
// negative. An icon's picture states twice its height (picture and mask).
std::optional<SIZE> DibSize(std::string_view bytes, size_t at, bool icon) {
  const auto headerSize = ReadLE(bytes, at, 4);
  if (!headerSize)
    return std::nullopt;
  if (*headerSize == 12)
    return MakeSize(ReadLE(bytes, at + 4, 2), ReadLE(bytes, at + 6, 2));
  if (*headerSize < 40)
    return std::nullopt;
  const auto width = ReadLE(bytes, at + 4, 4), height = ReadLE(bytes, at + 8, 4);
  if (!width || !height || static_cast<int32_t>(*width) <= 0)
    return std::nullopt;
  uint32_t rows = static_cast<uint32_t>(std::abs(static_cast<int64_t>(static_cast<int32_t>(*height))));
  if (icon)
    rows /= 2;
  return MakeSize(width, rows);
}

std::optional<SIZE> BmpSize(std::string_view bytes) { return DibSize(bytes, 14, false); }

bool IsStartOfFrame(uint8_t marker) {
  return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// The first start-of-frame segment's size; the segments before it are skipped by their lengths.
std::optional<SIZE> JpegSize(std::string_view bytes) {
  size_t at = 2;
  while (at + 1 < bytes.size()) {
    if (static_cast<uint8_t>(bytes[at]) != 0xFF)
      return std::nullopt;
    const auto marker = static_cast<uint8_t>(bytes[at + 1]);
    if (marker == 0xFF) {  // fill byte
      ++at;
      continue;
    }
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {  // no length
      at += 2;
      continue;
    }
    if (marker == 0xD9 || marker == 0xDA)  // end of picture, or data before any frame
      return std::nullopt;
    const auto length = ReadBE(bytes, at + 2, 2);
    if (!length || *length < 2)
      return std::nullopt;
    if (IsStartOfFrame(marker))
      return MakeSize(ReadBE(bytes, at + 7, 2), ReadBE(bytes, at + 5, 2));
    at += 2 + *length;
  }
  return std::nullopt;
}

// The first value of a tag of the first directory, which is the picture decoded (a SHORT or LONG; values
// that do not fit the entry lie at the offset it gives); nullopt when the directory is cut short or does
// not have the tag.
std::optional<uint32_t> TiffValue(std::string_view bytes, uint32_t wanted) {
  const bool little = bytes[0] == 'I';
  const auto read = [&](size_t at, size_t size) { return little ? ReadLE(bytes, at, size) : ReadBE(bytes, at, size); };
  const auto directory = read(4, 4);
  const auto count = directory ? read(*directory, 2) : std::nullopt;
  if (!count)
    return std::nullopt;
  for (uint32_t i = 0; i < *count; ++i) {
    const size_t entry = size_t{*directory} + 2 + size_t{i} * 12;
    const auto tag = read(entry, 2), type = read(entry + 2, 2), values = read(entry + 4, 4);
    if (!tag || !type || !values)
      return std::nullopt;
    if (*tag != wanted)
      continue;
    const size_t size = *type == 3 ? 2 : *type == 4 ? 4 : 0;
    if (size == 0)
      return std::nullopt;
    if (uint64_t{*values} * size <= 4)
      return read(entry + 8, size);
    const auto at = read(entry + 8, 4);
    return at ? read(*at, size) : std::nullopt;
  }
  return std::nullopt;
}

std::optional<SIZE> TiffSize(std::string_view bytes) { return MakeSize(TiffValue(bytes, 256), TiffValue(bytes, 257)); }

// BitsPerSample (of the first sample) times SamplesPerPixel.
uint64_t TiffBitsPerPixel(std::string_view bytes) {
  return uint64_t{TiffValue(bytes, 258).value_or(1)} * TiffValue(bytes, 277).value_or(1);
}

// The largest of the icon's pictures, each by its own header: the directory's bytes say at most 256.
std::optional<SIZE> IconSize(std::string_view bytes) {
  const auto count = ReadLE(bytes, 4, 2);
  if (!count || *count == 0)
    return std::nullopt;
  SIZE largest{0, 0};
  for (uint32_t i = 0; i < *count; ++i) {
    const auto offset = ReadLE(bytes, 6 + size_t{i} * 16 + 12, 4);
    if (!offset)
      return std::nullopt;
    const std::string_view image = bytes.substr(std::min<size_t>(*offset, bytes.size()));
    const std::optional<SIZE> size = StartsWith(image, PngSignature) ? PngSize(image) : DibSize(bytes, *offset, true);
    if (!size)
      return std::nullopt;
    largest = {std::max(largest.cx, size->cx), std::max(largest.cy, size->cy)};
  }
  return largest;
}

// Ancillary chunks that change how a PNG's pixels look; the first of each is kept.
bool IsPixelChunk(std::string_view type) {
  for (const char* kept : {"tRNS", "gAMA", "cHRM", "sRGB", "iCCP", "sBIT", "pHYs", "bKGD"})
    if (type == kept)
      return true;
  return false;
}

// The PNG without its text, time, private and repeated ancillary chunks: a decoder may read each such chunk as
// metadata, and thousands of them keep it busy for seconds. The pixels are the same.
std::string WithoutSurplusChunks(std::string bytes) {
  std::string kept(PngSignature);
  std::vector<std::string_view> seen;
  size_t at = PngSignature.size();
  while (at < bytes.size()) {
    const auto length = ReadBE(bytes, at, 4);
    if (!length || bytes.size() - at < 12 || *length > bytes.size() - at - 12) {
      kept.append(bytes, at);  // cut short: left for the decoder to refuse
      break;
    }
    const std::string_view type = std::string_view(bytes).substr(at + 4, 4);
    const size_t chunkSize = 12 + size_t{*length};
    const bool critical = (type[0] & 0x20) == 0;
    if (critical || (IsPixelChunk(type) && std::find(seen.begin(), seen.end(), type) == seen.end())) {
      kept.append(bytes, at, chunkSize);
      if (!critical)
        seen.push_back(type);
    }
    at += chunkSize;
    if (type == "IEND")
      break;
  }
  return kept;
}

bool IsTiff(std::string_view bytes) {
  return StartsWith(bytes, std::string_view("II*\0", 4)) || StartsWith(bytes, std::string_view("MM\0*", 4));
}

bool IsIcon(std::string_view bytes) {
  return StartsWith(bytes, std::string_view("\0\0\1\0", 4)) || StartsWith(bytes, std::string_view("\0\0\2\0", 4));
}

// How many times the 4 bytes a pixel of an ordinary picture a decoder that keeps the whole picture may
// hold: for a PNG of 16-bit samples with colour or alpha 2 (6 or 8 bytes a pixel; grey with alpha is read
// as colour with alpha), for a TIFF its bits a pixel over 32, rounded up, for an icon 4 (its picture, as
// the decoder of that picture keeps it, and a copy of 4 bytes a pixel), 1 for anything else.
uint64_t HeldBytesFactor(std::string_view bytes) {
  if (IsIcon(bytes))
    return 4;
  if (IsTiff(bytes))
    return std::max<uint64_t>(1, (TiffBitsPerPixel(bytes) + 31) / 32);
  if (!StartsWith(bytes, PngSignature) || bytes.size() < 26 || bytes.substr(12, 4) != "IHDR")
    return 1;
  const auto depth = static_cast<uint8_t>(bytes[24]), colorType = static_cast<uint8_t>(bytes[25]);
  return depth == 16 && (colorType == 2 || colorType == 4 || colorType == 6) ? 2 : 1;
}

// The memory a decode of a picture of this size takes at its peak (see MaxDecodeBytes): the picture as
// the decoder holds it, and the reduced copy twice.
uint64_t DecodeBytes(SIZE size, uint64_t heldBytesFactor, SIZE need) {
  const uint64_t factor = ReductionFactor(size, need);
  const auto width = static_cast<uint64_t>(size.cx), height = static_cast<uint64_t>(size.cy);
  const uint64_t reducedPixels = ((width + factor - 1) / factor) * ((height + factor - 1) / factor);
  return width * height * 4 * heldBytesFactor + reducedPixels * 8;
}

// The bytes of a picture file, or nullopt when it cannot be read or is larger than MaxPictureFileSize.
std::optional<std::string> ReadPictureFile(const std::wstring& fileName) {
  try {
    return ReadAllBytes(fileName, MaxPictureFileSize);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

}  // namespace

std::optional<SIZE> PictureHeaderSize(std::string_view bytes) {
  if (StartsWith(bytes, PngSignature))
    return PngSize(bytes);
  if (StartsWith(bytes, "\xFF\xD8"))
    return JpegSize(bytes);
  if (StartsWith(bytes, "BM"))
    return BmpSize(bytes);
  if (StartsWith(bytes, "GIF87a") || StartsWith(bytes, "GIF89a"))
    return GifSize(bytes);
  if (IsTiff(bytes))
    return TiffSize(bytes);
  if (IsIcon(bytes))
    return IconSize(bytes);
  return std::nullopt;
}

bool IsPictureSizeAllowed(SIZE size, uint64_t maxPixels) {
  return size.cx > 0 && size.cy > 0 && size.cx <= MaxPictureSide && size.cy <= MaxPictureSide &&
         static_cast<uint64_t>(size.cx) * static_cast<uint64_t>(size.cy) <= std::min(maxPixels, MaxPicturePixels);
}

bool TDecodeLimit::Ended(ULONGLONG start) const {
  return ThreadProcessorTime() - start > TimeLimit || (Cancelled && Cancelled->load());
}

TDecodeLimit WindowThreadDecodeLimit() {
  TDecodeLimit limit;
  limit.MaxPixels = MaxWindowThreadPicturePixels;
  return limit;
}

std::unique_ptr<Gdiplus::Bitmap> DecodePicture(std::string bytes, Gdiplus::PixelFormat format,
                                               const TDecodeLimit& limit, SIZE need) {
  const ULONGLONG start = ThreadProcessorTime();
  const std::optional<SIZE> stated = PictureHeaderSize(bytes);
  const uint64_t heldBytesFactor = HeldBytesFactor(bytes);
  const uint64_t maxPixels = limit.MaxPixels / heldBytesFactor;
  const auto sizeAllowed = [&](SIZE size) {
    return IsPictureSizeAllowed(size, maxPixels) && DecodeBytes(size, heldBytesFactor, need) <= MaxDecodeBytes;
  };
  if (!stated || !sizeAllowed(*stated))
    return nullptr;
  if (StartsWith(bytes, PngSignature))
    bytes = WithoutSurplusChunks(std::move(bytes));
  const auto keepGoing = [&] { return !limit.Ended(start); };
  // The decoder's own idea of the size counts as well: an icon's directory and its picture may disagree.
  return DecodeInBands(bytes, need, format, sizeAllowed, keepGoing);
}

std::unique_ptr<Gdiplus::Bitmap> LoadPictureFile(const std::wstring& fileName, Gdiplus::PixelFormat format,
                                                 const TDecodeLimit& limit, SIZE need) {
  std::optional<std::string> bytes = ReadPictureFile(fileName);
  return bytes ? DecodePicture(std::move(*bytes), format, limit, need) : nullptr;
}

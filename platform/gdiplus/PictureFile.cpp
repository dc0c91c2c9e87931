#include "platform/gdiplus/PictureFile.h"

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <utility>
#include <vector>

#include "platform/gdiplus/PictureSource.h"
#include "platform/gdiplus/WicPicture.h"
#include "platform/win/ThreadTime.h"

namespace {

constexpr std::string_view PngSignature("\x89PNG\r\n\x1A\n", 8);

// Random access to a source's bytes for reading its header, a few bytes at a time: a file source
// serves such reads from windows of the file it has read ahead.
class THeaderBytes {
public:
  explicit THeaderBytes(TPictureSource& source) : FSource(source), FSize(source.Size()) {}

  uint64_t Size() const { return FSize; }
  // The bytes at [at, at + count), fewer where the source ends first.
  std::string At(uint64_t at, size_t count) {
    std::string bytes(count, '\0');
    bytes.resize(FSource.ReadAt(at, bytes.data(), count));
    return bytes;
  }
  bool Matches(uint64_t at, std::string_view expected) { return At(at, expected.size()) == expected; }

private:
  TPictureSource& FSource;
  uint64_t FSize;
};

// Little- and big-endian numbers at an offset; nullopt past the end.
std::optional<uint32_t> ReadLE(THeaderBytes& bytes, uint64_t at, size_t size) {
  const std::string part = bytes.At(at, size);
  if (part.size() < size)
    return std::nullopt;
  uint32_t value = 0;
  for (size_t i = size; i-- > 0;) value = value << 8 | static_cast<uint8_t>(part[i]);
  return value;
}

std::optional<uint32_t> ReadBE(THeaderBytes& bytes, uint64_t at, size_t size) {
  const std::string part = bytes.At(at, size);
  if (part.size() < size)
    return std::nullopt;
  uint32_t value = 0;
  for (size_t i = 0; i < size; ++i) value = value << 8 | static_cast<uint8_t>(part[i]);
  return value;
}

std::optional<SIZE> MakeSize(std::optional<uint32_t> width, std::optional<uint32_t> height) {
  if (!width || !height || *width == 0 || *height == 0)
    return std::nullopt;
  // Clamped so that a claim beyond the limits stays one (and never turns negative).
  const auto clamp = [](uint32_t n) { return static_cast<LONG>(std::min<uint32_t>(n, 0x7FFFFFFF)); };
  return SIZE{clamp(*width), clamp(*height)};
}

// The PNG whose signature is at `at`.
std::optional<SIZE> PngSize(THeaderBytes& bytes, uint64_t at = 0) {
  if (!bytes.Matches(at + 12, "IHDR"))
    return std::nullopt;
  return MakeSize(ReadBE(bytes, at + 16, 4), ReadBE(bytes, at + 20, 4));
}

std::optional<SIZE> GifSize(THeaderBytes& bytes) { return MakeSize(ReadLE(bytes, 6, 2), ReadLE(bytes, 8, 2)); }

// BITMAPCOREHEADER or one of the BITMAPINFOHEADER family at `at`; the height of a top-down picture is
// negative. An icon's picture states twice its height (picture and mask).
std::optional<SIZE> DibSize(THeaderBytes& bytes, uint64_t at, bool icon) {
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

std::optional<SIZE> BmpSize(THeaderBytes& bytes) { return DibSize(bytes, 14, false); }

bool IsStartOfFrame(uint8_t marker) {
  return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// The first start-of-frame segment's size; the segments before it are skipped by their lengths.
std::optional<SIZE> JpegSize(THeaderBytes& bytes) {
  uint64_t at = 2;
  while (at + 1 < bytes.Size()) {
    const std::string markerBytes = bytes.At(at, 2);
    // Fewer when the file was cut since its size was read.
    if (markerBytes.size() < 2 || static_cast<uint8_t>(markerBytes[0]) != 0xFF)
      return std::nullopt;
    const auto marker = static_cast<uint8_t>(markerBytes[1]);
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
std::optional<uint32_t> TiffValue(THeaderBytes& bytes, uint32_t wanted) {
  const bool little = bytes.Matches(0, "I");
  const auto read = [&](uint64_t at, size_t size) {
    return little ? ReadLE(bytes, at, size) : ReadBE(bytes, at, size);
  };
  const auto directory = read(4, 4);
  const auto count = directory ? read(*directory, 2) : std::nullopt;
  if (!count)
    return std::nullopt;
  for (uint32_t i = 0; i < *count; ++i) {
    const uint64_t entry = uint64_t{*directory} + 2 + uint64_t{i} * 12;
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

std::optional<SIZE> TiffSize(THeaderBytes& bytes) { return MakeSize(TiffValue(bytes, 256), TiffValue(bytes, 257)); }

// BitsPerSample (of the first sample) times SamplesPerPixel.
uint64_t TiffBitsPerPixel(THeaderBytes& bytes) {
  return uint64_t{TiffValue(bytes, 258).value_or(1)} * TiffValue(bytes, 277).value_or(1);
}

// The largest of the icon's pictures, each by its own header: the directory's bytes say at most 256. The
// directory is read first and the pictures in the order they lie, each once: a file's pieces are read
// a window at a time.
std::optional<SIZE> IconSize(THeaderBytes& bytes) {
  const auto count = ReadLE(bytes, 4, 2);
  if (!count || *count == 0)
    return std::nullopt;
  std::vector<uint32_t> offsets;
  for (uint32_t i = 0; i < *count; ++i) {
    const auto offset = ReadLE(bytes, 6 + uint64_t{i} * 16 + 12, 4);
    if (!offset)
      return std::nullopt;
    offsets.push_back(*offset);
  }
  std::sort(offsets.begin(), offsets.end());
  offsets.erase(std::unique(offsets.begin(), offsets.end()), offsets.end());
  SIZE largest{0, 0};
  for (const uint32_t offset : offsets) {
    const std::optional<SIZE> size =
        bytes.Matches(offset, PngSignature) ? PngSize(bytes, offset) : DibSize(bytes, offset, true);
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

// Adds a range, joined to the last one when it follows it directly.
void AddRange(std::vector<TByteRange>& ranges, uint64_t at, uint64_t count) {
  if (!ranges.empty() && ranges.back().At + ranges.back().Count == at)
    ranges.back().Count += count;
  else
    ranges.push_back({at, count});
}

// The most pieces a PNG's kept chunks may lie in: a file of millions of tiny chunks, the surplus between
// each pair, would otherwise take more memory for its list than for its picture.
constexpr size_t MaxPngRanges = 65536;

// The ranges of a PNG without its text, time, private and repeated ancillary chunks: a decoder may read
// each such chunk as metadata, and thousands of them keep it busy for seconds. The pixels are the same.
// Empty (nothing to decode) when the kept chunks lie in more than MaxPngRanges pieces.
std::vector<TByteRange> PngWithoutSurplusChunks(THeaderBytes& bytes) {
  std::vector<TByteRange> kept{{0, PngSignature.size()}};
  std::vector<std::string> seen;
  uint64_t at = PngSignature.size();
  while (at < bytes.Size()) {
    const auto length = ReadBE(bytes, at, 4);
    if (!length || bytes.Size() - at < 12 || *length > bytes.Size() - at - 12) {
      AddRange(kept, at, bytes.Size() - at);  // cut short: left for the decoder to refuse
      break;
    }
    const std::string type = bytes.At(at + 4, 4);
    const uint64_t chunkSize = 12 + uint64_t{*length};
    const bool critical = (type[0] & 0x20) == 0;
    if (critical || (IsPixelChunk(type) && std::find(seen.begin(), seen.end(), type) == seen.end())) {
      AddRange(kept, at, chunkSize);
      if (kept.size() > MaxPngRanges)
        return {};
      if (!critical)
        seen.push_back(type);
    }
    at += chunkSize;
    if (type == "IEND")
      break;
  }
  return kept;
}

bool IsPng(THeaderBytes& bytes) { return bytes.Matches(0, PngSignature); }

bool IsTiff(THeaderBytes& bytes) {
  return bytes.Matches(0, std::string_view("II*\0", 4)) || bytes.Matches(0, std::string_view("MM\0*", 4));
}

bool IsIcon(THeaderBytes& bytes) {
  return bytes.Matches(0, std::string_view("\0\0\1\0", 4)) || bytes.Matches(0, std::string_view("\0\0\2\0", 4));
}

std::optional<SIZE> HeaderSize(THeaderBytes& bytes) {
  if (IsPng(bytes))
    return PngSize(bytes);
  if (bytes.Matches(0, "\xFF\xD8"))
    return JpegSize(bytes);
  if (bytes.Matches(0, "BM"))
    return BmpSize(bytes);
  if (bytes.Matches(0, "GIF87a") || bytes.Matches(0, "GIF89a"))
    return GifSize(bytes);
  if (IsTiff(bytes))
    return TiffSize(bytes);
  if (IsIcon(bytes))
    return IconSize(bytes);
  return std::nullopt;
}

// How many times the 4 bytes a pixel of an ordinary picture a decoder that keeps the whole picture may
// hold: for a PNG of 16-bit samples with colour or alpha 2 (6 or 8 bytes a pixel; grey with alpha is read
// as colour with alpha), for a TIFF its bits a pixel over 32, rounded up, for an icon 4 (its picture, as
// the decoder of that picture keeps it, and a copy of 4 bytes a pixel), 1 for anything else.
uint64_t HeldBytesFactor(THeaderBytes& bytes) {
  if (IsIcon(bytes))
    return 4;
  if (IsTiff(bytes))
    return std::max<uint64_t>(1, (TiffBitsPerPixel(bytes) + 31) / 32);
  if (!IsPng(bytes) || !bytes.Matches(12, "IHDR"))
    return 1;
  const std::string depthAndColor = bytes.At(24, 2);
  if (depthAndColor.size() < 2)
    return 1;
  const auto depth = static_cast<uint8_t>(depthAndColor[0]), colorType = static_cast<uint8_t>(depthAndColor[1]);
  return depth == 16 && (colorType == 2 || colorType == 4 || colorType == 6) ? 2 : 1;
}

// The memory a decode of a picture of this size takes at its peak (see MaxDecodeBytes): the picture as
// the decoder holds it, the reduced copy twice, and the bytes the source keeps in memory.
uint64_t DecodeBytes(SIZE size, uint64_t heldBytesFactor, SIZE need, uint64_t sourceBytes) {
  const uint64_t factor = ReductionFactor(size, need);
  const auto width = static_cast<uint64_t>(size.cx), height = static_cast<uint64_t>(size.cy);
  const uint64_t reducedPixels = ((width + factor - 1) / factor) * ((height + factor - 1) / factor);
  return width * height * 4 * heldBytesFactor + reducedPixels * 8 + sourceBytes;
}

// The picture of a source, checked and decoded as DecodePicture says. The source is closed afterwards,
// whatever the decoder still holds.
std::unique_ptr<Gdiplus::Bitmap> DecodeSource(const std::shared_ptr<TPictureSource>& source,
                                              Gdiplus::PixelFormat format, const TDecodeLimit& limit, SIZE need) {
  const ULONGLONG start = ThreadProcessorTime();
  THeaderBytes bytes(*source);
  const std::optional<SIZE> stated = HeaderSize(bytes);
  const uint64_t heldBytesFactor = HeldBytesFactor(bytes);
  const uint64_t maxPixels = limit.MaxPixels / heldBytesFactor;
  const auto sizeAllowed = [&](SIZE size) {
    return IsPictureSizeAllowed(size, maxPixels) &&
           DecodeBytes(size, heldBytesFactor, need, source->HeldBytes()) <= MaxDecodeBytes;
  };
  if (!stated || !sizeAllowed(*stated))
    return nullptr;
  // Closed when the decode ends, also by an exception, whatever the decoder still holds.
  const std::unique_ptr<TPictureSource, void (*)(TPictureSource*)> closer(source.get(),
                                                                          [](TPictureSource* open) { open->Close(); });
  std::vector<TByteRange> ranges;  // the whole source
  if (IsPng(bytes)) {
    ranges = PngWithoutSurplusChunks(bytes);
    if (ranges.empty())
      return nullptr;
  }
  const TStreamPtr stream = OpenPictureStream(source, std::move(ranges));
  const auto keepGoing = [&] { return !limit.Ended(start); };
  // The decoder's own idea of the size counts as well: an icon's directory and its picture may disagree.
  return DecodeInBands(*stream, need, format, sizeAllowed, keepGoing);
}

// The bytes of a source in memory; the source is closed.
std::shared_ptr<TPictureSource> ReadWhole(TPictureSource& source) {
  std::string bytes(static_cast<size_t>(source.Size()), '\0');
  bytes.resize(source.ReadAt(0, bytes.data(), bytes.size()));
  source.Close();
  return PictureSourceFromBytes(std::move(bytes));
}

}  // namespace

std::optional<SIZE> PictureHeaderSize(std::string_view bytes) {
  const std::shared_ptr<TPictureSource> source = PictureSourceFromBytes(std::string(bytes));
  THeaderBytes header(*source);
  return HeaderSize(header);
}

std::optional<SIZE> PictureFileHeaderSize(const std::wstring& fileName) {
  try {
    const std::shared_ptr<TPictureSource> source = PictureSourceFromFile(fileName);
    THeaderBytes header(*source);
    return HeaderSize(header);
  } catch (const std::exception&) {
    return std::nullopt;
  }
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
  try {
    return DecodeSource(PictureSourceFromBytes(std::move(bytes)), format, limit, need);
  } catch (const std::exception&) {
    return nullptr;
  }
}

std::unique_ptr<Gdiplus::Bitmap> LoadPictureFile(const std::wstring& fileName, Gdiplus::PixelFormat format,
                                                 const TDecodeLimit& limit, SIZE need) {
  try {
    std::shared_ptr<TPictureSource> source = PictureSourceFromFile(fileName);
    if (source->Size() > MaxPictureFileSize)
      return nullptr;
    if (source->Size() <= MaxWholeReadPictureFileSize)
      source = ReadWhole(*source);
    return DecodeSource(source, format, limit, need);
  } catch (const std::exception&) {
    return nullptr;
  }
}

#include "platform/gdiplus/PictureFile.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <functional>
#include <utility>
#include <vector>

#include "platform/gdiplus/PictureSource.h"
#include "platform/gdiplus/WicPicture.h"
#include "platform/win/ThreadTime.h"

namespace {

constexpr std::string_view PngSignature("\x89PNG\r\n\x1A\n", 8);

// A source's bytes for the header walks, read a block at a time: a walk over millions of fill bytes or
// tiny chunks is a loop over memory, not a call to the source for each. A walk given a limit looks at it
// before each block it reads; once the limit has ended it reads nothing more and counts as failed.
class THeaderBytes {
public:
  explicit THeaderBytes(TPictureSource& source, std::function<bool()> keepGoing = {})
      : FSource(source), FSize(source.Size()), FLimit(std::move(keepGoing)) {}

  uint64_t Size() const { return FSize; }
  // The walk ran into its limit: what it found is incomplete.
  bool Stopped() const { return FStopped; }
  // The bytes from `at` on that one block holds, at least atLeast where the source has them; none past
  // the end, or once the walk has stopped. Valid until the next read.
  std::string_view From(uint64_t at, size_t atLeast = 1) {
    if (!Holds(at, atLeast) && !Load(at))
      return {};
    return std::string_view(FBlock).substr(static_cast<size_t>(at - FBlockAt));
  }
  // The bytes at [at, at + count) (count at most a block), fewer where the source ends first.
  std::string_view At(uint64_t at, size_t count) {
    if (!Holds(at, count) && !Load(at))
      return {};
    return std::string_view(FBlock).substr(static_cast<size_t>(at - FBlockAt), count);
  }
  bool Matches(uint64_t at, std::string_view expected) { return At(at, expected.size()) == expected; }
  // The byte at `at`; nullopt past the end.
  std::optional<uint8_t> Byte(uint64_t at) {
    const std::string_view byte = At(at, 1);
    return byte.empty() ? std::nullopt : std::optional<uint8_t>(static_cast<uint8_t>(byte[0]));
  }

private:
  // A block is read straight from a file, not through the windows the decoder reads from. A walk that
  // goes on where the last block ends reads larger ones.
  static constexpr size_t BlockSize = 65536;
  static constexpr size_t LargestBlockSize = size_t{1} << 20;

  bool Holds(uint64_t at, size_t count) const { return at >= FBlockAt && at + count <= FBlockAt + FBlock.size(); }
  bool Load(uint64_t at) {
    if (FStopped || at >= FSize)
      return false;
    if (FLimit.Ended()) {
      FStopped = true;
      return false;
    }
    const bool onward = !FBlock.empty() && at >= FBlockAt && at <= FBlockAt + FBlock.size();
    const size_t size = onward ? std::min(FBlock.size() * 2, LargestBlockSize) : BlockSize;
    FBlock.resize(size);
    FBlock.resize(FSource.ReadAt(at, FBlock.data(), size));
    FBlockAt = at;
    return !FBlock.empty();
  }

  TPictureSource& FSource;
  uint64_t FSize;
  TLimitLook FLimit;
  std::string FBlock;
  uint64_t FBlockAt = 0;
  bool FStopped = false;
};

uint32_t BigEndian32(const char* bytes) {
  uint32_t value = 0;
  std::memcpy(&value, bytes, 4);
  return __builtin_bswap32(value);
}

// Little- and big-endian numbers at an offset; nullopt past the end.
std::optional<uint32_t> ReadLE(THeaderBytes& bytes, uint64_t at, size_t size) {
  const std::string_view part = bytes.At(at, size);
  if (part.size() < size)
    return std::nullopt;
  uint32_t value = 0;
  for (size_t i = size; i-- > 0;) value = value << 8 | static_cast<uint8_t>(part[i]);
  return value;
}

std::optional<uint32_t> ReadBE(THeaderBytes& bytes, uint64_t at, size_t size) {
  const std::string_view part = bytes.At(at, size);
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

// The offset of the next marker's code at or after `at`, as a JPEG decoder finds it: past any other bytes
// (the coded data of a scan among them), fill bytes, coded 0xFF bytes (FF 00) and restart markers, which
// stand inside a scan's data. Size() when there is none. A byte at a time within a block: a file may hold
// little but such pairs.
uint64_t NextJpegMarker(THeaderBytes& bytes, uint64_t at) {
  for (std::string_view part = bytes.From(at, 2); part.size() >= 2; part = bytes.From(at, 2)) {
    for (size_t i = 0; i + 1 < part.size(); ++i) {
      const auto code = static_cast<uint8_t>(part[i + 1]);
      // A fill byte before the code is looked at as the next pair's first byte.
      if (part[i] == '\xFF' && code != 0xFF && code != 0x00 && !(code >= 0xD0 && code <= 0xD7))
        return at + i + 1;
    }
    // The block's last byte is looked at again with the next block's first.
    at += part.size() - 1;
  }
  return bytes.Size();
}

// Frames, tables, scans, restart intervals, line counts, application data and comments: the segments a
// JPEG decoder skips or reads by their lengths.
bool HasJpegLength(uint8_t marker) {
  return (marker >= 0xC0 && marker <= 0xCF) || (marker >= 0xDA && marker <= 0xDD) ||
         (marker >= 0xE0 && marker <= 0xEF) || marker == 0xFE;
}

struct TJpegHeader {
  std::optional<SIZE> Size;  // of the first frame
  uint64_t Scans = 0;        // counted only when asked for, up to one more than MaxJpegScans
};

// The JPEG's segments walked by their lengths: the first start-of-frame segment's size, and when asked
// for, the scans that follow (a decoder reads every one of them).
TJpegHeader JpegHeader(THeaderBytes& bytes, bool countScans) {
  TJpegHeader header;
  for (uint64_t at = NextJpegMarker(bytes, 2); at < bytes.Size(); at = NextJpegMarker(bytes, at)) {
    const std::optional<uint8_t> marker = bytes.Byte(at++);
    if (!marker)
      break;
    if (*marker == 0xD9)  // end of picture
      break;
    // The decoder skips no other marker by a length: it reads none for the start of a picture and the
    // markers within a scan's data, and passes over a marker it does not know there.
    if (!HasJpegLength(*marker))
      continue;
    const auto length = ReadBE(bytes, at, 2);
    if (!length)
      break;
    if (IsStartOfFrame(*marker) && !header.Size) {
      header.Size = MakeSize(ReadBE(bytes, at + 5, 2), ReadBE(bytes, at + 3, 2));
      if (!header.Size || !countScans)
        break;
    }
    if (*marker == 0xDA) {
      if (!header.Size)  // data before any frame
        break;
      if (++header.Scans > MaxJpegScans)
        break;
    }
    // A length below 2 skips nothing but itself, as the decoder reads it.
    at += std::max<uint32_t>(*length, 2);
  }
  return header;
}

// A JPEG's decoder walks the whole picture once for each scan, inside the first call for its pixels,
// where no limit looked at between bands can stop it.
bool IsJpegDecodeAllowed(SIZE size, uint64_t scans) {
  const uint64_t pixels = static_cast<uint64_t>(size.cx) * static_cast<uint64_t>(size.cy);
  return scans <= MaxJpegScans && scans * pixels <= MaxJpegScanPixels;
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

// A PNG chunk's type as the number its four letters make, as read by BigEndian32: a file may hold
// millions of chunks, and a number is quicker to compare.
constexpr uint32_t ChunkType(const char (&letters)[5]) {
  uint32_t type = 0;
  for (int i = 0; i < 4; ++i) type = type << 8 | static_cast<uint8_t>(letters[i]);
  return type;
}

// Ancillary chunks that change how a PNG's pixels look; the first of each is kept.
bool IsPixelChunk(uint32_t type) {
  static constexpr uint32_t Kept[] = {ChunkType("tRNS"), ChunkType("gAMA"), ChunkType("cHRM"), ChunkType("sRGB"),
                                      ChunkType("iCCP"), ChunkType("sBIT"), ChunkType("pHYs"), ChunkType("bKGD")};
  return std::find(std::begin(Kept), std::end(Kept), type) != std::end(Kept);
}

// Adds a range, joined to the last one when it follows it directly.
void AddRange(std::vector<TByteRange>& ranges, uint64_t at, uint64_t count) {
  if (!ranges.empty() && ranges.back().At + ranges.back().Count == at)
    ranges.back().Count += count;
  else
    ranges.push_back({at, count});
}

// Skips the chunks from `at` on that the decoder is not given and that lie whole in the block in hand,
// without a read for each: a file may hold millions of them. Answers where the first other chunk begins,
// or the first that leaves the block (which the caller looks at as it does any other chunk).
uint64_t SkipSurplusChunks(THeaderBytes& bytes, uint64_t at) {
  const std::string_view part = bytes.From(at);
  size_t skipped = 0;
  while (part.size() - skipped >= 8) {
    const uint32_t type = BigEndian32(part.data() + skipped + 4);
    const uint64_t size = 12 + uint64_t{BigEndian32(part.data() + skipped)};
    if ((type & 0x20000000) == 0 || IsPixelChunk(type) || size > part.size() - skipped)
      break;
    skipped += static_cast<size_t>(size);
  }
  return at + skipped;
}

// The ranges of a PNG without its text, time, private and repeated ancillary chunks: a decoder may read
// each such chunk as metadata, and thousands of them keep it busy for seconds. The pixels are the same.
// Empty (nothing to decode) when the kept chunks lie in more than MaxPngRanges pieces, are more than
// MaxPngChunks, or the walk ran into its limit.
std::vector<TByteRange> PngWithoutSurplusChunks(THeaderBytes& bytes) {
  std::vector<TByteRange> kept{{0, PngSignature.size()}};
  std::vector<uint32_t> seen;
  uint64_t keptChunks = 0;
  for (uint64_t at = SkipSurplusChunks(bytes, PngSignature.size()); at < bytes.Size();
       at = SkipSurplusChunks(bytes, at)) {
    // Length and type in one read: a file may hold millions of chunks.
    const std::string_view head = bytes.At(at, 8);
    const uint64_t length = head.size() < 8 ? 0 : uint64_t{BigEndian32(head.data())};
    if (head.size() < 8 || bytes.Size() - at < 12 || length > bytes.Size() - at - 12) {
      AddRange(kept, at, bytes.Size() - at);  // cut short: left for the decoder to refuse
      break;
    }
    const uint32_t type = BigEndian32(head.data() + 4);
    const uint64_t chunkSize = 12 + length;
    const bool critical = (type & 0x20000000) == 0;  // the first letter in capitals
    if (critical || (IsPixelChunk(type) && std::find(seen.begin(), seen.end(), type) == seen.end())) {
      AddRange(kept, at, chunkSize);
      if (kept.size() > MaxPngRanges || ++keptChunks > MaxPngChunks)
        return {};
      if (!critical)
        seen.push_back(type);
    }
    if (type == ChunkType("IEND"))
      break;
    at += chunkSize;
  }
  if (bytes.Stopped())
    return {};
  return kept;
}

bool IsPng(THeaderBytes& bytes) { return bytes.Matches(0, PngSignature); }

bool IsTiff(THeaderBytes& bytes) {
  return bytes.Matches(0, std::string_view("II*\0", 4)) || bytes.Matches(0, std::string_view("MM\0*", 4));
}

bool IsIcon(THeaderBytes& bytes) {
  return bytes.Matches(0, std::string_view("\0\0\1\0", 4)) || bytes.Matches(0, std::string_view("\0\0\2\0", 4));
}

bool IsJpeg(THeaderBytes& bytes) { return bytes.Matches(0, "\xFF\xD8"); }

std::optional<SIZE> HeaderSize(THeaderBytes& bytes) {
  if (IsPng(bytes))
    return PngSize(bytes);
  if (IsJpeg(bytes))
    return JpegHeader(bytes, false).Size;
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
  const std::string_view depthAndColor = bytes.At(24, 2);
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
  // A copy of the limit: a decoder may keep the stream that asks it longer than this call.
  const auto keepGoing = [limit, start] { return !limit.Ended(start); };
  THeaderBytes bytes(*source, keepGoing);
  const std::optional<SIZE> stated = HeaderSize(bytes);
  const uint64_t heldBytesFactor = HeldBytesFactor(bytes);
  const uint64_t maxPixels = limit.MaxPixels / heldBytesFactor;
  const auto sizeAllowed = [&](SIZE size) {
    return IsPictureSizeAllowed(size, maxPixels) &&
           DecodeBytes(size, heldBytesFactor, need, source->HeldBytes()) <= MaxDecodeBytes;
  };
  if (bytes.Stopped() || !stated || !sizeAllowed(*stated))
    return nullptr;
  // A JPEG's scans are counted only once its size may be decoded, for the walk goes on to the end of the
  // file; it starts again from the segments before the frame, which are still in the block in hand.
  if (IsJpeg(bytes)) {
    const uint64_t scans = JpegHeader(bytes, true).Scans;
    if (bytes.Stopped() || !IsJpegDecodeAllowed(*stated, scans))
      return nullptr;
  }
  // Closed when the decode ends, also by an exception, whatever the decoder still holds.
  const std::unique_ptr<TPictureSource, void (*)(TPictureSource*)> closer(source.get(),
                                                                          [](TPictureSource* open) { open->Close(); });
  std::vector<TByteRange> ranges;  // the whole source
  if (IsPng(bytes)) {
    ranges = PngWithoutSurplusChunks(bytes);
    if (ranges.empty())
      return nullptr;
  }
  // The stream ends at the limit too: a decoder may spend it inside one call.
  const TStreamPtr stream = OpenPictureStream(source, std::move(ranges), keepGoing);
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
    if (source->Size() > MaxPictureFileSize)
      return std::nullopt;
    const ULONGLONG start = ThreadProcessorTime();
    THeaderBytes header(*source, [start] { return !TDecodeLimit{}.Ended(start); });
    const std::optional<SIZE> size = HeaderSize(header);
    return header.Stopped() ? std::nullopt : size;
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
    return LoadPictureSource(PictureSourceFromFile(fileName), format, limit, need);
  } catch (const std::exception&) {
    return nullptr;
  }
}

std::unique_ptr<Gdiplus::Bitmap> LoadPictureSource(std::shared_ptr<TPictureSource> source, Gdiplus::PixelFormat format,
                                                   const TDecodeLimit& limit, SIZE need) {
  try {
    if (source->Size() > MaxPictureFileSize)
      return nullptr;
    if (source->Size() <= MaxWholeReadPictureFileSize)
      source = ReadWhole(*source);
    return DecodeSource(source, format, limit, need);
  } catch (const std::exception&) {
    return nullptr;
  }
}

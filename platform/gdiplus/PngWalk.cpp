#include "platform/gdiplus/PngWalk.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

// The decoder's rows, its inflate window and its chunk buffers, past the picture.
constexpr uint64_t DecoderOwnBytes = uint64_t{1} << 20;

// A chunk's type as the number its four letters make, as read by BigEndian32: a file may hold millions of
// chunks, and a number is quicker to compare.
constexpr uint32_t ChunkType(const char (&letters)[5]) {
  uint32_t type = 0;
  for (int i = 0; i < 4; ++i) type = type << 8 | static_cast<uint8_t>(letters[i]);
  return type;
}

bool IsCritical(uint32_t type) { return (type & 0x20000000) == 0; }  // the first letter in capitals

// Ancillary chunks that change how the pixels look as the decoder gives them; the first of each is kept.
// A colour profile is not among them: the decoder only reports it, and inflates it whole first, however
// large its compressed bytes say it is.
bool IsPixelChunk(uint32_t type) {
  static constexpr uint32_t Kept[] = {ChunkType("tRNS"), ChunkType("gAMA"), ChunkType("cHRM"), ChunkType("sRGB"),
                                      ChunkType("sBIT"), ChunkType("pHYs"), ChunkType("bKGD")};
  return std::find(std::begin(Kept), std::end(Kept), type) != std::end(Kept);
}

// Chunks the decoder turns into far more memory than their bytes: compressed ones, inflated into as much
// as they say, and suggested palettes, kept in a wider form.
bool IsUnboundedChunk(uint32_t type) {
  return type == ChunkType("iCCP") || type == ChunkType("zTXt") || type == ChunkType("iTXt") ||
         type == ChunkType("sPLT");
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
    if (IsCritical(type) || IsPixelChunk(type) || size > part.size() - skipped)
      break;
    skipped += static_cast<size_t>(size);
  }
  return at + skipped;
}

// The ranges of the PNG without its surplus chunks; empty when they are too many pieces or chunks.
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
    if (IsCritical(type) || (IsPixelChunk(type) && std::find(seen.begin(), seen.end(), type) == seen.end())) {
      AddRange(kept, at, chunkSize);
      if (kept.size() > MaxPngRanges || ++keptChunks > MaxPngChunks)
        return {};
      if (!IsCritical(type))
        seen.push_back(type);
    }
    if (type == ChunkType("IEND"))
      break;
    at += chunkSize;
  }
  return kept;
}

struct TPngHeader {
  SIZE Size{};
  uint8_t Depth = 0;
  uint8_t ColorType = 0;
  bool Interlaced = false;
};

// The header chunk of the PNG at `at`, when the decoder reads it: a depth its colour type has, the one
// compression and filter method, no interlace method but Adam7.
std::optional<TPngHeader> ReadHeader(THeaderBytes& bytes, uint64_t at) {
  const std::string_view header = bytes.At(at + 8, 25);
  if (header.size() < 25 || BigEndian32(header.data()) != 13 || header.substr(4, 4) != "IHDR")
    return std::nullopt;
  const std::optional<SIZE> size = PngSize(bytes, at);
  const auto field = [&](size_t i) { return static_cast<uint8_t>(header[16 + i]); };
  const uint8_t depth = field(0), colorType = field(1);
  const bool depthFits = colorType == 0   ? depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16
                         : colorType == 3 ? depth == 1 || depth == 2 || depth == 4 || depth == 8
                         : colorType == 2 || colorType == 4 || colorType == 6 ? depth == 8 || depth == 16
                                                                              : false;
  if (!size || !depthFits || field(2) != 0 || field(3) != 0 || field(4) > 1)
    return std::nullopt;
  return TPngHeader{*size, depth, colorType, field(4) == 1};
}

// The decode of a picture of that header: Wine keeps it whole, in rows of the decoder's format (colour
// with alpha for grey with alpha and for colour or 16-bit grey made transparent).
TDecodePlan PlanOf(const TPngHeader& header) {
  const uint64_t bitsPerPixel = header.ColorType == 3                          ? header.Depth
                                : header.ColorType == 0 && header.Depth != 16 ? header.Depth
                                                                               : header.Depth * 4u;
  const auto width = static_cast<uint64_t>(header.Size.cx), height = static_cast<uint64_t>(header.Size.cy);
  TDecodePlan plan;
  plan.Format = TPictureFormat::Png;
  plan.Size = header.Size;
  const bool wide = header.Depth == 16 && (header.ColorType == 2 || header.ColorType == 4 || header.ColorType == 6);
  plan.PixelBytesFactor = wide ? 2 : 1;
  const uint64_t stride = DivideUp(width * bitsPerPixel, 8);
  plan.HeldBytes = stride * height + height * sizeof(void*) + DecoderOwnBytes;
  // Inflating and unfiltering the rows; an interlaced picture's passes are merged into them as well.
  plan.Work = CostlyPixelWork * width * height * std::max<uint64_t>(1, bitsPerPixel / 32) * (header.Interlaced ? 2 : 1);
  return plan;
}

}  // namespace

std::optional<SIZE> PngSize(THeaderBytes& bytes, uint64_t at) {
  if (!bytes.Matches(at + 12, "IHDR"))
    return std::nullopt;
  return MakeSize(ReadBE(bytes, at + 16, 4), ReadBE(bytes, at + 20, 4));
}

std::optional<TDecodePlan> PngPlan(THeaderBytes& bytes) {
  const std::optional<TPngHeader> header = ReadHeader(bytes, 0);
  if (!header)
    return std::nullopt;
  TDecodePlan plan = PlanOf(*header);
  plan.Ranges = PngWithoutSurplusChunks(bytes);
  if (plan.Ranges.empty())
    return std::nullopt;
  return plan;
}

std::optional<TDecodePlan> PngPlanAt(THeaderBytes& bytes, uint64_t at, uint64_t count) {
  const std::optional<TPngHeader> header = ReadHeader(bytes, at);
  if (!header)
    return std::nullopt;
  TDecodePlan plan = PlanOf(*header);
  const uint64_t end = std::min(bytes.Size(), at + count);
  uint64_t chunks = 0;
  for (uint64_t chunk = at + PngSignature.size(); chunk + 12 <= end;) {
    const std::string_view head = bytes.At(chunk, 8);
    if (head.size() < 8 || ++chunks > MaxPngChunks)
      return std::nullopt;
    const uint64_t length = BigEndian32(head.data());
    const uint32_t type = BigEndian32(head.data() + 4);
    // The decoder inflates a compressed chunk whole, into as much as the chunk says, and keeps the
    // others it reads, each in a copy besides the bytes it read.
    if (IsUnboundedChunk(type))
      return std::nullopt;
    if (!IsCritical(type))
      plan.HeldBytes += 2 * length;
    if (type == ChunkType("IEND"))
      break;
    chunk += 12 + length;
  }
  return plan;
}

#include "platform/gdiplus/GifWalk.h"

#include <cstdint>

namespace {

// Comments, application data and a frame's timing: kilobytes at most, a few before each frame. The
// decoder grows an extension's copy a block at a time, and its list of extensions one at a time.
constexpr uint64_t MaxExtensionBytes = uint64_t{256} << 10;
constexpr uint64_t MaxExtensionsInARow = 64;
constexpr uint64_t DecoderOwnBytes = uint64_t{1} << 20;
// What the decoder keeps for each frame besides its pixels: its description and colour table.
constexpr uint64_t FrameBytes = 1024;
// The most pixels a byte of a frame's data can give: a code of at least 2 bits stands for at most 4093 of
// them. A frame of fewer bytes cannot be whole, and its decode fails after the frame was allocated.
constexpr uint64_t MaxPixelsPerDataByte = 4 * 4093;

// The end of the chain of data blocks (each its length, then that many bytes; an empty one ends it) that
// starts at `at`, and the bytes of data it holds; nullopt when the file ends first.
struct TBlockChain {
  uint64_t End = 0;
  uint64_t DataBytes = 0;
};

std::optional<TBlockChain> StepBlocks(THeaderBytes& bytes, uint64_t at) {
  TBlockChain chain;
  for (;;) {
    const std::optional<uint8_t> length = bytes.Byte(at);
    if (!length)
      return std::nullopt;
    at += 1 + *length;
    if (*length == 0)
      break;
    chain.DataBytes += *length;
  }
  if (at > bytes.Size())
    return std::nullopt;
  chain.End = at;
  return chain;
}

// The colour table a descriptor's flags say follows it: its bytes.
uint64_t ColorTableBytes(uint8_t flags) { return flags & 0x80 ? 3u << ((flags & 7) + 1) : 0; }

}  // namespace

std::optional<SIZE> GifSize(THeaderBytes& bytes) { return MakeSize(ReadLE(bytes, 6, 2), ReadLE(bytes, 8, 2)); }

std::optional<TDecodePlan> GifPlan(THeaderBytes& bytes) {
  const std::optional<SIZE> screen = GifSize(bytes);
  const std::optional<uint8_t> screenFlags = bytes.Byte(10);
  if (!screen || !screenFlags)
    return std::nullopt;
  TDecodePlan plan;
  plan.Format = TPictureFormat::Gif;
  plan.Size = *screen;
  plan.HeldBytes = DecoderOwnBytes;
  uint64_t frames = 0, extensionsInARow = 0;
  // Wine's decoder takes the file's end for its trailer.
  for (uint64_t at = 13 + ColorTableBytes(*screenFlags); at < bytes.Size();) {
    const std::optional<uint8_t> kind = bytes.Byte(at);
    if (!kind || *kind == ';')
      break;
    if (*kind == '!') {
      const std::optional<TBlockChain> data = StepBlocks(bytes, at + 2);
      if (!data || data->DataBytes > MaxExtensionBytes || ++extensionsInARow > MaxExtensionsInARow)
        return std::nullopt;
      plan.HeldBytes += data->DataBytes;
      at = data->End;
      continue;
    }
    if (*kind != ',')
      return std::nullopt;
    const auto left = ReadLE(bytes, at + 1, 2), top = ReadLE(bytes, at + 3, 2);
    const auto width = ReadLE(bytes, at + 5, 2), height = ReadLE(bytes, at + 7, 2);
    const std::optional<uint8_t> flags = bytes.Byte(at + 9);
    if (!left || !top || !width || !height || !flags || *width == 0 || *height == 0 ||
        *left + *width > static_cast<uint32_t>(screen->cx) || *top + *height > static_cast<uint32_t>(screen->cy))
      return std::nullopt;
    const uint64_t codeSizeAt = at + 10 + ColorTableBytes(*flags);
    const std::optional<uint8_t> codeSize = bytes.Byte(codeSizeAt);
    // Larger codes than 12 bits would run past the decoder's tables.
    if (!codeSize || *codeSize < 1 || *codeSize > 8 || ++frames > MaxGifFrames)
      return std::nullopt;
    const std::optional<TBlockChain> data = StepBlocks(bytes, codeSizeAt + 1);
    const uint64_t pixels = uint64_t{*width} * *height;
    if (!data || data->DataBytes * MaxPixelsPerDataByte < pixels)
      return std::nullopt;
    plan.HeldBytes += pixels + FrameBytes;
    plan.Work += PlainPixelWork * pixels;
    extensionsInARow = 0;
    at = data->End;
  }
  if (frames == 0)
    return std::nullopt;
  return plan;
}

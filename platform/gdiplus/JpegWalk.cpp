#include "platform/gdiplus/JpegWalk.h"

#include <algorithm>
#include <cstdint>

namespace {

// The decoder keeps its coefficients in a temporary file past its first megabyte; what it holds besides
// the picture is a few rows of blocks and its tables.
constexpr uint64_t DecoderOwnBytes = uint64_t{8} << 20;

bool IsStartOfFrame(uint8_t marker) {
  return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// Frames, tables, scans, restart intervals, line counts, application data and comments: the segments a
// JPEG decoder skips or reads by their lengths.
bool HasJpegLength(uint8_t marker) {
  return (marker >= 0xC0 && marker <= 0xCF) || (marker >= 0xDA && marker <= 0xDD) ||
         (marker >= 0xE0 && marker <= 0xEF) || marker == 0xFE;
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

// How the decoder takes a marker.
enum class TSegment {
  Frame,           // a frame it decodes
  Scan,            // a scan's header, its data after it
  Skipped,         // tables, restart interval, application data, comments: read or skipped by their length
  ColorTransform,  // a colour transform of a fixed length
  Parameterless,   // nothing follows the marker
  End,             // the end of the picture
  Refused,         // an error for the decoder, or a frame of a kind the walk does not follow
};

TSegment SegmentOf(uint8_t marker, bool afterAScan) {
  switch (marker) {
    case 0xC0:  // baseline
    case 0xC1:  // extended sequential
    case 0xC2:  // progressive
      return TSegment::Frame;
    case 0xDA:
      return TSegment::Scan;
    case 0xC4:  // Huffman tables
    case 0xCC:  // arithmetic conditioning
    case 0xDB:  // quantisation tables
    case 0xDC:  // line count
    case 0xDD:  // restart interval
    case 0xFE:  // comment
      return TSegment::Skipped;
    case 0xF8:
      return TSegment::ColorTransform;
    case 0x01:
      return TSegment::Parameterless;
    case 0xD9:
      return TSegment::End;
    default:
      break;
  }
  if (marker >= 0xE0 && marker <= 0xEF)
    return TSegment::Skipped;
  // A reserved marker inside a scan's data is passed over by a decoder that looks for its next restart
  // marker (or ends the decode); anywhere else it is an error.
  return afterAScan && marker < 0xC0 ? TSegment::Parameterless : TSegment::Refused;
}

struct TJpegFrame {
  SIZE Size{};
  uint8_t Marker = 0;
  uint32_t Components = 0;
};

// The frame's segment at `at` (its length): nullopt for one the decoder does not read or Wine does not
// show (8-bit samples of grey, colour or CMYK only, sampling factors of 1 to 4).
std::optional<TJpegFrame> ReadFrame(THeaderBytes& bytes, uint64_t at, uint32_t length, uint8_t marker) {
  const auto precision = bytes.Byte(at + 2);
  const auto components = bytes.Byte(at + 7);
  if (!precision || !components || *precision != 8 || length != 8 + 3u * *components)
    return std::nullopt;
  if (*components != 1 && *components != 3 && *components != 4)
    return std::nullopt;
  for (uint32_t i = 0; i < *components; ++i) {
    const auto sampling = bytes.Byte(at + 8 + 3 * i + 1);
    if (!sampling || (*sampling >> 4) < 1 || (*sampling >> 4) > 4 || (*sampling & 15) < 1 || (*sampling & 15) > 4)
      return std::nullopt;
  }
  const std::optional<SIZE> size = MakeSize(ReadBE(bytes, at + 5, 2), ReadBE(bytes, at + 3, 2));
  if (!size)
    return std::nullopt;
  return TJpegFrame{*size, marker, *components};
}

// A scan's header at `at` (its length) keeps the blocks at 8 x 8: it names components, and the first
// scan of a non-baseline sequential frame, whose end sets the block size, ends at the last coefficient.
bool IsScanOfEightByEightBlocks(THeaderBytes& bytes, uint64_t at, uint32_t length, const TJpegFrame& frame,
                                bool first) {
  const auto components = bytes.Byte(at + 2);
  if (!components || *components < 1 || *components > 4 || length != 6 + 2u * *components)
    return false;
  if (!first || frame.Marker != 0xC1)
    return true;
  const auto spectralEnd = bytes.Byte(at + 3 + 2 * *components + 1);
  return spectralEnd && *spectralEnd == 63;
}

}  // namespace

std::optional<SIZE> JpegSize(THeaderBytes& bytes) {
  for (uint64_t at = NextJpegMarker(bytes, 2); at < bytes.Size(); at = NextJpegMarker(bytes, at)) {
    const std::optional<uint8_t> marker = bytes.Byte(at++);
    if (!marker || *marker == 0xD9)
      break;
    if (!HasJpegLength(*marker))
      continue;
    const auto length = ReadBE(bytes, at, 2);
    if (!length)
      break;
    if (IsStartOfFrame(*marker))
      return MakeSize(ReadBE(bytes, at + 5, 2), ReadBE(bytes, at + 3, 2));
    // A length below 2 skips nothing but itself, as the decoder reads it.
    at += std::max<uint32_t>(*length, 2);
  }
  return std::nullopt;
}

std::optional<TDecodePlan> JpegPlan(THeaderBytes& bytes) {
  std::optional<TJpegFrame> frame;
  uint64_t scans = 0;
  for (uint64_t at = NextJpegMarker(bytes, 2); at < bytes.Size(); at = NextJpegMarker(bytes, at)) {
    const std::optional<uint8_t> marker = bytes.Byte(at++);
    if (!marker)
      break;
    const TSegment segment = SegmentOf(*marker, scans > 0);
    if (segment == TSegment::End)
      break;
    if (segment == TSegment::Refused)
      return std::nullopt;
    if (segment == TSegment::Parameterless)
      continue;
    const auto length = ReadBE(bytes, at, 2);
    if (!length)
      break;  // cut short: the decoder ends the picture there
    switch (segment) {
      case TSegment::Frame:
        if (frame || !(frame = ReadFrame(bytes, at, *length, *marker)))
          return std::nullopt;
        break;
      case TSegment::Scan:
        if (!frame || !IsScanOfEightByEightBlocks(bytes, at, *length, *frame, scans == 0) || ++scans > MaxJpegScans)
          return std::nullopt;
        break;
      case TSegment::ColorTransform:
        // The decoder reads exactly this much, or fails.
        if (!frame || frame->Components < 3 || *length != 24)
          return std::nullopt;
        break;
      default:
        break;
    }
    // A length below 2 skips nothing but itself, as the decoder reads it.
    at += std::max<uint32_t>(*length, 2);
  }
  if (!frame || scans == 0)
    return std::nullopt;
  const auto pixels = static_cast<uint64_t>(frame->Size.cx) * static_cast<uint64_t>(frame->Size.cy);
  // Inside the decoder's first call, where no limit can stop it.
  if (scans * pixels > MaxJpegScanPixels)
    return std::nullopt;
  TDecodePlan plan;
  plan.Format = TPictureFormat::Jpeg;
  plan.Size = frame->Size;
  const auto width = static_cast<uint64_t>(frame->Size.cx), height = static_cast<uint64_t>(frame->Size.cy);
  // Wine decodes the whole picture into rows of 1, 3 or 4 bytes a pixel.
  plan.HeldBytes = width * frame->Components * height + DecoderOwnBytes;
  // The decoder walks every block once for each scan, then makes every pixel.
  plan.Work = (scans + CostlyPixelWork) * width * height;
  return plan;
}

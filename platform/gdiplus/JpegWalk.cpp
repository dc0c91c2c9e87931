#include "platform/gdiplus/JpegWalk.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

// The decoder keeps its coefficients in a temporary file past its first megabyte; what it holds besides
// the picture is a few rows of blocks and its tables.
constexpr uint64_t DecoderOwnBytes = uint64_t{8} << 20;
// A restart the scan's data lacks: the decoder looks for the marker and warns, and Wine writes the warning
// out (a microsecond or so where it goes to a file).
constexpr uint64_t MissingRestartWork = 2000;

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
// stand inside a scan's data and are counted in `restarts`. Size() when there is none. Within a block, the
// bytes up to the next 0xFF are passed over at once, and a run of fill bytes in one loop: a file may hold
// little but either.
uint64_t NextJpegMarker(THeaderBytes& bytes, uint64_t at, uint64_t* restarts = nullptr) {
  for (std::string_view part = bytes.From(at, 2); part.size() >= 2; part = bytes.From(at, 2)) {
    const char* const begin = part.data();
    const char* const last = begin + part.size() - 1;  // a code follows every byte before it
    for (const char* p = begin; p < last;) {
      if (*p != '\xFF') {
        p = static_cast<const char*>(std::memchr(p, '\xFF', static_cast<size_t>(last - p)));
        if (!p)
          break;
        continue;
      }
      // The last fill byte of a run is looked at with the code after it.
      while (p + 1 < last && p[1] == '\xFF') ++p;
      const auto code = static_cast<uint8_t>(p[1]);
      if (code == 0xFF)
        break;  // the run goes on past the block
      const bool restart = code >= 0xD0 && code <= 0xD7;
      if (restart && restarts)
        ++*restarts;
      if (code != 0x00 && !restart)
        return at + static_cast<uint64_t>(p - begin) + 1;
      p += 2;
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

struct TJpegComponent {
  uint8_t Id = 0;
  uint32_t Across = 1, Down = 1;  // sampling factors
};

struct TJpegFrame {
  SIZE Size{};
  uint8_t Marker = 0;
  std::vector<TJpegComponent> Components;
  uint32_t MostAcross = 1, MostDown = 1;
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
  const std::optional<SIZE> size = MakeSize(ReadBE(bytes, at + 5, 2), ReadBE(bytes, at + 3, 2));
  if (!size)
    return std::nullopt;
  TJpegFrame frame;
  frame.Size = *size;
  frame.Marker = marker;
  for (uint32_t i = 0; i < *components; ++i) {
    const auto id = bytes.Byte(at + 8 + 3 * i), sampling = bytes.Byte(at + 8 + 3 * i + 1);
    if (!id || !sampling || (*sampling >> 4) < 1 || (*sampling >> 4) > 4 || (*sampling & 15) < 1 ||
        (*sampling & 15) > 4)
      return std::nullopt;
    frame.Components.push_back({*id, static_cast<uint32_t>(*sampling >> 4), static_cast<uint32_t>(*sampling & 15)});
    frame.MostAcross = std::max(frame.MostAcross, frame.Components.back().Across);
    frame.MostDown = std::max(frame.MostDown, frame.Components.back().Down);
  }
  return frame;
}

// The units the decoder decodes a scan in, which a restart interval counts: the frame's units of all its
// components, or the blocks of its one component.
uint64_t ScanUnits(THeaderBytes& bytes, uint64_t at, const TJpegFrame& frame) {
  const auto width = static_cast<uint64_t>(frame.Size.cx), height = static_cast<uint64_t>(frame.Size.cy);
  const std::optional<uint8_t> components = bytes.Byte(at + 2), first = bytes.Byte(at + 3);
  if (components == 1 && first) {
    for (const TJpegComponent& component : frame.Components)
      if (component.Id == *first)
        return DivideUp(DivideUp(width * component.Across, frame.MostAcross), 8) *
               DivideUp(DivideUp(height * component.Down, frame.MostDown), 8);
  }
  return DivideUp(width, 8 * frame.MostAcross) * DivideUp(height, 8 * frame.MostDown);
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

// The walk of a JPEG's segments as libjpeg 9 reads them: its frame, its scans, and the restarts their data
// lacks.
class TJpegWalk {
public:
  explicit TJpegWalk(THeaderBytes& bytes) : FBytes(bytes) {}

  // False when the picture is refused (JpegPlan).
  bool Walk();
  const TJpegFrame& Frame() const { return *FFrame; }
  uint64_t Scans() const { return FScans; }
  uint64_t MissingRestarts() const { return FMissingRestarts; }

private:
  // The segment at `at`, past its marker, of that length; false when it is refused.
  bool Take(TSegment segment, uint8_t marker, uint64_t at, uint32_t length);
  // Counts the restarts the last scan's data lacks, once its data has ended.
  void EndScan();

  THeaderBytes& FBytes;
  std::optional<TJpegFrame> FFrame;
  uint64_t FScans = 0;
  uint32_t FRestartInterval = 0;
  uint64_t FRestartsExpected = 0;  // in the scan whose data is being walked
  uint64_t FRestartsFound = 0;
  uint64_t FMissingRestarts = 0;
};

bool TJpegWalk::Walk() {
  for (uint64_t at = NextJpegMarker(FBytes, 2, &FRestartsFound); at < FBytes.Size();
       at = NextJpegMarker(FBytes, at, &FRestartsFound)) {
    const std::optional<uint8_t> marker = FBytes.Byte(at++);
    if (!marker)
      break;
    const TSegment segment = SegmentOf(*marker, FScans > 0);
    if (segment == TSegment::Parameterless)
      continue;
    EndScan();
    if (segment == TSegment::End)
      break;
    const auto length = ReadBE(FBytes, at, 2);
    if (segment == TSegment::Refused || (length && !Take(segment, *marker, at, *length)))
      return false;
    if (!length)
      break;  // cut short: the decoder ends the picture there
    // A length below 2 skips nothing but itself, as the decoder reads it.
    at += std::max<uint32_t>(*length, 2);
  }
  EndScan();
  return FFrame && FScans > 0;
}

bool TJpegWalk::Take(TSegment segment, uint8_t marker, uint64_t at, uint32_t length) {
  switch (segment) {
    case TSegment::Frame:
      return !FFrame && (FFrame = ReadFrame(FBytes, at, length, marker));
    case TSegment::Scan:
      if (!FFrame || !IsScanOfEightByEightBlocks(FBytes, at, length, *FFrame, FScans == 0) || ++FScans > MaxJpegScans)
        return false;
      FRestartsExpected = FRestartInterval > 0 ? DivideUp(ScanUnits(FBytes, at, *FFrame), FRestartInterval) - 1 : 0;
      FRestartsFound = 0;
      return true;
    case TSegment::ColorTransform:
      // The decoder reads exactly this much, or fails.
      return FFrame && FFrame->Components.size() >= 3 && length == 24;
    default:
      if (marker == 0xDD)
        FRestartInterval = ReadBE(FBytes, at + 2, 2).value_or(0);
      return true;
  }
}

void TJpegWalk::EndScan() {
  FMissingRestarts += FRestartsExpected > FRestartsFound ? FRestartsExpected - FRestartsFound : 0;
  FRestartsExpected = 0;
  FRestartsFound = 0;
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
  TJpegWalk walk(bytes);
  if (!walk.Walk())
    return std::nullopt;
  const TJpegFrame& frame = walk.Frame();
  const auto width = static_cast<uint64_t>(frame.Size.cx), height = static_cast<uint64_t>(frame.Size.cy);
  // Inside the decoder's first call, where no limit can stop it.
  if (walk.Scans() * width * height > MaxJpegScanPixels)
    return std::nullopt;
  TDecodePlan plan;
  plan.Format = TPictureFormat::Jpeg;
  plan.Size = frame.Size;
  // Wine decodes the whole picture into rows of 1, 3 or 4 bytes a pixel.
  plan.HeldBytes = width * frame.Components.size() * height + DecoderOwnBytes;
  // The decoder walks every block once for each scan, then makes every pixel; each restart the data
  // lacks makes it look for the marker and warn.
  plan.Work = (walk.Scans() + CostlyPixelWork) * width * height + walk.MissingRestarts() * MissingRestartWork;
  return plan;
}

#pragma once
#include <windows.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/gdiplus/HeaderBytes.h"
#include "platform/gdiplus/PictureSource.h"

// What a picture's decoder will do and hold, worked out from its header before the decoder is made.
// The system's decoders (under Wine libjpeg, libpng, libtiff and a GIF reader) do all their work when
// they are made or at their first call for pixels, where no limit can stop them: whatever a header field
// multiplies must be known before that, and a structure the walks do not follow exactly as the decoder
// reads it is refused.

// Larger picture files are not read.
constexpr uint64_t MaxPictureFileSize = uint64_t{128} << 20;
// A JPEG's decoder walks the whole picture once for each of its scans: a picture of more scans than this,
// or of more scans times pixels, is refused. A progressive JPEG has 6 to 10 scans, a few more from some
// encoders; an 8K screen's picture may have 32, a thumbnail's the most.
constexpr uint64_t MaxJpegScans = 64;
constexpr uint64_t MaxJpegScanPixels = uint64_t{1} << 30;
// The most pieces the chunks of a PNG that its decoder is given may lie in: a file of millions of tiny
// chunks, the surplus between each pair, would otherwise take more memory for its list than for its
// picture. And the most such chunks: the decoder reads each in calls of its own, inside one call for the
// first rows of pixels, and millions of empty ones hold it for seconds. An encoder writes chunks of
// kilobytes: a file of the largest size read in chunks of 512 bytes is still within this.
constexpr size_t MaxPngRanges = 65536;
constexpr uint64_t MaxPngChunks = MaxPictureFileSize / 512;
// Units of work, each about a nanosecond of this machine's decoding (bench/shell/DecodeWorkBench.cpp):
// for each pixel a decoder gives, in the formats whose pixels cost most (the entropy decoding and colour
// conversion of a JPEG, inflating and unfiltering a PNG, with the conversion and reduction every picture
// goes through), and in the others (BMP rows, TIFF tiles, GIF frames, each pixel of each frame). A JPEG's
// scans add a unit for each pixel of each.
constexpr uint64_t CostlyPixelWork = 32;
constexpr uint64_t PlainPixelWork = 16;
// The most work a decode may plan: an 8K screen's JPEG of 32 scans, a few seconds at most.
constexpr uint64_t MaxDecodeWork = uint64_t{1} << 32;
// The most work a picture of that many pixels may plan: its costliest pixels with the most JPEG scans.
constexpr uint64_t MostWorkOf(uint64_t pixels) { return pixels * (CostlyPixelWork + MaxJpegScans); }

// The decoders the walks follow.
enum class TPictureFormat { Png, Jpeg, Gif, Tiff, Bmp, Icon };

struct TDecodePlan {
  TPictureFormat Format = TPictureFormat::Png;
  // The picture's size as its header states it (an icon's largest picture, a GIF's screen).
  SIZE Size{};
  // How many times the 4 bytes an ordinary picture's pixel takes the decoder holds for each pixel: the
  // pixels allowed are that many times fewer.
  uint64_t PixelBytesFactor = 1;
  // The memory the decoder's own buffers take at their peak.
  uint64_t HeldBytes = 0;
  // Units of work (CostlyPixelWork).
  uint64_t Work = 0;
  // Rows to ask the decoder for at a time, when it decodes in pieces of its own that a band of another
  // height would make it decode more than once (a TIFF's tiles); 0 for any.
  UINT BandRows = 0;
  // The bytes the decoder is given, as ranges of the source; empty for all of them.
  std::vector<TByteRange> Ranges;
};

// The format the first bytes say, as the system picks the decoder; nullopt for one the walks do not follow.
std::optional<TPictureFormat> PictureFormatOf(THeaderBytes& bytes);
// The size the header states, read no further than it must be (a JPEG's frame, a TIFF's first directory);
// nullopt for anything else, a header cut short or a size of 0.
std::optional<SIZE> HeaderSize(THeaderBytes& bytes);
// The plan of the picture's whole decode, from a walk of everything the decoder will read; nullopt when
// the picture is not one the walks follow, is cut short, or its decode would fail for a reason the walk
// sees. The caller checks Stopped() as well.
std::optional<TDecodePlan> PlanDecode(THeaderBytes& bytes);

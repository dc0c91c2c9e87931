#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "tests/common/HostileFiles.h"

// Pictures of a few hundred bytes to a few megabytes whose headers make a decoder work or allocate far
// more than their size (blocks of 1 x 1 pixel, tiles larger than their picture or whose byte size wraps
// in 32 bits, GIF frames outside their screen, fields of a type a reader may skip), and ordinary pictures
// built the same way that must still show. The name gives the kind ("tile-wraps-to-0.tif").

// Each kind once: none may be decoded.
std::vector<THostileFile> CostlyPictures();
// Their ordinary counterparts: each decodes.
std::vector<THostileFile> OrdinaryCounterparts();

// A GIF of a screen of the size given and frames of one colour at the places given, each frame's data
// (LZW codes of its pixels in blocks) whole, or, with `codedPixels` below its pixels, ending in a code
// the decoder cannot read once those pixels are coded.
struct TGifFrame {
  uint16_t Left = 0, Top = 0, Width = 0, Height = 0;
  uint64_t CodedPixels = UINT64_MAX;  // all of them
};
std::string GifOfOneColour(uint16_t screenWidth, uint16_t screenHeight, const std::vector<TGifFrame>& frames);

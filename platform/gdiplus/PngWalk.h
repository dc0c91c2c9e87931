#pragma once
#include <optional>
#include <string_view>

#include "platform/gdiplus/DecodePlan.h"

// A PNG walked by its chunks as libpng reads them.

constexpr std::string_view PngSignature("\x89PNG\r\n\x1A\n", 8);

// The size its header chunk states, for the PNG whose signature is at `at`.
std::optional<SIZE> PngSize(THeaderBytes& bytes, uint64_t at = 0);
// The decode of the PNG the whole source holds, given to its decoder without its text, time, private
// and repeated ancillary chunks (the pixels are the same): refused when its header is not one the decoder
// reads, or what it keeps lies in more than MaxPngRanges pieces or is more than MaxPngChunks chunks.
std::optional<TDecodePlan> PngPlan(THeaderBytes& bytes);
// The decode of a PNG of `count` bytes at `at` inside another file (an icon's picture), which its
// decoder reads whole, every chunk: refused as PngPlan refuses, for more than MaxPngChunks chunks, and
// for a chunk the decoder makes far more of than its bytes (a colour profile, compressed text, a
// suggested palette).
std::optional<TDecodePlan> PngPlanAt(THeaderBytes& bytes, uint64_t at, uint64_t count);

#pragma once
#include <optional>

#include "platform/gdiplus/DecodePlan.h"

// A TIFF walked as libtiff reads it when Wine's decoder is made, and as that decoder reads its first
// picture: a tile or strip at a time, into one buffer it keeps.

// The size its first directory states.
std::optional<SIZE> TiffSize(THeaderBytes& bytes);
// The decode of its first picture. Refused: a directory of more entries or a chain of more directories
// than an encoder writes, a field the walk reads of a type it does not read or a count the decoder does
// not take, a pixel format or compression the walk does not follow, a tile that is not whole 16-pixel
// steps or is larger than its picture, and a tile or strip whose byte size does not fit 32 bits (the
// decoder counts its buffer in 32 bits).
std::optional<TDecodePlan> TiffPlan(THeaderBytes& bytes);

// Directories of an ordinary file hold a few dozen entries; libtiff compares each pair of them, and
// makes a field for each it does not know. A chain of directories is one picture each, and libtiff
// counts them all when the decoder is made.
constexpr uint64_t MaxTiffEntries = 1024;
constexpr uint64_t MaxTiffDirectories = 1024;

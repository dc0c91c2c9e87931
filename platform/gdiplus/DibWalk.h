#pragma once
#include <optional>

#include "platform/gdiplus/DecodePlan.h"

// Device-independent bitmaps as Wine's BMP decoder reads them: the whole picture into one buffer, at
// its first call for pixels.

// The size the DIB header at `at` states (BITMAPCOREHEADER or one of the BITMAPINFOHEADER family); the
// height of a top-down picture is negative. An icon's picture states twice its height (picture and mask).
std::optional<SIZE> DibSize(THeaderBytes& bytes, uint64_t at, bool icon);
// The decode of a BMP file. Refused: a header size, depth or compression the decoder does not read
// (embedded JPEG or PNG, Huffman, RLE of another depth than its own), or a buffer that does not fit 32
// bits (the decoder counts it in 32 bits).
std::optional<TDecodePlan> BmpPlan(THeaderBytes& bytes);
// The decode of an icon's DIB at `at`: the decoder's buffer, and the icon's 32-bit copy and mask besides.
std::optional<TDecodePlan> DibPlanInIcon(THeaderBytes& bytes, uint64_t at);

#pragma once
#include <optional>

#include "platform/gdiplus/DecodePlan.h"

// A JPEG walked by its markers as libjpeg 9 reads them.

// The size of its first frame.
std::optional<SIZE> JpegSize(THeaderBytes& bytes);
// Its frame, scans and every segment the decoder reads, stepped over exactly as the decoder steps over
// them. Refused: a second frame or start of picture, frames the decoder does not read (lossless,
// hierarchical, arithmetic-coded), blocks of another size than 8 x 8 (a scan header of no components, or
// a first scan of a non-baseline sequential frame that does not end at the last coefficient), more than
// MaxJpegScans scans or MaxJpegScanPixels, or a reserved marker where the decoder would not pass over it.
std::optional<TDecodePlan> JpegPlan(THeaderBytes& bytes);

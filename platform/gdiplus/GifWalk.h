#pragma once
#include <optional>

#include "platform/gdiplus/DecodePlan.h"

// A GIF walked by its blocks as Wine's GIF decoder reads them: the decoder reads every frame, and keeps
// each whole, when it is made.

// The size of its screen.
std::optional<SIZE> GifSize(THeaderBytes& bytes);
// Its frames and extensions, each block chain stepped over by its lengths. Refused: a frame outside the
// screen or of no pixels, a block chain or frame cut short (the decoder fails there, and under Wine keeps
// the memory of the frame it had begun), a block of an unknown kind, more than MaxGifFrames frames, or an
// extension larger, or more of them in a row, than an encoder writes.
std::optional<TDecodePlan> GifPlan(THeaderBytes& bytes);

// Animations have hundreds of frames at most; the decoder's list of them grows a frame at a time.
constexpr uint64_t MaxGifFrames = 4096;

#pragma once
#include <optional>

#include "platform/gdiplus/DecodePlan.h"

// An icon walked by its directory and the headers of its pictures, each a PNG or a DIB.

// The size of its largest picture, each by its own header: the directory's bytes say at most 256.
std::optional<SIZE> IconSize(THeaderBytes& bytes);
// The decode of its pictures, each planned as its own decoder reads it (the decoder reads one of them;
// the plan is of the costliest). Refused: a cursor (the icon decoder reads icons only), a picture that
// lies past the file's end or cannot be planned.
std::optional<TDecodePlan> IconPlan(THeaderBytes& bytes);

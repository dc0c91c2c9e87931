#pragma once
#include <optional>

#include "platform/gdiplus/DecodePlan.h"

// An icon walked by its directory and the headers of its pictures, each a PNG or a DIB.

// The size of its largest picture, each by its own header: the directory's bytes say at most 256.
std::optional<SIZE> IconSize(THeaderBytes& bytes);
// The decode of its first picture, the one the decoder reads, planned as the decoder of that picture
// reads it. Refused: a cursor (the icon decoder reads icons only), any picture that lies past the file's
// end, a first picture that cannot be planned.
std::optional<TDecodePlan> IconPlan(THeaderBytes& bytes);

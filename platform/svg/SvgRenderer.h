#pragma once
#include "platform/gdiplus/GdiPlus.h"
#include "platform/svg/SvgDocument.h"

// Renders the document into the whole of `target`, replacing what it held: the outer svg element's
// viewport, at scale 1, centred and scaled to fit (xMidYMid meet), anti-aliased, with clip paths,
// Gaussian-blur filters and group opacity. A 32bppPARGB target takes the pixels as they are; other
// formats get them converted by GDI+.
// Returns false, leaving the target transparent, when the document has no outer svg element.
// Unsupported content is skipped; faults in the content (bad values, broken references, cycles) draw
// what can be drawn and never raise. Raises EError only when the drawing surfaces cannot be made.
bool RenderSvg(const TSvgDocument& document, Gdiplus::Bitmap& target);

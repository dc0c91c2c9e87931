#pragma once
#include "platform/gdiplus/GdiPlus.h"

// The class id of GDI+'s encoder for a MIME type such as "image/png"; raises when there is none.
CLSID EncoderFor(const wchar_t* mimeType);

#pragma once
#include <cstdint>
#include <memory>

#include "platform/gdiplus/GdiPlus.h"

// The largest side of a bitmap rendered from SVG; larger requests are refused rather than exhausting
// memory.
constexpr int SvgMaxBitmapSide = 8192;

// A transparent bitmap of the size, in the premultiplied 32-bit format the renderer draws into.
// Raises EError for a side below 1 or above SvgMaxBitmapSide, or when GDI+ cannot make it.
std::unique_ptr<Gdiplus::Bitmap> CreateSvgRenderBitmap(int width, int height);

// A premultiplied colour byte as straight colour: c / a x 255 to the nearest integer, halves to even;
// 0 when a is 0, at most 255 when c exceeds a.
uint8_t UnpremultiplyChannel(uint8_t color, uint8_t alpha);

// Copies the premultiplied pixels of `source` into `target` (32bppARGB) with straight colour. Only the
// area both bitmaps cover is copied; when a bitmap cannot be locked the target stays as it was.
void CopyBitmapUnpremultiplied(Gdiplus::Bitmap& source, Gdiplus::Bitmap& target);

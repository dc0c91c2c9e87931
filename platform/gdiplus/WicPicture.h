#pragma once
#include <objidl.h>
#include <windows.h>

#include <functional>
#include <memory>

#include "platform/gdiplus/GdiPlus.h"

// A picture read through the system's imaging component in bands of rows and reduced while it is read,
// so that this program never holds it at full size when it is shown smaller, and a decode can be given up
// between two bands.

// The largest whole factor that reduces a picture of Source to at least Need on both sides: 1 when Need
// is empty or not smaller.
UINT ReductionFactor(SIZE Source, SIZE Need);

// Rows read at a time, unless the decode asks for others: a band of the widest allowed picture is a few
// megabytes.
constexpr UINT DefaultDecodeBandRows = 64;

// How a stream is decoded.
struct TBandDecoding {
  // The container format whose decoder reads it; none: the decoder its first bytes pick.
  const GUID* Container = nullptr;
  // Rows read at a time; 0: DefaultDecodeBandRows.
  UINT BandRows = 0;
};

// The picture in Stream (its first frame), reduced by ReductionFactor(its size, Need) (each pixel the
// average of the block it stands for), in a 32-bit bitmap of Format (PixelFormat32bppARGB or
// PixelFormat32bppPARGB). SizeAllowed sees the decoder's own idea of the size before any pixel is read;
// KeepGoing is asked before the first band and after each. Null when the stream does not decode, either
// answers false, or there is no memory for the bitmap.
std::unique_ptr<Gdiplus::Bitmap> DecodeInBands(IStream& Stream, SIZE Need, Gdiplus::PixelFormat Format,
                                               const std::function<bool(SIZE)>& SizeAllowed,
                                               const std::function<bool()>& KeepGoing,
                                               const TBandDecoding& How = {});

// A copy of a decoded picture reduced as DecodeInBands reduces one, in a bitmap of Format; null when
// ReductionFactor(its size, Need) is 1 or there is no memory for it.
std::unique_ptr<Gdiplus::Bitmap> ReducePicture(Gdiplus::Bitmap& Picture, SIZE Need, Gdiplus::PixelFormat Format);

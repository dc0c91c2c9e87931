#include "platform/gdiplus/WicPicture.h"

#include <wincodec.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/gdiplus/BitmapLock.h"
#include "platform/rtl/ResourceStream.h"
#include "platform/win/ComScope.h"

namespace {

template <class T>
using TComPtr = std::unique_ptr<T, TComRelease>;

// The first frame of a picture, with the decoder it comes from.
struct TFrame {
  TComPtr<IWICBitmapDecoder> Decoder;
  TComPtr<IWICBitmapFrameDecode> Frame;
};

// Null parts when the stream does not decode.
TFrame OpenFirstFrame(IWICImagingFactory& factory, IStream& stream, const GUID* container) {
  TFrame opened;
  IWICBitmapDecoder* decoder = nullptr;
  if (container) {
    if (FAILED(factory.CreateDecoder(*container, nullptr, &decoder)))
      return opened;
    opened.Decoder.reset(decoder);
    if (FAILED(decoder->Initialize(&stream, WICDecodeMetadataCacheOnDemand)))
      return opened;
  } else {
    if (FAILED(factory.CreateDecoderFromStream(&stream, nullptr, WICDecodeMetadataCacheOnDemand, &decoder)))
      return opened;
    opened.Decoder.reset(decoder);
  }
  IWICBitmapFrameDecode* frame = nullptr;
  if (SUCCEEDED(decoder->GetFrame(0, &frame)))
    opened.Frame.reset(frame);
  return opened;
}

// The frame converted to a 32-bit format; null when it cannot be.
TComPtr<IWICFormatConverter> Convert(IWICImagingFactory& factory, IWICBitmapSource& frame,
                                     REFWICPixelFormatGUID format) {
  IWICFormatConverter* converter = nullptr;
  if (FAILED(factory.CreateFormatConverter(&converter)))
    return nullptr;
  TComPtr<IWICFormatConverter> converted(converter);
  if (FAILED(converter->Initialize(&frame, format, WICBitmapDitherTypeNone, nullptr, 0, WICBitmapPaletteTypeCustom)))
    return nullptr;
  return converted;
}

// Merges the rows of a picture, given top to bottom, into blocks of factor x factor pixels: sums of the
// premultiplied channels, written to the reduced picture as rounded averages (straight or premultiplied
// BGRA) once the block's last row is in.
class TBlockRows {
public:
  TBlockRows(SIZE source, UINT factor, bool straight)
      : FWidth(static_cast<UINT>(source.cx)),
        FHeight(static_cast<UINT>(source.cy)),
        FFactor(factor),
        FStraight(straight),
        FSums(size_t{(FWidth + factor - 1) / factor} * 4) {}

  void Add(const BYTE* row, UINT y, const TBitmapLock& reduced) {
    uint64_t* sum = FSums.data();
    for (UINT x = 0; x < FWidth; x += FFactor, sum += 4) {
      // One block's part of the row fits 32 bits: at most 16384 pixels of 255.
      uint32_t b = 0, g = 0, r = 0, a = 0;
      const BYTE* end = row + size_t{std::min(x + FFactor, FWidth)} * 4;
      for (const BYTE* pixel = row + size_t{x} * 4; pixel < end; pixel += 4) {
        b += pixel[0];
        g += pixel[1];
        r += pixel[2];
        a += pixel[3];
      }
      sum[0] += b;
      sum[1] += g;
      sum[2] += r;
      sum[3] += a;
    }
    ++FRows;
    if ((y + 1) % FFactor == 0 || y + 1 == FHeight)
      Flush(LockedRow(reduced, y / FFactor));
  }

private:
  void Flush(BYTE* out) {
    const size_t width = FSums.size() / 4;
    for (size_t x = 0; x < width; ++x) {
      const uint64_t columns = std::min<uint64_t>(FFactor, FWidth - x * FFactor);
      const uint64_t count = columns * FRows;
      BYTE* pixel = out + x * 4;
      for (int c = 0; c < 4; ++c) pixel[c] = static_cast<BYTE>((FSums[x * 4 + c] + count / 2) / count);
      if (FStraight)
        Unpremultiply(pixel);
    }
    std::fill(FSums.begin(), FSums.end(), 0);
    FRows = 0;
  }

  static void Unpremultiply(BYTE* pixel) {
    const unsigned alpha = pixel[3];
    for (int c = 0; c < 3; ++c)
      pixel[c] = alpha == 0 ? 0 : static_cast<BYTE>(std::min(255u, (pixel[c] * 255u + alpha / 2) / alpha));
  }

  UINT FWidth, FHeight, FFactor;
  bool FStraight;
  std::vector<uint64_t> FSums;
  UINT FRows = 0;
};

// A bitmap for a picture of the size reduced by the factor (a block cut by the edge makes a pixel too),
// its pixels written by fill through a lock; null when there is no memory for it or fill fails.
std::unique_ptr<Gdiplus::Bitmap> FillReducedBitmap(SIZE size, UINT factor, Gdiplus::PixelFormat format,
                                                   const std::function<bool(const TBitmapLock&)>& fill) {
  const auto side = [factor](LONG length) {
    return static_cast<INT>((static_cast<UINT>(length) + factor - 1) / factor);
  };
  auto bitmap = std::make_unique<Gdiplus::Bitmap>(side(size.cx), side(size.cy), format);
  if (bitmap->GetLastStatus() != Gdiplus::Ok)
    return nullptr;
  {
    const TBitmapLock lock = LockWholeBitmap(*bitmap, Gdiplus::ImageLockModeWrite, format);
    if (!lock || !fill(lock))
      return nullptr;
  }
  return bitmap;
}

// Rows copied straight into the bitmap, a band at a time.
bool CopyWhole(IWICBitmapSource& source, SIZE size, UINT bandRows, const TBitmapLock& lock,
               const std::function<bool()>& keepGoing) {
  const Gdiplus::BitmapData& data = lock.Get().Data;
  const auto stride = static_cast<UINT>(data.Stride);
  for (UINT y = 0; y < static_cast<UINT>(size.cy); y += bandRows) {
    const UINT rows = std::min<UINT>(bandRows, static_cast<UINT>(size.cy) - y);
    const WICRect band{0, static_cast<INT>(y), size.cx, static_cast<INT>(rows)};
    if (FAILED(source.CopyPixels(&band, stride, stride * rows, LockedRow(lock, y))) || !keepGoing())
      return false;
  }
  return true;
}

// Rows read a band at a time and merged into blocks of factor x factor pixels; a block may span bands.
bool CopyReduced(IWICBitmapSource& source, SIZE size, UINT factor, UINT bandRows, bool straight,
                 const TBitmapLock& lock, const std::function<bool()>& keepGoing) {
  const UINT width = static_cast<UINT>(size.cx), height = static_cast<UINT>(size.cy);
  const UINT stride = width * 4;
  std::vector<BYTE> band(size_t{stride} * std::min(bandRows, height));
  TBlockRows blocks(size, factor, straight);
  for (UINT y = 0; y < height; y += bandRows) {
    const UINT rows = std::min(bandRows, height - y);
    const WICRect rect{0, static_cast<INT>(y), static_cast<INT>(width), static_cast<INT>(rows)};
    if (FAILED(source.CopyPixels(&rect, stride, stride * rows, band.data())))
      return false;
    for (UINT row = 0; row < rows; ++row) blocks.Add(&band[size_t{row} * stride], y + row, lock);
    if (!keepGoing())
      return false;
  }
  return true;
}

}  // namespace

UINT ReductionFactor(SIZE Source, SIZE Need) {
  if (Need.cx <= 0 || Need.cy <= 0 || Source.cx <= 0 || Source.cy <= 0)
    return 1;
  return static_cast<UINT>(std::max<LONG>(1, std::min(Source.cx / Need.cx, Source.cy / Need.cy)));
}

std::unique_ptr<Gdiplus::Bitmap> DecodeInBands(IStream& Stream, SIZE Need, Gdiplus::PixelFormat Format,
                                               const std::function<bool(SIZE)>& SizeAllowed,
                                               const std::function<bool()>& KeepGoing, const TBandDecoding& How) {
  // The imaging component is COM, on a thread that may not have it yet.
  const TComScope com(COINIT_APARTMENTTHREADED);
  IWICImagingFactory* created = nullptr;
  if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                              reinterpret_cast<void**>(&created))))
    return nullptr;
  const TComPtr<IWICImagingFactory> factory(created);
  const TFrame frame = OpenFirstFrame(*factory, Stream, How.Container);
  UINT width = 0, height = 0;
  if (!frame.Frame || FAILED(frame.Frame->GetSize(&width, &height)) || width == 0 || height == 0 ||
      width > 0x7FFFFFFF || height > 0x7FFFFFFF)
    return nullptr;
  const SIZE size{static_cast<LONG>(width), static_cast<LONG>(height)};
  if (!SizeAllowed(size))
    return nullptr;
  const UINT factor = ReductionFactor(size, Need);
  const bool premultiplied = Format == PixelFormat32bppPARGB;
  // Blocks are averaged premultiplied, so that clear pixels lend no colour to their neighbours.
  const TComPtr<IWICFormatConverter> source =
      Convert(*factory, *frame.Frame,
              premultiplied || factor > 1 ? GUID_WICPixelFormat32bppPBGRA : GUID_WICPixelFormat32bppBGRA);
  if (!source || !KeepGoing())
    return nullptr;
  const UINT bandRows = How.BandRows > 0 ? How.BandRows : DefaultDecodeBandRows;
  return FillReducedBitmap(size, factor, Format, [&](const TBitmapLock& lock) {
    return factor == 1 ? CopyWhole(*source, size, bandRows, lock, KeepGoing)
                       : CopyReduced(*source, size, factor, bandRows, !premultiplied, lock, KeepGoing);
  });
}

std::unique_ptr<Gdiplus::Bitmap> ReducePicture(Gdiplus::Bitmap& Picture, SIZE Need, Gdiplus::PixelFormat Format) {
  const SIZE size{static_cast<LONG>(Picture.GetWidth()), static_cast<LONG>(Picture.GetHeight())};
  const UINT factor = ReductionFactor(size, Need);
  if (factor == 1)
    return nullptr;
  const TBitmapLock source = LockWholeBitmap(Picture, Gdiplus::ImageLockModeRead, PixelFormat32bppPARGB);
  if (!source)
    return nullptr;
  return FillReducedBitmap(size, factor, Format, [&](const TBitmapLock& lock) {
    TBlockRows blocks(size, factor, Format != PixelFormat32bppPARGB);
    for (UINT y = 0; y < static_cast<UINT>(size.cy); ++y) blocks.Add(LockedRow(source, y), y, lock);
    return true;
  });
}

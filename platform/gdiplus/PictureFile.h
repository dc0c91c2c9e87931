#pragma once
#include <windows.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/gdiplus/GdiPlus.h"
#include "platform/rtl/ResourceStream.h"

// Pictures from files the user may have replaced (the wallpaper, theme thumbnails), decoded within
// limits: a few bytes can claim gigabytes of pixels, and a picture of thousands of chunks can keep a
// decoder busy for seconds.

// A picture whose header states more is refused before its pixels are decoded.
constexpr LONG MaxPictureSide = 16384;
constexpr uint64_t MaxPicturePixels = uint64_t{128} << 20;
// Larger picture files are not read.
constexpr uint64_t MaxPictureFileSize = uint64_t{128} << 20;
// A decode that takes more processor time than this is given up: its picture is not used. Processor
// time, so that an ordinary picture decoded while the machine is busy is not given up.
constexpr DWORD PictureDecodeTimeLimit = 1000;  // ms

// Width and height as the header of a PNG, JPEG, BMP, GIF, TIFF or ICO/CUR picture states them (for an
// icon, its largest picture); nullopt for anything else, a header cut short or a size of 0.
std::optional<SIZE> PictureHeaderSize(std::string_view bytes);
// Within MaxPictureSide and MaxPicturePixels, and not empty.
bool IsPictureSizeAllowed(SIZE size);

// What makes a decode count as failed: running past the time limit, and a flag that another thread may
// raise meanwhile. GDI+ cannot be stopped in the middle of a decode (its readers do not survive a
// failing stream); the limit is looked at when it returns.
struct TDecodeLimit {
  DWORD TimeLimit = PictureDecodeTimeLimit;
  std::shared_ptr<const std::atomic<bool>> Cancelled;
};

// A picture decoded by GDI+ from bytes in memory. GDI+ may read the bytes again while the picture is
// drawn, so they live as long as the picture. A PNG loses its text, time, private and repeated chunks
// before the decode: GDI+ reads each as metadata, thousands of them for seconds.
class TDecodedPicture {
public:
  // Null when the header states no allowed size, GDI+ cannot decode the bytes, the decoded size is not
  // allowed either, or the limit ended the decode.
  static std::unique_ptr<TDecodedPicture> Decode(std::string bytes, const TDecodeLimit& limit = {});

  Gdiplus::Bitmap& Bitmap() const { return *FBitmap; }
  INT Width() const { return static_cast<INT>(FBitmap->GetWidth()); }
  INT Height() const { return static_cast<INT>(FBitmap->GetHeight()); }

private:
  TStreamPtr FStream;
  std::unique_ptr<Gdiplus::Bitmap> FBitmap;
};

// The picture in the bytes, copied at its pixel size into a bitmap of the given 32-bit format that needs
// neither the bytes nor a stream afterwards; null when it cannot be decoded within the limits.
std::unique_ptr<Gdiplus::Bitmap> DecodePicture(std::string bytes, Gdiplus::PixelFormat format = PixelFormat32bppARGB,
                                               const TDecodeLimit& limit = {});
// The same for a file, read into memory first so that no file stays open whatever the decoder does; null
// also when the file cannot be read or is larger than MaxPictureFileSize.
std::unique_ptr<Gdiplus::Bitmap> LoadPictureFile(const std::wstring& fileName,
                                                 Gdiplus::PixelFormat format = PixelFormat32bppARGB,
                                                 const TDecodeLimit& limit = {});
// The bytes of a picture file, or nullopt when it cannot be read or is larger than MaxPictureFileSize.
std::optional<std::string> ReadPictureFile(const std::wstring& fileName);

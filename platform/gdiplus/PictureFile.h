#pragma once
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/gdiplus/DecodePlan.h"
#include "platform/gdiplus/GdiPlus.h"
#include "platform/gdiplus/PictureSource.h"

// Pictures from files the user may have replaced (the wallpaper, theme thumbnails), decoded within
// limits: a few bytes can claim gigabytes of pixels, and a picture of thousands of chunks can keep a
// decoder busy for seconds.

// A picture whose header states more is refused before its pixels are decoded. The most pixels hold an
// 8K screen's picture and three 4K screens' side by side; where the system's decoder keeps the whole
// picture while it is read (as under Wine), that is 128 MB at most. A picture of wider pixels (a PNG or
// TIFF of 16-bit samples with colour or alpha) is allowed as many fewer pixels as it takes more bytes,
// an icon a quarter (its decoder keeps a copy of the picture it holds).
constexpr LONG MaxPictureSide = 16384;
constexpr uint64_t MaxPicturePixels = uint64_t{32} << 20;
// While a picture is read, the decoder may hold it whole, its reduced copy is filled through a buffer of
// its own, and a picture decoded from memory keeps its bytes: a picture so long and narrow that it cannot
// be reduced much (wider than three 4K screens' at their height, say), or a large one held in memory,
// would take more than this together, and is refused.
constexpr uint64_t MaxDecodeBytes = uint64_t{160} << 20;
// Pictures decoded on the window's thread (thumbnails, image controls) are shown small: one of more
// pixels, or of more work than the costliest of that many pixels, would hold the window for its decode,
// and is refused.
constexpr uint64_t MaxWindowThreadPicturePixels = uint64_t{4} << 20;
constexpr uint64_t MaxWindowThreadDecodeWork = MostWorkOf(MaxWindowThreadPicturePixels);
// Picture files up to this size are read whole before they are decoded: a decoder reads a file in many
// small pieces, each a call to the system, and a hostile file can make it jump back and forth. Larger
// ones are read as the decoder asks, so that their bytes are not held while the picture is.
constexpr uint64_t MaxWholeReadPictureFileSize = uint64_t{16} << 20;
// A decode that takes more processor time than this is given up: its picture is not used. Processor
// time, so that an ordinary picture decoded while the machine is busy is not given up.
constexpr DWORD PictureDecodeTimeLimit = 1000;  // ms

// Width and height as the header of a PNG, JPEG, BMP, GIF, TIFF or ICO/CUR picture states them (for an
// icon, its largest picture); nullopt for anything else, a header cut short or a size of 0.
std::optional<SIZE> PictureHeaderSize(std::string_view bytes);
// The same for a picture file; nullopt also when the file cannot be read, is larger than
// MaxPictureFileSize, or its header takes longer to find than PictureDecodeTimeLimit.
std::optional<SIZE> PictureFileHeaderSize(const std::wstring& fileName);
// Within MaxPictureSide and MaxPixels, and not empty.
bool IsPictureSizeAllowed(SIZE size, uint64_t maxPixels = MaxPicturePixels);

// Work that several decodes share (the thumbnails of a window), in the units of CostlyPixelWork: the walks
// over their files and their decodes. The same pictures are decoded, or not, on any machine and at every
// opening.
struct TWorkBudget {
  uint64_t Left = 0;

  // Takes the work when that much is left.
  bool Take(uint64_t work);
  // Takes work already done, as much as is left.
  void Spend(uint64_t work) { Left -= std::min(Left, work); }
};

// What makes a decode count as failed: running past the time limit, a flag that another thread may
// raise meanwhile (both looked at between the bands of rows the decode reads), and more pixels or work
// than a caller that decodes on the window's thread wants to wait for, or than its budget has left.
struct TDecodeLimit {
  DWORD TimeLimit = PictureDecodeTimeLimit;
  std::shared_ptr<const std::atomic<bool>> Cancelled;
  uint64_t MaxPixels = MaxPicturePixels;
  uint64_t MaxWork = MaxDecodeWork;
  std::shared_ptr<TWorkBudget> Budget = nullptr;  // none: no budget shared

  // Past the time limit since start (a ThreadProcessorTime), or cancelled.
  bool Ended(ULONGLONG start) const;
};
// The limit of a decode on the window's thread: MaxWindowThreadPicturePixels, MaxWindowThreadDecodeWork.
TDecodeLimit WindowThreadDecodeLimit();

// The picture in the bytes in a bitmap of the given 32-bit format (ARGB or PARGB) that needs neither the
// bytes nor a stream afterwards: at its pixel size, or reduced by the largest whole factor that keeps it
// at least Need on both sides (ReductionFactor). Null when it cannot be decoded within the limits, which
// its header decides before the decoder is made (PlanDecode): a picture the walks do not follow, or whose
// decoder would hold or work more than the limits allow, is refused.
std::unique_ptr<Gdiplus::Bitmap> DecodePicture(std::string bytes, Gdiplus::PixelFormat format = PixelFormat32bppARGB,
                                               const TDecodeLimit& limit = {}, SIZE need = {});
// The same for a file: read whole when it is small (MaxWholeReadPictureFileSize), else piece by piece as
// the decoder asks (PictureSourceFromFile), its bytes not held in memory. The file is never held open
// after the decode, whatever the decoder keeps, and never stops a rename or delete meanwhile. Null also
// when the file cannot be read or is larger than MaxPictureFileSize, and, without a decode, when the
// decoder failed on the same file before and it has not changed since (a failed decode may keep memory).
std::unique_ptr<Gdiplus::Bitmap> LoadPictureFile(const std::wstring& fileName,
                                                 Gdiplus::PixelFormat format = PixelFormat32bppARGB,
                                                 const TDecodeLimit& limit = {}, SIZE need = {});
// The same for a file its caller has opened (PictureSourceFromFile, which raises when it cannot be).
std::unique_ptr<Gdiplus::Bitmap> LoadPictureSource(std::shared_ptr<TPictureSource> source,
                                                   Gdiplus::PixelFormat format = PixelFormat32bppARGB,
                                                   const TDecodeLimit& limit = {}, SIZE need = {});

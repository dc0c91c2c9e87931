#include "platform/gdiplus/PictureFile.h"

#include <wincodec.h>

#include <algorithm>
#include <deque>
#include <exception>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/gdiplus/HeaderBytes.h"
#include "platform/gdiplus/PictureSource.h"
#include "platform/gdiplus/WicPicture.h"
#include "platform/win/ThreadTime.h"

namespace {

// A byte the walks read costs about a unit of work: they read large blocks, and look at each byte once.
constexpr uint64_t WalkedByteWork = 1;

// Files whose decode failed inside the decoder, as they were then: a decoder may keep memory of a decode
// that failed (Wine's GIF decoder keeps the frame it had begun), and a program that shows the same file at
// every opening must not grow each time.
class TFailedDecodes {
public:
  bool Holds(const TFileStamp& stamp) {
    const std::lock_guard lock(FLock);
    return std::find(FStamps.begin(), FStamps.end(), stamp) != FStamps.end();
  }
  void Add(const TFileStamp& stamp) {
    const std::lock_guard lock(FLock);
    FStamps.push_back(stamp);
    if (FStamps.size() > MostKept)
      FStamps.pop_front();
  }

private:
  static constexpr size_t MostKept = 64;
  std::mutex FLock;
  std::deque<TFileStamp> FStamps;
};

TFailedDecodes& FailedDecodes() {
  static TFailedDecodes failed;
  return failed;
}

// The decoder the walks followed, asked for by name: the stream's first bytes could pick another.
const GUID& ContainerOf(TPictureFormat format) {
  switch (format) {
    case TPictureFormat::Png:
      return GUID_ContainerFormatPng;
    case TPictureFormat::Jpeg:
      return GUID_ContainerFormatJpeg;
    case TPictureFormat::Gif:
      return GUID_ContainerFormatGif;
    case TPictureFormat::Tiff:
      return GUID_ContainerFormatTiff;
    case TPictureFormat::Bmp:
      return GUID_ContainerFormatBmp;
    case TPictureFormat::Icon:
      return GUID_ContainerFormatIco;
  }
  return GUID_ContainerFormatPng;
}

// The memory a decode of a picture of this size takes at its peak (see MaxDecodeBytes): the decoder's own
// buffers, the reduced copy twice and the band it is filled through, and the bytes the source keeps.
uint64_t DecodeBytes(const TDecodePlan& plan, SIZE size, SIZE need, uint64_t sourceBytes) {
  const uint64_t factor = ReductionFactor(size, need);
  const auto width = static_cast<uint64_t>(size.cx), height = static_cast<uint64_t>(size.cy);
  const uint64_t reducedPixels = DivideUp(width, factor) * DivideUp(height, factor);
  const uint64_t band = factor > 1 ? width * std::max<uint64_t>(plan.BandRows, DefaultDecodeBandRows) * 4 : 0;
  return plan.HeldBytes + reducedPixels * 8 + band + sourceBytes;
}

// The walks' plan of the picture's decode, when it is within the limit's pixels and work. The size first,
// from the header alone: a picture too large to decode here is refused without a walk over the rest of
// the file.
std::optional<TDecodePlan> WalkedPlan(THeaderBytes& bytes, const TDecodeLimit& limit) {
  const std::optional<SIZE> stated = HeaderSize(bytes);
  if (bytes.Stopped() || !stated || !IsPictureSizeAllowed(*stated, limit.MaxPixels))
    return std::nullopt;
  std::optional<TDecodePlan> plan = PlanDecode(bytes);
  if (bytes.Stopped() || !plan || plan->Work > limit.MaxWork)
    return std::nullopt;
  return plan;
}

// The picture of a source, checked and decoded as DecodePicture says. The source is closed afterwards,
// whatever the decoder still holds. A decode that fails inside the decoder is remembered by the file's
// stamp, when it has one.
std::unique_ptr<Gdiplus::Bitmap> DecodeSource(const std::shared_ptr<TPictureSource>& source,
                                              Gdiplus::PixelFormat format, const TDecodeLimit& limit, SIZE need,
                                              const std::optional<TFileStamp>& stamp) {
  const ULONGLONG start = ThreadProcessorTime();
  // A copy of the limit: a decoder may keep the stream that asks it longer than this call.
  const auto keepGoing = [limit, start] { return !limit.Ended(start); };
  // Work shared with earlier decodes may be spent: then not even the header is read.
  if (limit.Budget && limit.Budget->Left == 0)
    return nullptr;
  THeaderBytes bytes(*source, keepGoing);
  const std::optional<TDecodePlan> plan = WalkedPlan(bytes, limit);
  // The walk over the file is work too, whether the picture is then decoded or not.
  if (limit.Budget)
    limit.Budget->Spend(bytes.BytesRead() * WalkedByteWork);
  if (!plan)
    return nullptr;
  bool sizeRefused = false;
  const auto sizeAllowed = [&](SIZE size) {
    const bool allowed = IsPictureSizeAllowed(size, limit.MaxPixels / plan->PixelBytesFactor) &&
                         DecodeBytes(*plan, size, need, source->HeldBytes()) <= MaxDecodeBytes;
    sizeRefused = sizeRefused || !allowed;
    return allowed;
  };
  if (!sizeAllowed(plan->Size) || (stamp && FailedDecodes().Holds(*stamp)))
    return nullptr;
  if (limit.Budget && !limit.Budget->Take(plan->Work))
    return nullptr;
  // Closed when the decode ends, also by an exception, whatever the decoder still holds.
  const std::unique_ptr<TPictureSource, void (*)(TPictureSource*)> closer(source.get(),
                                                                          [](TPictureSource* open) { open->Close(); });
  // The stream ends at the limit too: a decoder may spend it inside one call.
  const TStreamPtr stream = OpenPictureStream(source, plan->Ranges, keepGoing);
  // The decoder's own idea of the size counts as well: an icon's directory and its picture may disagree.
  std::unique_ptr<Gdiplus::Bitmap> picture =
      DecodeInBands(*stream, need, format, sizeAllowed, keepGoing, {&ContainerOf(plan->Format), plan->BandRows});
  if (!picture && stamp && !sizeRefused && !limit.Ended(start))
    FailedDecodes().Add(*stamp);
  return picture;
}

// The bytes of a source in memory; the source is closed.
std::shared_ptr<TPictureSource> ReadWhole(TPictureSource& source) {
  std::string bytes(static_cast<size_t>(source.Size()), '\0');
  bytes.resize(source.ReadAt(0, bytes.data(), bytes.size()));
  source.Close();
  return PictureSourceFromBytes(std::move(bytes));
}

}  // namespace

std::optional<SIZE> PictureHeaderSize(std::string_view bytes) {
  const std::shared_ptr<TPictureSource> source = PictureSourceFromBytes(std::string(bytes));
  THeaderBytes header(*source);
  return HeaderSize(header);
}

std::optional<SIZE> PictureFileHeaderSize(const std::wstring& fileName) {
  try {
    const std::shared_ptr<TPictureSource> source = PictureSourceFromFile(fileName);
    if (source->Size() > MaxPictureFileSize)
      return std::nullopt;
    const ULONGLONG start = ThreadProcessorTime();
    THeaderBytes header(*source, [start] { return !TDecodeLimit{}.Ended(start); });
    const std::optional<SIZE> size = HeaderSize(header);
    return header.Stopped() ? std::nullopt : size;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

bool IsPictureSizeAllowed(SIZE size, uint64_t maxPixels) {
  return size.cx > 0 && size.cy > 0 && size.cx <= MaxPictureSide && size.cy <= MaxPictureSide &&
         static_cast<uint64_t>(size.cx) * static_cast<uint64_t>(size.cy) <= std::min(maxPixels, MaxPicturePixels);
}

bool TWorkBudget::Take(uint64_t work) {
  if (work > Left)
    return false;
  Left -= work;
  return true;
}

bool TDecodeLimit::Ended(ULONGLONG start) const {
  return ThreadProcessorTime() - start > TimeLimit || (Cancelled && Cancelled->load());
}

TDecodeLimit WindowThreadDecodeLimit() {
  TDecodeLimit limit;
  limit.MaxPixels = MaxWindowThreadPicturePixels;
  limit.MaxWork = MaxWindowThreadDecodeWork;
  return limit;
}

std::unique_ptr<Gdiplus::Bitmap> DecodePicture(std::string bytes, Gdiplus::PixelFormat format,
                                               const TDecodeLimit& limit, SIZE need) {
  try {
    return DecodeSource(PictureSourceFromBytes(std::move(bytes)), format, limit, need, std::nullopt);
  } catch (const std::exception&) {
    return nullptr;
  }
}

std::unique_ptr<Gdiplus::Bitmap> LoadPictureFile(const std::wstring& fileName, Gdiplus::PixelFormat format,
                                                 const TDecodeLimit& limit, SIZE need) {
  try {
    return LoadPictureSource(PictureSourceFromFile(fileName), format, limit, need);
  } catch (const std::exception&) {
    return nullptr;
  }
}

std::unique_ptr<Gdiplus::Bitmap> LoadPictureSource(std::shared_ptr<TPictureSource> source, Gdiplus::PixelFormat format,
                                                   const TDecodeLimit& limit, SIZE need) {
  try {
    if (source->Size() > MaxPictureFileSize)
      return nullptr;
    const std::optional<TFileStamp> stamp = source->Stamp();
    if (source->Size() <= MaxWholeReadPictureFileSize)
      source = ReadWhole(*source);
    return DecodeSource(source, format, limit, need, stamp);
  } catch (const std::exception&) {
    return nullptr;
  }
}

// Pictures that once froze, bloated, crashed or held open the program, read by every road a picture
// file takes: as the wallpaper of the previews, as an image control's file, as a theme thumbnail, as the
// wallpaper whose colour tints the backdrop. Each gives a picture or grey in bounded time and memory,
// and the file can be renamed at once afterwards.
#include <gtest/gtest.h>
#include <windows.h>

#include <shlwapi.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/gdiplus/PictureFile.h"
#include "platform/rtl/ResourceStream.h"
#include "platform/rtl/Utf.h"
#include "shell/PreviewBackground.h"
#include "tests/common/HostileFiles.h"
#include "tests/common/ProcessMemory.h"
#include "tests/common/TempFolder.h"
#include "toolkit/ZelColorUtils.h"
#include "toolkit/ZelImageDrawerBitmap.h"
#include "toolkit/ZelItemBitmap.h"

namespace {

// The preview's own bound (reading, scaling and writing the copy) and room for reading it back, in
// processor time.
constexpr DWORD CaseLimit = PreviewBackgroundTimeLimit + 1000;
constexpr SIZE_T MemoryLimit = SIZE_T{200} << 20;

// Nobody holds the file: it can be renamed, and back.
bool CanRename(const std::wstring& fileName) {
  const std::wstring moved = fileName + L".moved";
  if (!MoveFileW(fileName.c_str(), moved.c_str()))
    return false;
  return MoveFileW(moved.c_str(), fileName.c_str()) != FALSE;
}

TEST(HostilePictures, EachLoadsOrGivesGreyInBoundedTimeAndMemoryAndStaysFree) {
  for (const THostileFile& picture : HostilePictures()) {
    const std::string name = Utf16ToUtf8(picture.Name);
    SCOPED_TRACE(name);
    TTempFolder folder;
    const std::wstring wallpaper = folder.File(L"TranscodedWallpaper");
    const std::wstring copy = folder.File(L"bg.png");
    WriteFileBytes(wallpaper, picture.Bytes);
    const SIZE_T memoryBefore = PeakProcessMemory();
    {
      TCaseWatchdog watchdog(name + " as the wallpaper", CaseLimit);
      const TPreviewBackground background = WallpaperPreviewBackground(wallpaper, copy);
      EXPECT_LE(watchdog.ProcessorTime(), CaseLimit);
      if (background.ImageType == itBitmap) {
        const std::unique_ptr<Gdiplus::Bitmap> scaled = LoadPictureFile(copy);
        ASSERT_TRUE(scaled);
        EXPECT_LE(scaled->GetWidth(), 3u * PreviewPictureWidth);
        EXPECT_LE(scaled->GetHeight(), 3u * PreviewPictureHeight);
      } else {
        EXPECT_EQ(background, SolidPreviewBackground(PreviewBackgroundGrey));
      }
    }
    EXPECT_TRUE(CanRename(wallpaper)) << "the wallpaper stays open";
    {
      TCaseWatchdog watchdog(name + " in an image control", CaseLimit);
      const TImageDrawerBitmap drawer(wallpaper);
      const SIZE size = drawer.PictureSize();
      EXPECT_TRUE(size.cx <= MaxPictureSide && size.cy <= MaxPictureSide);
      EXPECT_LE(watchdog.ProcessorTime(), CaseLimit);
    }
    EXPECT_TRUE(CanRename(wallpaper)) << "the image control's file stays open";
    {
      TCaseWatchdog watchdog(name + " as a thumbnail", CaseLimit);
      TZelItemBitmap thumbnail(wallpaper, 0, 0, nullptr);
      EXPECT_LE(watchdog.ProcessorTime(), CaseLimit);
    }
    EXPECT_TRUE(CanRename(wallpaper)) << "the thumbnail stays open";
    {
      const TColorSources saved = GetColorSources();
      TColorSources sources = saved;
      sources.WallpaperFileName = wallpaper;
      SetColorSources(sources);
      TCaseWatchdog watchdog(name + " as the backdrop's wallpaper", CaseLimit);
      // A colour, or none for a picture that states a size too large to be read here.
      uint32_t color = 0;
      GetWallpaperColor(color);
      EXPECT_LE(watchdog.ProcessorTime(), CaseLimit);
      SetColorSources(saved);
    }
    EXPECT_TRUE(CanRename(wallpaper)) << "the backdrop's wallpaper stays open";
    EXPECT_LT(PeakProcessMemory(), memoryBefore + MemoryLimit);
  }
}

// The header is read before the pixels: a few bytes that claim too much are refused, whatever their kind.
TEST(HostilePictures, AClaimedSizeBeyondTheLimitsIsRefusedBeforeDecoding) {
  struct TCase {
    const char* Name;
    SIZE Size;
    bool Allowed;
  };
  const TCase cases[] = {
      {"an ordinary wallpaper", {3840, 2160}, true},
      {"the longest side", {MaxPictureSide, 8}, true},
      {"one pixel longer", {MaxPictureSide + 1, 8}, false},
      {"a thin JPEG of 24 x 32767", {24, 32767}, false},
      {"an 8K wallpaper", {7680, 4320}, true},
      {"three 4K screens side by side", {11520, 2160}, true},
      {"the most pixels", {MaxPictureSide, MaxPicturePixels / MaxPictureSide}, true},
      {"more pixels than that", {MaxPictureSide, MaxPicturePixels / MaxPictureSide + 1}, false},
      {"16384 x 8192", {16384, 8192}, false},
      {"no pixels", {0, 100}, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(IsPictureSizeAllowed(c.Size), c.Allowed);
  }
  for (const THostileFile& picture : HostilePictures()) {
    SCOPED_TRACE(Utf16ToUtf8(picture.Name));
    const std::optional<SIZE> stated = PictureHeaderSize(picture.Bytes);
    if (picture.Name == L"claims-100000x100000.png" || picture.Name == L"false-width.ico" ||
        picture.Name == L"thin-24x32767.jpg") {
      ASSERT_TRUE(stated);
      EXPECT_FALSE(IsPictureSizeAllowed(*stated));
      EXPECT_FALSE(DecodePicture(picture.Bytes));
    }
  }
  // Each kind's header is read where it keeps the size.
  for (const THostileFile& seed : SeedPictures()) {
    SCOPED_TRACE(Utf16ToUtf8(seed.Name));
    const std::optional<SIZE> stated = PictureHeaderSize(seed.Bytes);
    ASSERT_TRUE(stated);
    const std::unique_ptr<Gdiplus::Bitmap> decoded = DecodePicture(seed.Bytes);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(static_cast<UINT>(stated->cx), decoded->GetWidth());
    EXPECT_EQ(static_cast<UINT>(stated->cy), decoded->GetHeight());
  }
}

// The memory bound counts what the decode holds: an 8K picture reduced for the preview takes most of it,
// and 30 MB more of its file's bytes held in memory pass it. Read from the file, they are not held.
TEST(HostilePictures, TheMemoryBoundCountsTheBytesHeldInMemory) {
  std::string png;
  for (const THostileFile& picture : AtLimitPictures())
    if (picture.Name == L"8k-7680x4320.png")
      png = picture.Bytes;
  ASSERT_FALSE(png.empty());
  // A private chunk after the header chunk, which the decoder is not given.
  const std::string chunk = std::string("\x01\xE0\0\0prVt", 8) + std::string(30 << 20, 'x') + "crc!";
  png.insert(8 + 25, chunk);
  const SIZE need{PreviewPictureWidth, PreviewPictureHeight};
  EXPECT_FALSE(DecodePicture(png, PixelFormat32bppARGB, {}, need));
  TTempFolder folder;
  WriteFileBytes(folder.File(L"large.png"), png);
  const std::unique_ptr<Gdiplus::Bitmap> decoded =
      LoadPictureFile(folder.File(L"large.png"), PixelFormat32bppARGB, PreviewBackgroundLimit(), need);
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->GetWidth(), 7680u / 5);
  EXPECT_TRUE(CanRename(folder.File(L"large.png")));
}

// An icon of 65,535 pictures in a file too large to be read whole, its directory naming them in turn
// from sixteen places far apart: each header is read once and in file order, not a read of the file for
// each as the directory goes back and forth (which took seconds).
TEST(HostilePictures, AnIconOfThousandsOfPicturesFarApartIsReadQuickly) {
  constexpr uint32_t Places = 16, Count = 0xFFFF;
  constexpr uint32_t PlaceSize = 1 << 20, FirstPlace = 1 << 20, HeaderSize = 40;
  std::string icon("\0\0\1\0\xFF\xFF", 6);
  // A 16 x 16 picture of 32 bits, its pixels and mask past its header.
  const std::string header = std::string("\x28\0\0\0\x10\0\0\0\x20\0\0\0\1\0\x20\0", 16) + std::string(24, '\0');
  std::vector<uint32_t> offsets;
  for (uint32_t i = 0; i < Count; ++i) offsets.push_back(FirstPlace + i % Places * PlaceSize + i / Places * HeaderSize);
  for (const uint32_t offset : offsets)
    icon +=
        std::string("\x10\x10\0\0\1\0\x20\0\x68\x04\0\0", 12) + std::string(reinterpret_cast<const char*>(&offset), 4);
  icon.resize(FirstPlace + Places * PlaceSize, '\x40');
  for (const uint32_t offset : offsets) icon.replace(offset, HeaderSize, header);
  ASSERT_GT(icon.size(), MaxWholeReadPictureFileSize);
  TTempFolder folder;
  WriteFileBytes(folder.File(L"many.ico"), icon);
  TCaseWatchdog watchdog("an icon of 65,535 pictures", CaseLimit);
  EXPECT_TRUE(LoadPictureFile(folder.File(L"many.ico"), PixelFormat32bppARGB, WindowThreadDecodeLimit()));
  EXPECT_LE(watchdog.ProcessorTime(), 500u);
  EXPECT_TRUE(CanRename(folder.File(L"many.ico")));
}

// The scans that follow `jpeg`'s first scan header, hidden behind a marker that states a length the
// decoder does not read: a restart interval makes it pass over the marker inside the first scan's data.
std::string WithScansBehindAMarker(std::string jpeg) {
  const size_t scan = jpeg.find("\xFF\xDA");
  const size_t scanHeader = 2 + (static_cast<uint8_t>(jpeg[scan + 2]) << 8 | static_cast<uint8_t>(jpeg[scan + 3]));
  jpeg.insert(scan + scanHeader, "\xFF\x02\xFF\xFF");
  jpeg.insert(scan, std::string("\xFF\xDD\0\x04\0\x01", 6));
  return jpeg;
}

// An empty comment before the first scan, whose length the decoder reads as skipping nothing.
std::string WithAnEmptyComment(std::string jpeg) {
  jpeg.insert(jpeg.find("\xFF\xDA"), std::string("\xFF\xFE\0\0", 4));
  return jpeg;
}

// A JPEG's decoder walks the whole picture for each scan inside one call, where no limit can stop it: a
// picture whose scans cost more than they may is refused before that call, at once, wherever the scans
// stand as the decoder reads them; an ordinary progressive one decodes, and so does one whose scans cost
// the most they may when its decode is given the time.
TEST(HostilePictures, AJpegOfTooManyScansIsRefusedBeforeItsDecode) {
  const TDecodeLimit window = WindowThreadDecodeLimit(), preview, wallpaper = PreviewBackgroundLimit();
  const int scans = static_cast<int>(MaxJpegScans);
  // Scans as an 8K picture may have: each costs sixteen times as much as at 1920 x 1080.
  const int scans8K = static_cast<int>(MaxJpegScanPixels / (7680 * 4320));
  static_assert(MaxJpegScans * 4096 * 4096 == MaxJpegScanPixels, "the rows at the most scans times pixels");
  struct TCase {
    const char* Name;
    std::string Jpeg;
    const TDecodeLimit& Limit;
    bool Decoded;
  };
  const TCase cases[] = {
      {"10 scans", ProgressiveJpegOfEmptyScans(1920, 1080, 10), window, true},
      {"the most scans", ProgressiveJpegOfEmptyScans(1920, 1080, scans), window, true},
      {"one scan more", ProgressiveJpegOfEmptyScans(1920, 1080, scans + 1), window, false},
      {"20,000 scans", ProgressiveJpegOfEmptyScans(1920, 1080, 20000), window, false},
      {"an 8K picture of one scan more than it may have", ProgressiveJpegOfEmptyScans(7680, 4320, scans8K + 1), preview,
       false},
      // Scans times pixels at the most (the wallpaper's decode has the time for them), one row more, one scan more.
      {"64 scans of 4096 x 4096", ProgressiveJpegOfEmptyScans(4096, 4096, scans), wallpaper, true},
      {"64 scans of 4096 x 4097", ProgressiveJpegOfEmptyScans(4096, 4097, scans), wallpaper, false},
      {"65 scans of 4096 x 4096", ProgressiveJpegOfEmptyScans(4096, 4096, scans + 1), wallpaper, false},
      {"scans after an empty comment", WithAnEmptyComment(ProgressiveJpegOfEmptyScans(1920, 1080, 2000)), window,
       false},
      {"10 scans after an empty comment", WithAnEmptyComment(ProgressiveJpegOfEmptyScans(1920, 1080, 10)), window,
       true},
      // Within the 65,535 bytes the marker states; the picture ends there.
      {"scans behind a marker in a scan's data", WithScansBehindAMarker(ProgressiveJpegOfEmptyScans(1920, 1080, 4680)),
       window, false},
      {"10 scans behind a marker in a scan's data", WithScansBehindAMarker(ProgressiveJpegOfEmptyScans(1920, 1080, 10)),
       window, true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TCaseWatchdog watchdog(c.Name, CaseLimit);
    EXPECT_EQ(DecodePicture(c.Jpeg, PixelFormat32bppARGB, c.Limit, {200, 120}) != nullptr, c.Decoded);
    if (!c.Decoded) {
      EXPECT_LE(watchdog.ProcessorTime(), 100u);
    }
  }
}

// A decoder that spends its limit inside one call runs out of bytes there: the decode ends at its limit,
// not when the call would have ended.
TEST(HostilePictures, ADecodeEndsAtItsLimitInsideOneLongCall) {
  // Within the scans allowed, and still most of a second in the decoder's first call for pixels, which
  // reads the scans' data as it goes.
  const uint16_t width = 7680, height = 4320;
  const std::string jpeg = ProgressiveJpegOfEmptyScans(width, height, MaxJpegScanPixels / (width * height), 4096);
  TDecodeLimit limit;
  limit.TimeLimit = 50;
  TCaseWatchdog watchdog("a long first call", CaseLimit);
  EXPECT_FALSE(DecodePicture(jpeg, PixelFormat32bppARGB, limit, {PreviewPictureWidth, PreviewPictureHeight}));
  // It was decoded, and given up.
  EXPECT_GE(watchdog.ProcessorTime(), limit.TimeLimit);
  // The stream looks at the limit as the tick count moves, which a busy machine can hold back a while.
  EXPECT_LE(watchdog.ProcessorTime(), limit.TimeLimit + 300u);
}

// The largest file read, made as it is read: a JPEG's start, then coded 0xFF bytes only, which a walk goes
// through to the end. Each read takes longer on the clock than the walk waits between two looks at its
// limit, as from a slow share. It counts the bytes read, and raises the decode's cancel flag once it has
// served CancelAfter of them.
class TCodedBytesSource final : public TPictureSource {
public:
  static constexpr DWORD ReadTime = 2 * PictureStreamLookInterval;  // ms

  TCodedBytesSource(std::string start, uint64_t cancelAfter) : Start(std::move(start)), CancelAfter(cancelAfter) {}

  uint64_t Size() const override { return MaxPictureFileSize; }
  size_t ReadAt(uint64_t at, void* buffer, size_t count) override {
    count = static_cast<size_t>(std::min<uint64_t>(count, at < Size() ? Size() - at : 0));
    auto* bytes = static_cast<char*>(buffer);
    for (size_t i = 0; i < count; ++i)
      bytes[i] = at + i < Start.size() ? Start[at + i] : (at + i) % 2 == 0 ? '\xFF' : '\0';
    Sleep(ReadTime);
    Read += count;
    if (Read >= CancelAfter)
      Cancelled->store(true);
    return count;
  }
  uint64_t HeldBytes() const override { return 0; }
  void Close() override {}

  const std::string Start;
  const uint64_t CancelAfter;
  const std::shared_ptr<std::atomic<bool>> Cancelled = std::make_shared<std::atomic<bool>>(false);
  uint64_t Read = 0;
};

// A header walk looks at the decode's limit as it goes, not once: a file it would walk to its end is
// given up soon after the decode is no longer wanted, having read little more of it, before the frame
// or while it counts the scans. What it found by then is not taken as the plan of a decode: nothing but
// the bytes it read is taken from the work the window's thumbnails share.
TEST(HostilePictures, AHeaderWalkStopsAtItsLimit) {
  constexpr uint64_t CancelAfter = uint64_t{4} << 20;
  std::string frameAndScan = ProgressiveJpegOfEmptyScans(1920, 1080, 1);
  frameAndScan.resize(frameAndScan.size() - 2);  // without its end
  const struct {
    const char* Name;
    std::string Start;
  } cases[] = {
      {"before any frame", "\xFF\xD8"},
      {"in a scan's data", frameAndScan},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const auto source = std::make_shared<TCodedBytesSource>(c.Start, CancelAfter);
    TDecodeLimit limit;
    limit.Cancelled = source->Cancelled;
    limit.Budget = std::make_shared<TWorkBudget>(TWorkBudget{MaxDecodeWork});
    EXPECT_FALSE(LoadPictureSource(source, PixelFormat32bppARGB, limit));
    EXPECT_GE(source->Read, CancelAfter);
    // The walk looks at the limit once its clock has moved on, which a busy machine can hold back a while:
    // room for some more reads of the walk's largest blocks, and far from the whole file.
    EXPECT_LT(source->Read, CancelAfter + MaxPictureFileSize / 8);
    EXPECT_EQ(limit.Budget->Left, MaxDecodeWork - source->Read);
  }
}

// The types of a PNG's chunks, in order.
std::vector<std::string> ChunkTypes(const std::string& png) {
  std::vector<std::string> types;
  for (size_t at = 8; at + 8 <= png.size();) {
    uint32_t length = 0;
    for (size_t i = 0; i < 4; ++i) length = length << 8 | static_cast<uint8_t>(png[at + i]);
    types.push_back(png.substr(at + 4, 4));
    at += 12 + length;
  }
  return types;
}

// A PNG whose kept chunks lie in too many pieces, or are too many, is refused before its decode; one in
// a thousand pieces decodes, and so does one of the most chunks.
TEST(HostilePictures, APngOfTooManyPiecesOrChunksIsRefused) {
  const std::string png = SeedPictures()[0].Bytes;
  // The seed's own chunks count as well: all are given to the decoder.
  const std::vector<std::string> seedChunks = ChunkTypes(png);
  ASSERT_EQ(seedChunks, (std::vector<std::string>{"IHDR", "pHYs", "IDAT", "IEND"}));
  // Before its data, where more data chunks may stand.
  const size_t dataAt = png.find("IDAT") - 4;
  const std::string emptyData("\0\0\0\0IDAT\x35\xAF\x06\x1E", 12);
  const std::string text = std::string("\0\0\0\1tEXtk", 9) + "\x95\x26\x62\x37";
  const auto withChunks = [&](size_t count, bool apart) {
    std::string chunks;
    for (size_t i = 0; i < count; ++i) chunks += apart ? emptyData + text : emptyData;
    return png.substr(0, dataAt) + chunks + png.substr(dataAt);
  };
  ASSERT_TRUE(DecodePicture(withChunks(1000, true)));
  EXPECT_FALSE(DecodePicture(withChunks(MaxPngRanges, true)));
  EXPECT_TRUE(DecodePicture(withChunks(MaxPngChunks / 2, false)));
  const size_t mostAdded = MaxPngChunks - seedChunks.size();
  EXPECT_TRUE(DecodePicture(withChunks(mostAdded, false))) << "the most chunks";
  EXPECT_FALSE(DecodePicture(withChunks(mostAdded + 1, false))) << "one chunk more";
  EXPECT_FALSE(DecodePicture(withChunks(MaxPngChunks + 1, false)));
}

// Files of the largest size read, of fill bytes or empty chunks only, as theme thumbnails: their headers
// are walked a block at a time, well inside the window thread's limit.
TEST(HostilePictures, AHugeFileOfFillBytesOrEmptyChunksIsWalkedQuicklyAsAThumbnail) {
  const std::string png = SeedPictures()[0].Bytes;
  const size_t afterHeader = 8 + 12 + 13;
  const auto filled = [&](std::string_view chunk) {
    std::string bytes = png.substr(0, afterHeader);
    bytes.reserve(MaxPictureFileSize);
    while (bytes.size() + chunk.size() + png.size() < MaxPictureFileSize) bytes += chunk;
    return bytes + png.substr(afterHeader);
  };
  // Made one at a time: each is as large as a picture file may be.
  struct TCase {
    const char* Name;
    std::function<std::string()> Make;
  };
  const TCase cases[] = {
      {"fill bytes after a JPEG's start",
       [] {
         std::string fill = "\xFF\xD8";
         fill.resize(MaxPictureFileSize, '\xFF');
         return fill;
       }},
      {"empty data chunks", [&] { return filled(std::string_view("\0\0\0\0IDAT\x35\xAF\x06\x1E", 12)); }},
      {"empty text chunks", [&] { return filled(std::string_view("\0\0\0\0tEXt\x96\x42\xC5\x85", 12)); }},
  };
  TTempFolder folder;
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::wstring file = folder.File(L"1.png");
    WriteFileBytes(file, c.Make());
    TCaseWatchdog watchdog(c.Name, CaseLimit);
    TZelItemBitmap thumbnail(file, 0, 0, nullptr, {200, 120});
    PictureFileHeaderSize(file);
    EXPECT_LE(watchdog.ProcessorTime(), 500u);
    EXPECT_TRUE(CanRename(file));
  }
}

// A file cut anywhere in its header states no size and decodes to nothing; reading it raises nothing (a
// PNG of fewer bytes than its header chunk once threw from the size check).
TEST(HostilePictures, AHeaderCutShortStatesNoSize) {
  std::vector<THostileFile> pictures = SeedPictures();
  // An icon whose one picture is a PNG, so the icon's reader meets a PNG cut short as well.
  THostileFile pngIcon{L"png-in.ico", std::string("\0\0\1\0\1\0\x10\x10\0\0\1\0\x20\0", 14)};
  const std::string png = pictures[0].Bytes;
  for (const uint32_t value : {static_cast<uint32_t>(png.size()), 22u})
    for (int i = 0; i < 4; ++i) pngIcon.Bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
  pngIcon.Bytes += png;
  pictures.push_back(pngIcon);
  for (const THostileFile& picture : pictures) {
    SCOPED_TRACE(Utf16ToUtf8(picture.Name));
    ASSERT_TRUE(PictureHeaderSize(picture.Bytes));
    const size_t headerEnd = picture.Name == L"png-in.ico" ? 22 + 24 : 24;
    for (size_t length = 0; length < headerEnd; ++length) {
      SCOPED_TRACE(length);
      const std::string cut = picture.Bytes.substr(0, length);
      EXPECT_NO_THROW(EXPECT_FALSE(PictureHeaderSize(cut)));
      EXPECT_NO_THROW(EXPECT_FALSE(DecodePicture(cut)));
    }
  }
}

// A picture whose decoder reports a size its pixels do not have: the average reads only what the lock
// holds (this icon once took the backdrop's colour past the end of its pixels).
TEST(HostilePictures, TheAverageColourReadsOnlyTheLockedPixels) {
  for (const THostileFile& picture : HostilePictures()) {
    if (picture.Name != L"false-width.ico")
      continue;
    // Straight to GDI+, past the header check that refuses it elsewhere.
    const TStreamPtr stream(SHCreateMemStream(reinterpret_cast<const BYTE*>(picture.Bytes.data()),
                                              static_cast<UINT>(picture.Bytes.size())));
    Gdiplus::Bitmap icon(stream.get(), FALSE);
    // GDI+ decodes it and its lock reports the false width: the case that once read past the pixels.
    ASSERT_EQ(icon.GetLastStatus(), Gdiplus::Ok);
    uint32_t average = 0;
    ASSERT_TRUE(GetAverageColor(icon, average));
    // Its 16 x 16 pixels are all of one colour (HostileFiles.cpp): whatever lies past them would change it.
    EXPECT_EQ(average, 0xFF20A040u);
    return;
  }
  FAIL() << "no false-width.ico among the hostile pictures";
}

}  // namespace

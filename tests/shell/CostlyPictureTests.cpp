// Pictures whose few bytes of header make a decoder work or allocate far past their size are refused by
// their headers, before the decoder is made, by every road a picture takes; their ordinary counterparts
// still show.
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/gdiplus/PictureFile.h"
#include "platform/rtl/Utf.h"
#include "shell/PreviewBackground.h"
#include "tests/common/CostlyPictures.h"
#include "tests/common/HostileFiles.h"
#include "tests/common/PictureBytes.h"
#include "tests/common/ProcessMemory.h"
#include "tests/common/TempFolder.h"

namespace {

constexpr DWORD CaseLimit = 5000;
constexpr SIZE PreviewNeed{PreviewPictureWidth, PreviewPictureHeight};
constexpr SIZE ThumbnailNeed{200, 120};

TEST(CostlyPictures, EachIsRefusedByItsHeaderOnEveryRoad) {
  for (const THostileFile& picture : CostlyPictures()) {
    const std::string name = Utf16ToUtf8(picture.Name);
    SCOPED_TRACE(name);
    TTempFolder folder;
    const std::wstring file = folder.File(picture.Name);
    WriteFileBytes(file, picture.Bytes);
    const SIZE_T memoryBefore = PeakProcessMemory();
    TCaseWatchdog watchdog(name, CaseLimit);
    EXPECT_FALSE(DecodePicture(picture.Bytes, PixelFormat32bppARGB, {}, PreviewNeed));
    EXPECT_FALSE(LoadPictureFile(file, PixelFormat32bppARGB, PreviewBackgroundLimit(), PreviewNeed));
    EXPECT_FALSE(LoadPictureFile(file, PixelFormat32bppPARGB, WindowThreadDecodeLimit(), ThumbnailNeed));
    // A walk over the header and blocks only: no decoder ran.
    EXPECT_LE(watchdog.ProcessorTime(), 300u);
    EXPECT_LT(PeakProcessMemory(), memoryBefore + (SIZE_T{40} << 20));
  }
}

TEST(CostlyPictures, OrdinaryCounterpartsShow) {
  for (const THostileFile& picture : OrdinaryCounterparts()) {
    SCOPED_TRACE(Utf16ToUtf8(picture.Name));
    TTempFolder folder;
    const std::wstring file = folder.File(picture.Name);
    WriteFileBytes(file, picture.Bytes);
    const std::optional<SIZE> stated = PictureHeaderSize(picture.Bytes);
    ASSERT_TRUE(stated);
    const std::unique_ptr<Gdiplus::Bitmap> decoded = DecodePicture(picture.Bytes);
    ASSERT_TRUE(decoded);
    // A GIF's first frame is the picture: it may be smaller than the screen the header states.
    EXPECT_LE(decoded->GetWidth(), static_cast<UINT>(stated->cx));
    EXPECT_EQ(decoded->GetHeight(), static_cast<UINT>(stated->cy));
    EXPECT_TRUE(LoadPictureFile(file, PixelFormat32bppPARGB, WindowThreadDecodeLimit(), ThumbnailNeed));
  }
}

// A TIFF field is read in whatever integer type libtiff reads it from: SamplesPerPixel written as a byte
// still says four samples of 16 bits, which make an 8192 x 4096 picture too large. A type that holds no
// integer, or a negative value, is refused.
TEST(CostlyPictures, TiffFieldsAreReadInEveryIntegerTypeAndNoOther) {
  struct TCase {
    const char* Name;
    uint16_t Type;
    bool Decoded;
  };
  const TCase cases[] = {
      {"SHORT", 3, true}, {"BYTE", 1, true}, {"LONG", 4, true}, {"SSHORT", 8, true}, {"FLOAT", 11, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    std::string tiff = LittleEndianTiff({{256, 4, {64}},
                                         {257, 4, {64}},
                                         {258, 3, {16, 16, 16, 16}},
                                         {259, 3, {1}},
                                         {262, 3, {2}},
                                         {273, 4, {TiffDataOffset}},
                                         {277, c.Type, {4}},
                                         {278, 4, {64}},
                                         {279, 4, {64 * 64 * 8}},
                                         {284, 3, {1}},
                                         {338, 3, {2}}},
                                        std::string(64 * 64 * 8, '\0'));
    EXPECT_EQ(DecodePicture(tiff) != nullptr, c.Decoded);
  }
  const std::string negative = LittleEndianTiff({{256, 4, {64}},
                                                 {257, 4, {64}},
                                                 {258, 3, {8}},
                                                 {262, 3, {1}},
                                                 {273, 4, {TiffDataOffset}},
                                                 {277, 8, {0xFFFF}},
                                                 {279, 4, {64 * 64}}},
                                                std::string(64 * 64, '\0'));
  EXPECT_FALSE(DecodePicture(negative));
}

// Wine's GIF decoder keeps the memory of a frame whose data breaks off: a file whose decode failed is not
// decoded again while it stays as it is, and is once it changed.
TEST(CostlyPictures, AFailedDecodeIsNotTriedAgainUntilTheFileChanges) {
  constexpr uint16_t Width = 3072, Height = 3072;
  TTempFolder folder;
  const std::wstring file = folder.File(L"broken.gif");
  WriteFileBytes(file, GifOfOneColour(Width, Height, {{0, 0, Width, Height, uint64_t{Width} * Height * 3 / 4}}));
  ASSERT_FALSE(LoadPictureFile(file));
  const SIZE_T memoryAfterFirst = PeakProcessMemory();
  {
    TCaseWatchdog watchdog("the same broken GIF again", CaseLimit);
    for (int i = 0; i < 6; ++i) EXPECT_FALSE(LoadPictureFile(file));
    // Read and walked, not decoded.
    EXPECT_LE(watchdog.ProcessorTime(), 60u);
  }
  EXPECT_LT(PeakProcessMemory(), memoryAfterFirst + (SIZE_T{8} << 20));
  WriteFileBytes(file, GifOfOneColour(Width, Height, {{0, 0, Width, Height}}));
  EXPECT_TRUE(LoadPictureFile(file));
}

// Decodes that share a budget are decided by the work their headers plan and the bytes their walks read,
// not by the time they take: the same pictures decode, or do not, on any machine.
TEST(CostlyPictures, DecodesSharingABudgetAreDecidedByTheirPlannedWork) {
  // A million pixels and ten scans.
  const std::string jpeg = ProgressiveJpegOfEmptyScans(1024, 1024, 10);
  const std::string notAPicture = "not a picture";
  const uint64_t work = (CostlyPixelWork + 10) << 20;
  TDecodeLimit limit;
  limit.TimeLimit = 60000;
  limit.Budget = std::make_shared<TWorkBudget>(TWorkBudget{5 * work / 2});
  EXPECT_TRUE(DecodePicture(jpeg, PixelFormat32bppARGB, limit));
  EXPECT_TRUE(DecodePicture(jpeg, PixelFormat32bppARGB, limit));
  EXPECT_FALSE(DecodePicture(jpeg, PixelFormat32bppARGB, limit));
  // A picture refused by its walk takes the bytes it read.
  EXPECT_FALSE(DecodePicture(notAPicture, PixelFormat32bppARGB, limit));
  EXPECT_EQ(limit.Budget->Left, work / 2 - 3 * jpeg.size() - notAPicture.size());
  // Once it is spent, not even a header is read.
  limit.Budget->Left = 0;
  EXPECT_FALSE(DecodePicture(EncodedPicture(16, 16, 0xFF3070A0, L"image/png"), PixelFormat32bppARGB, limit));
}

}  // namespace

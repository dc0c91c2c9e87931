#include "platform/gdiplus/WicPicture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/gdiplus/PictureSource.h"
#include "tests/common/HostileFiles.h"

namespace {

// A PNG of width x height ARGB pixels, row by row.
std::string Png(int width, int height, const std::vector<uint32_t>& pixels) {
  Gdiplus::Bitmap picture(width, height, PixelFormat32bppARGB);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) picture.SetPixel(x, y, Gdiplus::Color(pixels[static_cast<size_t>(y * width + x)]));
  return EncodedBitmap(picture, L"image/png");
}

uint32_t Pixel(Gdiplus::Bitmap& bitmap, int x, int y) {
  Gdiplus::Color color;
  bitmap.GetPixel(x, y, &color);
  return color.GetValue();
}

const auto AnySize = [](SIZE) { return true; };
const auto GoOn = [] { return true; };

// The picture in the bytes, decoded as DecodeInBands decodes a stream.
std::unique_ptr<Gdiplus::Bitmap> Decode(const std::string& bytes, SIZE need, Gdiplus::PixelFormat format,
                                        const std::function<bool(SIZE)>& sizeAllowed = AnySize,
                                        const std::function<bool()>& keepGoing = GoOn) {
  const TStreamPtr stream = OpenPictureStream(PictureSourceFromBytes(bytes));
  return DecodeInBands(*stream, need, format, sizeAllowed, keepGoing);
}

TEST(WicPicture, TheReductionKeepsAtLeastTheNeededSizeOnBothSides) {
  const struct {
    SIZE Source, Need;
    UINT Factor;
  } cases[] = {
      {{1920, 1080}, {1340, 836}, 1}, {{7680, 4320}, {1340, 836}, 5}, {{11520, 2160}, {1340, 836}, 2},
      {{640, 640}, {64, 64}, 10},     {{16384, 40}, {64, 64}, 1},     {{640, 640}, {0, 0}, 1},
      {{100, 100}, {200, 200}, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Source.cx << " x " << c.Source.cy << " for " << c.Need.cx << " x "
                                    << c.Need.cy);
    EXPECT_EQ(ReductionFactor(c.Source, c.Need), c.Factor);
  }
}

// Each reduced pixel is the average of its block, weighed by alpha: a clear pixel lends no colour. The
// blocks at the right edge are narrower.
TEST(WicPicture, AReducedPixelIsItsBlocksAverage) {
  constexpr uint32_t Red = 0xFFFF0000, ClearGreen = 0x0000FF00, Blue = 0xFF0000FF, White = 0xFFFFFFFF,
                     Black = 0xFF000000;
  const std::string png = Png(5, 2,
                              {Red, ClearGreen, White, Black, Blue,  //
                               ClearGreen, ClearGreen, Black, White, Blue});
  const auto straight = Decode(png, {2, 1}, PixelFormat32bppARGB);
  ASSERT_TRUE(straight);
  ASSERT_EQ(straight->GetWidth(), 3u);
  ASSERT_EQ(straight->GetHeight(), 1u);
  EXPECT_EQ(Pixel(*straight, 0, 0), 0x40FF0000u);
  EXPECT_EQ(Pixel(*straight, 1, 0), 0xFF808080u);
  EXPECT_EQ(Pixel(*straight, 2, 0), Blue);
  const auto premultiplied = Decode(png, {2, 1}, PixelFormat32bppPARGB);
  ASSERT_TRUE(premultiplied);
  Gdiplus::BitmapData data{};
  const Gdiplus::Rect all(0, 0, 3, 1);
  ASSERT_EQ(premultiplied->LockBits(&all, Gdiplus::ImageLockModeRead, PixelFormat32bppPARGB, &data), Gdiplus::Ok);
  EXPECT_EQ(static_cast<const uint32_t*>(data.Scan0)[0], 0x40400000u);
  premultiplied->UnlockBits(&data);
  // A picture no larger than the need, or no need, keeps every pixel.
  const auto whole = Decode(png, {5, 2}, PixelFormat32bppARGB);
  ASSERT_TRUE(whole);
  EXPECT_EQ(whole->GetWidth(), 5u);
  EXPECT_EQ(Pixel(*whole, 3, 0), Black);
  EXPECT_EQ(Pixel(*whole, 1, 1) >> 24, 0u);
}

// The decode asks whether to go on after each band of rows, and stops at the first no; the size is
// asked before any pixel is read.
TEST(WicPicture, ADecodeStopsBetweenBandsAndBeforeASizeNotAllowed) {
  const std::string png = Png(8, 200, std::vector<uint32_t>(8 * 200, 0xFF3070A0));
  for (const SIZE need : {SIZE{}, SIZE{4, 4}}) {
    int asked = 0;
    EXPECT_TRUE(Decode(png, need, PixelFormat32bppARGB, AnySize, [&] { return ++asked > 0; }));
    EXPECT_EQ(asked, 5);  // once before the first band of 64 rows, and after each of the four
    asked = 0;
    EXPECT_FALSE(Decode(png, need, PixelFormat32bppARGB, AnySize, [&] { return ++asked < 3; }));
    EXPECT_EQ(asked, 3);
  }
  SIZE seen{};
  int asked = 0;
  EXPECT_FALSE(Decode(
      png, {}, PixelFormat32bppARGB,
      [&](SIZE size) {
        seen = size;
        return false;
      },
      [&] { return ++asked > 0; }));
  EXPECT_EQ(seen.cx, 8);
  EXPECT_EQ(seen.cy, 200);
  EXPECT_EQ(asked, 0);
  EXPECT_FALSE(Decode("not a picture", {}, PixelFormat32bppARGB));
}

// Blocks taller than a band of rows are summed across bands, which stay 64 rows whatever the factor, and
// the rows below the last whole block make a row of their own.
TEST(WicPicture, BlocksSpanBandsAndTheLastPartialRowOfBlocksIsKept) {
  constexpr uint32_t Top = 0xFF204060, Bottom = 0xFFA0C0E0;
  constexpr int Width = 130, Height = 200;  // reduced by 130 for a need of 1 x 1: one block and 70 rows
  std::vector<uint32_t> pixels(Width * Height, Top);
  std::fill(pixels.begin() + Width * Width, pixels.end(), Bottom);
  const std::string png = Png(Width, Height, pixels);
  int asked = 0;
  const auto reduced = Decode(png, {1, 1}, PixelFormat32bppARGB, AnySize, [&] { return ++asked > 0; });
  ASSERT_TRUE(reduced);
  EXPECT_EQ(asked, 5);  // once before the first band of 64 rows, and after each of the four
  ASSERT_EQ(reduced->GetWidth(), 1u);
  ASSERT_EQ(reduced->GetHeight(), 2u);
  EXPECT_EQ(Pixel(*reduced, 0, 0), Top);
  EXPECT_EQ(Pixel(*reduced, 0, 1), Bottom);
  // A picture in memory reduced by 3 with one row left over.
  const auto whole = Decode(Png(3, 7, std::vector<uint32_t>(21, Top)), {}, PixelFormat32bppARGB);
  ASSERT_TRUE(whole);
  whole->SetPixel(0, 6, Gdiplus::Color(Bottom));
  const auto copy = ReducePicture(*whole, {1, 1}, PixelFormat32bppARGB);
  ASSERT_TRUE(copy);
  ASSERT_EQ(copy->GetHeight(), 3u);
  EXPECT_EQ(Pixel(*copy, 0, 2), 0xFF4B6B8Bu);  // the last row alone: (Bottom, Top, Top) averaged
}

// A decoded picture shown much smaller is reduced as a decode would reduce it.
TEST(WicPicture, APictureInMemoryIsReducedAsADecodeWouldBe) {
  std::vector<uint32_t> pixels(40 * 30);
  for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = 0xFF000000 | static_cast<uint32_t>(i * 2654435761u >> 8);
  const std::string png = Png(40, 30, pixels);
  const auto whole = Decode(png, {}, PixelFormat32bppARGB);
  const auto decoded = Decode(png, {9, 9}, PixelFormat32bppARGB);
  ASSERT_TRUE(whole && decoded);
  const auto reduced = ReducePicture(*whole, {9, 9}, PixelFormat32bppARGB);
  ASSERT_TRUE(reduced);
  ASSERT_EQ(reduced->GetWidth(), decoded->GetWidth());
  ASSERT_EQ(reduced->GetHeight(), decoded->GetHeight());
  for (int y = 0; y < static_cast<int>(reduced->GetHeight()); ++y)
    for (int x = 0; x < static_cast<int>(reduced->GetWidth()); ++x)
      EXPECT_EQ(Pixel(*reduced, x, y), Pixel(*decoded, x, y)) << x << ", " << y;
  EXPECT_FALSE(ReducePicture(*whole, {30, 30}, PixelFormat32bppARGB));
}

}  // namespace

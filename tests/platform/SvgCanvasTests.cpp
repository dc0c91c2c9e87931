#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "platform/svg/SvgCanvas.h"

namespace {

// A box pass the slow way, each output summed afresh: the mean of in[i - before .. i + after], pixels
// beyond the line transparent, each channel rounded half up.
std::vector<uint32_t> SlowBoxPass(const std::vector<uint32_t>& in, int before, int after) {
  const int count = int(in.size()), size = before + after + 1;
  std::vector<uint32_t> out(in.size());
  for (int i = 0; i < count; ++i)
    for (int shift = 0; shift < 32; shift += 8) {
      uint32_t sum = 0;
      for (int j = i - before; j <= i + after; ++j)
        if (j >= 0 && j < count)
          sum += (in[size_t(j)] >> shift) & 0xFF;
      out[size_t(i)] |= ((sum + uint32_t(size) / 2) / uint32_t(size)) << shift;
    }
  return out;
}

// Three passes of box size d: odd d centred three times; even d offset left, offset right, then d + 1 centred.
std::vector<uint32_t> SlowBlurLine(std::vector<uint32_t> line, int d) {
  if (d <= 1)
    return line;
  if (d % 2 == 1)
    return SlowBoxPass(SlowBoxPass(SlowBoxPass(line, d / 2, d / 2), d / 2, d / 2), d / 2, d / 2);
  return SlowBoxPass(SlowBoxPass(SlowBoxPass(line, d / 2, d / 2 - 1), d / 2 - 1, d / 2), d / 2, d / 2);
}

// Premultiplied pixels of a few alphas and colours, and empty ones.
uint32_t PixelAt(int x, int y) {
  const uint32_t a = uint32_t((x * 37 + y * 11) % 5) * 60;
  return a == 0 ? 0 : a << 24 | (a * 3 / 4) << 16 | (a / 2) << 8 | (a / 5);
}

// The blur equals three slow box passes per axis, rows first, inside the rectangle only: for odd and
// even boxes, boxes wider than the rectangle, one axis alone, and deviations past any picture.
TEST(SvgCanvas, GaussianBlurIsThreeBoxPassesPerAxis) {
  const struct {
    double X, Y;
    int BoxX, BoxY;  // floor(deviation x 3 sqrt(2 pi) / 4 + 0.5), at most 4095
  } cases[] = {
      {0.5, 0.5, 1, 1}, {2, 2, 4, 4},  {2.7, 1.1, 5, 2},       {40, 0, 75, 0},
      {40.5, 3, 76, 6}, {0, 9, 0, 17}, {1e9, 1e9, 4095, 4095}, {std::numeric_limits<double>::infinity(), 2, 4095, 4},
  };
  const int width = 40, height = 30;
  const TSvgPixelRect rect{5, 4, 37, 27};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "deviation " << c.X << " " << c.Y);
    std::vector<uint32_t> pixels(size_t(width) * height), expected;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) pixels[size_t(y) * width + x] = PixelAt(x, y);
    expected = pixels;
    for (int y = rect.Top; y < rect.Bottom; ++y) {
      std::vector<uint32_t> line(expected.begin() + y * width + rect.Left, expected.begin() + y * width + rect.Right);
      line = SlowBlurLine(line, c.BoxX);
      std::copy(line.begin(), line.end(), expected.begin() + y * width + rect.Left);
    }
    for (int x = rect.Left; x < rect.Right; ++x) {
      std::vector<uint32_t> line;
      for (int y = rect.Top; y < rect.Bottom; ++y) line.push_back(expected[size_t(y) * width + x]);
      line = SlowBlurLine(line, c.BoxY);
      for (int y = rect.Top; y < rect.Bottom; ++y) expected[size_t(y) * width + x] = line[size_t(y - rect.Top)];
    }
    GaussianBlur(pixels.data(), width, rect, c.X, c.Y);
    EXPECT_EQ(pixels, expected);
  }
}

}  // namespace

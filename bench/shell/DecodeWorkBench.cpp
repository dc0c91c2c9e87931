// What a unit of planned decode work costs in each format: ordinary pictures of each kind the walks
// follow, decoded as a thumbnail and as a preview are, in processor time, beside the work their headers
// plan. The units are meant to cost about the same in every format, so that MaxDecodeWork and a window's
// thumbnail budget hold any format to about the same time.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bench/harness/Benchmark.h"
#include "platform/gdiplus/DecodePlan.h"
#include "platform/gdiplus/PictureFile.h"
#include "platform/win/ThreadTime.h"
#include "tests/common/CostlyPictures.h"
#include "tests/common/HostileFiles.h"
#include "tests/common/PictureBytes.h"

namespace {

struct TSample {
  const char* Name;
  std::function<std::string()> Make;
};

uint64_t PlannedWork(const std::string& bytes) {
  const std::shared_ptr<TPictureSource> source = PictureSourceFromBytes(bytes);
  THeaderBytes header(*source);
  const std::optional<TDecodePlan> plan = PlanDecode(header);
  return plan ? plan->Work : 0;
}

// The median processor time of a few decodes, in milliseconds.
double MedianDecodeMs(const std::string& bytes) {
  std::vector<double> times;
  for (int run = 0; run < 5; ++run) {
    const ULONGLONG start = ThreadProcessorTime();
    TDecodeLimit limit;
    limit.TimeLimit = 60000;
    limit.MaxWork = UINT64_MAX;
    const bool decoded = DecodePicture(bytes, PixelFormat32bppARGB, limit, {200, 120}) != nullptr;
    times.push_back(decoded ? static_cast<double>(ThreadProcessorTime() - start) : -1);
  }
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

std::string Noise(int width, int height, const wchar_t* mimeType) {
  Gdiplus::Bitmap picture(width, height, PixelFormat32bppARGB);
  Gdiplus::BitmapData data{};
  const Gdiplus::Rect all(0, 0, width, height);
  picture.LockBits(&all, Gdiplus::ImageLockModeWrite, PixelFormat32bppARGB, &data);
  uint32_t seed = 12345;
  for (int y = 0; y < height; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(static_cast<BYTE*>(data.Scan0) + y * data.Stride);
    for (int x = 0; x < width; ++x) row[x] = 0xFF000000 | ((seed = seed * 1664525 + 1013904223) >> 8);
  }
  picture.UnlockBits(&data);
  return EncodedBitmap(picture, mimeType);
}

void DecodeWorkBench() {
  const std::vector<TSample> samples = {
      {"JPEG baseline 2048 x 2048, noise", [] { return Noise(2048, 2048, L"image/jpeg"); }},
      {"JPEG progressive 2048 x 2048, 10 empty scans", [] { return ProgressiveJpegOfEmptyScans(2048, 2048, 10); }},
      {"JPEG progressive 2048 x 2048, 64 empty scans", [] { return ProgressiveJpegOfEmptyScans(2048, 2048, 64); }},
      {"PNG 2048 x 2048, noise", [] { return Noise(2048, 2048, L"image/png"); }},
      {"BMP 2048 x 2048, 24-bit", [] { return Noise(2048, 2048, L"image/bmp"); }},
      {"TIFF 2048 x 2048, noise", [] { return Noise(2048, 2048, L"image/tiff"); }},
      {"GIF 2048 x 2048, one colour", [] { return GifOfOneColour(2048, 2048, {{0, 0, 2048, 2048}}); }},
      {"GIF 512 x 512, 16 frames of one colour",
       [] { return GifOfOneColour(512, 512, std::vector<TGifFrame>(16, TGifFrame{0, 0, 512, 512})); }},
  };
  std::printf("%-48s %12s %10s %12s\n", "picture", "work units", "decode ms", "ns a unit");
  for (const TSample& sample : samples) {
    const std::string bytes = sample.Make();
    const uint64_t work = PlannedWork(bytes);
    const double ms = MedianDecodeMs(bytes);
    std::printf("%-48s %12llu %10.1f %12.2f\n", sample.Name, static_cast<unsigned long long>(work), ms,
                work > 0 && ms >= 0 ? ms * 1e6 / static_cast<double>(work) : 0.0);
  }
}

const TBenchRegistration registration("decode-work", DecodeWorkBench);

}  // namespace

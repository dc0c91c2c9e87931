// One Step (one frame composed) of each overlay animation, at corner size and as a 4K-wide bar.
#include <functional>
#include <memory>
#include <string>

#include "bench/harness/Benchmark.h"
#include "core/AnimationManager.h"

namespace {

using TFactory = std::function<std::unique_ptr<TAnimation>(std::unique_ptr<TGPBitmap>, std::unique_ptr<TGPBitmap>)>;

template <class T>
TFactory Factory(int steps) {
  return [steps](std::unique_ptr<TGPBitmap> bg, std::unique_ptr<TGPBitmap> keys) {
    return std::make_unique<T>(steps, std::move(bg), std::move(keys));
  };
}

// A dark bar, and the newest group as the overlay animates it: three caps 50 px wide in the middle of
// an otherwise transparent picture of the bar's size.
struct TBitmaps {
  std::unique_ptr<TGPBitmap> Bg;
  std::unique_ptr<TGPBitmap> Keys;
};

TBitmaps MakeBitmaps(int width, int height) {
  TBitmaps bitmaps{std::make_unique<TGPBitmap>(width, height, PixelFormat32bppARGB),
                   std::make_unique<TGPBitmap>(width, height, PixelFormat32bppARGB)};
  Gdiplus::Graphics bg(bitmaps.Bg.get());
  Gdiplus::SolidBrush barBrush(Gdiplus::Color(0xF0242424));
  bg.FillRectangle(&barBrush, 2, 0, width - 4, height);
  Gdiplus::Graphics keys(bitmaps.Keys.get());
  Gdiplus::SolidBrush capBrush(Gdiplus::Color(0xFF9EA1A8));
  for (int i = 0; i < 3; ++i) keys.FillRectangle(&capBrush, width / 2 - 85 + 60 * i, 8, 50, height - 16);
  return bitmaps;
}

std::unique_ptr<TGPBitmap> Copy(TGPBitmap& bitmap) {
  return std::unique_ptr<TGPBitmap>(bitmap.Clone(0, 0, static_cast<INT>(bitmap.GetWidth()),
                                                 static_cast<INT>(bitmap.GetHeight()), PixelFormat32bppARGB));
}

void MeasureStep(TBenchTable& table, const std::string& name, const TFactory& create, int width, int height, int runs) {
  const TBitmaps source = MakeBitmaps(width, height);
  std::unique_ptr<TAnimation> animation;
  // Every frame of the animation in turn: a finished one is replaced, untimed, by a fresh one.
  const auto prepare = [&] {
    if (!animation || animation->Finished())
      animation = create(Copy(*source.Bg), Copy(*source.Keys));
  };
  table.Measure(
      name, [&] { animation->Step(); }, {.WarmUpRuns = 30, .Runs = runs}, prepare);
}

void AnimationStep() {
  const struct {
    const char* Name;
    TFactory Create;
  } kinds[] = {
      {"None", Factory<TAnimationNone>(0)},        {"Blink", Factory<TAnimationFast>(5)},
      {"Slide up", Factory<TAnimationSlideUp>(5)}, {"Slide down", Factory<TAnimationSlideDown>(5)},
      {"Fade in", Factory<TAnimationFadeIn>(8)},   {"Zoom in", Factory<TAnimationZoomIn>(5)},
      {"Rotate", Factory<TAnimationRotate>(5)},    {"Slide in", Factory<TAnimationSlide>(5)},
      {"Type", Factory<TAnimationType>(5)},
  };
  const struct {
    const char* Name;
    int Width, Height, Runs;
  } sizes[] = {{"corner 200 x 70", 200, 70, 1800}, {"bar 3840 x 70", 3840, 70, 360}};
  for (const auto& size : sizes) {
    TBenchTable table(std::string("Animation Step, ") + size.Name, FrameBudgetMicroseconds, "a 60 Hz frame");
    for (const auto& kind : kinds) MeasureStep(table, kind.Name, kind.Create, size.Width, size.Height, size.Runs);
    table.Print();
  }
}

const TBenchRegistration registration("AnimationStep", AnimationStep);

}  // namespace

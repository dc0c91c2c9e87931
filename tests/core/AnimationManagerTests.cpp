/*
 * Builds a synthetic 240 x 72 background and caps bitmap and runs each animation kind through Step
 * and Img. Frames are compared pixel by pixel with straight-alpha source-over compositing computed
 * by Over. For moved, scaled, rotated or sheared caps, TPlacement maps the caps bitmap onto the
 * frame and DepthInside sorts pixels into cap, background or edge, and edge pixels are skipped.
 * The second half drives TAnimationManager: Animate hands over ownership, and Tick steps the
 * animation and calls OnStep. TWatched and TFailingAnimation set a caller's bool in their
 * destructors, which shows when the manager frees an animation: when it finishes, when Animate
 * replaces it, when Step throws, and when the manager is destroyed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <numbers>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/AnimationManager.h"
#include "platform/rtl/Errors.h"
#include "tests/common/PumpMessages.h"

namespace {

using Gdiplus::ARGB;

// A key bar of 240 x 72: opaque, with a transparent and a translucent column at the left as rounded
// corners leave them. The caps bitmap is transparent but for an opaque cap and a translucent shadow
// under it.
constexpr int BW = 240;
// The background is opaque but for its left columns; see BgPixel.
constexpr int BH = 72;
constexpr ARGB BgColor = 0xFF204060;
constexpr ARGB BgEdgeColor = 0x80204060;
constexpr ARGB CapColor = 0xFFE0C020;
constexpr ARGB ShadowColor = 0x80000000;
struct TArea {
  int Left, Top, Right, Bottom;
  bool Contains(int x, int y) const { return x >= Left && x < Right && y >= Top && y < Bottom; }
};
// Right and Bottom are exclusive (see Contains). The cap covers rows 8..63, and InkArea adds rows
// 64..69, where the shadow is.
constexpr TArea CapArea{16, 8, 224, 64};
constexpr TArea InkArea{16, 8, 224, 70};  // cap and shadow

// Depends only on the column: x 0..3 is fully clear, 4..7 is half-alpha, and the rest is opaque.
ARGB BgPixel(int x, int) { return x < 4 ? 0 : x < 8 ? BgEdgeColor : BgColor; }
ARGB KeysPixel(int x, int y) {
  if (CapArea.Contains(x, y))
    return CapColor;
  // Inside InkArea but outside CapArea is the translucent shadow; everything else is fully
  // transparent.
  return InkArea.Contains(x, y) ? ShadowColor : 0;
}

using TPixels = std::vector<ARGB>;

// Stride is in bytes and each ARGB pixel is 4 bytes, so a row starts at Stride / 4 pixels; writing
// through Scan0 needs the bits locked.
std::unique_ptr<TGPBitmap> MakeBitmap(ARGB (*pixel)(int, int)) {
  auto bitmap = std::make_unique<TGPBitmap>(BW, BH, PixelFormat32bppARGB);
  Gdiplus::Rect rect(0, 0, BW, BH);
  Gdiplus::BitmapData data;
  bitmap->LockBits(&rect, Gdiplus::ImageLockModeWrite, PixelFormat32bppARGB, &data);
  for (int y = 0; y < BH; ++y)
    for (int x = 0; x < BW; ++x)
      static_cast<ARGB*>(data.Scan0)[y * data.Stride / 4 + x] = pixel(x, y);
  bitmap->UnlockBits(&data);
  return bitmap;
}

// Copies the bitmap into a tightly packed width * height vector, so callers index it as y * width
// + x.
TPixels Pixels(TGPBitmap& bitmap) {
  EXPECT_EQ(bitmap.GetPixelFormat(), PixelFormat32bppARGB);
  const int width = static_cast<int>(bitmap.GetWidth());
  const int height = static_cast<int>(bitmap.GetHeight());
  Gdiplus::Rect rect(0, 0, width, height);
  Gdiplus::BitmapData data;
  bitmap.LockBits(&rect, Gdiplus::ImageLockModeRead, PixelFormat32bppARGB, &data);
  TPixels pixels(width * height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      pixels[y * width + x] = static_cast<const ARGB*>(data.Scan0)[y * data.Stride / 4 + x];
  bitmap.UnlockBits(&data);
  return pixels;
}

int Channel(ARGB color, int shift) { return (color >> shift) & 0xFF; }

// Equal within tolerance per channel; the colour of fully transparent pixels does not count.
bool SameColor(ARGB actual, ARGB expected, int tolerance) {
  // When both alphas are 0, the pixels are equal whatever their RGB, since an invisible pixel's
  // colour is arbitrary.
  if (Channel(actual, 24) == 0 && Channel(expected, 24) == 0)
    return true;
  for (const int shift : {0, 8, 16, 24})
    if (std::abs(Channel(actual, shift) - Channel(expected, shift)) > tolerance)
      return false;
  return true;
}

// Source over, straight alpha: the caps pixel over the background pixel, weighted by keysAlpha too.
ARGB Over(ARGB keys, ARGB bg, double keysOpacity = 1) {
  // keysOpacity scales the keys' alpha. Example: CapColor over BgColor at 0.5 gives ka = 0.5 and a
  // = 1, and red = 224 * 0.5 + 32 * 0.5 = 128.
  const double ka = Channel(keys, 24) / 255.0 * keysOpacity;
  const double ba = Channel(bg, 24) / 255.0;
  const double a = ka + ba * (1 - ka);
  if (a == 0)
    return 0;
  // A result of alpha 0 returned 0 above; otherwise the channels are divided by a to stay
  // unpremultiplied.
  ARGB result = static_cast<ARGB>(std::lround(a * 255)) << 24;
  for (const int shift : {0, 8, 16}) {
    const double c = (Channel(keys, shift) * ka + Channel(bg, shift) * ba * (1 - ka)) / a;
    result |= static_cast<ARGB>(std::lround(c)) << shift;
  }
  return result;
}

std::string Describe(int x, int y, ARGB actual, ARGB expected) {
  char text[80];
  snprintf(text, sizeof text, "at (%d, %d): %08lX, expected %08lX", x, y, static_cast<unsigned long>(actual),
           static_cast<unsigned long>(expected));
  return text;
}

// The caps exactly in place over the background: exact where the caps are opaque or clear.
void ExpectCapsInPlace(const TPixels& frame, const std::string& name) {
  int faults = 0;
  for (int y = 0; y < BH; ++y)
    for (int x = 0; x < BW; ++x) {
      const ARGB expected = Over(KeysPixel(x, y), BgPixel(x, y));
      const int alpha = Channel(KeysPixel(x, y), 24);
      // Opaque or clear keys pixels must match exactly; translucent ones (edge column, shadow) may
      // be off by one for rounding.
      const int tolerance = alpha == 0 || alpha == 255 ? 0 : 1;
      // Every mismatch is counted, but only the first three are reported, to keep a broken frame
      // from flooding the output.
      if (!SameColor(frame[y * BW + x], expected, tolerance) && ++faults <= 3)
        ADD_FAILURE() << name << " " << Describe(x, y, frame[y * BW + x], expected);
    }
}

void ExpectBackgroundOnly(const TPixels& frame, const std::string& name) {
  int faults = 0;
  for (int y = 0; y < BH; ++y)
    for (int x = 0; x < BW; ++x)
      if (!SameColor(frame[y * BW + x], BgPixel(x, y), 0) && ++faults <= 3)
        ADD_FAILURE() << name << " " << Describe(x, y, frame[y * BW + x], BgPixel(x, y));
}

// Where the caps bitmap's upper-left, upper-right and lower-left corners land on the frame.
struct TPlacement {
  // The three mapped corners define an affine map: an offset, a scale, a rotation or a shear.
  double X0, Y0, X1, Y1, X2, Y2;
  // A point of the caps bitmap on the frame.
  void Map(double x, double y, double& fx, double& fy) const {
    // Example: Offset(48) maps the caps point (0, 0) to (0, 48) and (BW, 0) to (BW, 48).
    fx = X0 + (X1 - X0) * x / BW + (X2 - X0) * y / BH;
    fy = Y0 + (Y1 - Y0) * x / BW + (Y2 - Y0) * y / BH;
  }
};

// Offset moves the caps down by dy (up when negative). Into scales them into a rectangle at (x, y)
// of size w x h.
TPlacement Offset(double dy) { return {0, dy, BW, dy, 0, BH + dy}; }
TPlacement Into(double x, double y, double w, double h) { return {x, y, x + w, y, x, y + h}; }
TPlacement RotatedAboutBottomRight(double degrees) {
  const double r = degrees * std::numbers::pi / 180;
  auto turn = [&](double x, double y, double& fx, double& fy) {
    // The turn is about the bitmap's bottom-right corner (BW, BH), which stays fixed.
    x -= BW, y -= BH;
    fx = BW + x * std::cos(r) - y * std::sin(r);
    fy = BH + x * std::sin(r) + y * std::cos(r);
  };
  TPlacement p;
  turn(0, 0, p.X0, p.Y0);
  turn(BW, 0, p.X1, p.Y1);
  turn(0, BH, p.X2, p.Y2);
  return p;
}

// How far a frame point lies inside an area of the caps bitmap once placed (negative: outside).
double DepthInside(const TPlacement& placement, const TArea& area, double px, double py) {
  double cx[4], cy[4];
  placement.Map(area.Left, area.Top, cx[0], cy[0]);
  placement.Map(area.Right, area.Top, cx[1], cy[1]);
  placement.Map(area.Right, area.Bottom, cx[2], cy[2]);
  placement.Map(area.Left, area.Bottom, cx[3], cy[3]);
  // The sign of the cross product gives the winding of the mapped corners, so depth comes out
  // positive inside whichever way the placement turns.
  const double orientation = (cx[1] - cx[0]) * (cy[3] - cy[0]) - (cy[1] - cy[0]) * (cx[3] - cx[0]) > 0 ? 1 : -1;
  double depth = 1e9;
  for (int i = 0; i < 4; ++i) {
    const int j = (i + 1) % 4;
    const double ex = cx[j] - cx[i], ey = cy[j] - cy[i];
    // The signed distance to each edge line; the smallest of the four is how deep the point lies
    // inside the quadrilateral.
    depth = std::min(depth, orientation * (ex * (py - cy[i]) - ey * (px - cx[i])) / std::hypot(ex, ey));
  }
  return depth;
}

// Pixels well inside the placed cap show the cap; pixels well outside all ink show the background.
// Edges (interpolated) are left out.
void ExpectCapsPlaced(const TPixels& frame, const TPlacement& placement, const std::string& name) {
  // Pixels within 1.5 of an edge are blended by interpolation and have no exact expected colour,
  // so they are skipped.
  constexpr double margin = 1.5;
  int capPixels = 0, bgPixels = 0, faults = 0;
  for (int y = 0; y < BH; ++y)
    for (int x = 0; x < BW; ++x) {
      // Depth is measured from the pixel's centre.
      const double px = x + 0.5, py = y + 0.5;
      ARGB expected;
      if (DepthInside(placement, CapArea, px, py) > margin)
        expected = Over(CapColor, BgPixel(x, y)), ++capPixels;
      else if (DepthInside(placement, InkArea, px, py) < -margin)
        expected = BgPixel(x, y), ++bgPixels;
      else
        continue;
      if (!SameColor(frame[y * BW + x], expected, 1) && ++faults <= 3)
        ADD_FAILURE() << name << " " << Describe(x, y, frame[y * BW + x], expected);
    }
  // A placement that puts the cap out of sight would pass vacuously.
  EXPECT_GT(capPixels, 200) << name;
  EXPECT_GT(bgPixels, 200) << name;
}

using TFactory = std::function<std::unique_ptr<TAnimation>(int, std::unique_ptr<TGPBitmap>, std::unique_ptr<TGPBitmap>)>;
// Wraps a kind's constructor, so each test case can make a fresh animation with new bitmaps.
template <class T>
TFactory Factory() {
  return [](int steps, std::unique_ptr<TGPBitmap> bg, std::unique_ptr<TGPBitmap> keys) {
    return std::make_unique<T>(steps, std::move(bg), std::move(keys));
  };
}

std::unique_ptr<TAnimation> Make(const TFactory& factory, int steps) {
  return factory(steps, MakeBitmap(BgPixel), MakeBitmap(KeysPixel));
}

// Every frame of an animation, copied as it comes.
std::vector<TPixels> RunToEnd(TAnimation& animation) {
  std::vector<TPixels> frames;
  // The 100-frame cap ends the loop for an animation that never reports Finished.
  while (!animation.Finished() && frames.size() < 100) {
    animation.Step();
    frames.push_back(Pixels(*animation.Img()));
  }
  return frames;
}

// Each kind with the steps the overlay gives it; first frames at percent 0, where E(x) = x.
struct TKindCase {
  const char* Name;
  TFactory Create;
  int Steps;
  std::function<void(const TPixels&, const std::string&)> ExpectFirstFrame;
};

// The expected first frames: Slide up starts 48 pixels low and Slide down 48 pixels high. Zoom in
// starts inset by 24 on each side, and Rotate starts turned 25 degrees. Slide in starts sheared,
// with the top edge at (18, 18)..(BW - 36, 18) and the bottom-left at (0, BH). Blink and Fade in
// start with the background alone.
std::vector<TKindCase> Kinds() {
  auto placed = [](TPlacement placement) {
    return [placement](const TPixels& frame, const std::string& name) { ExpectCapsPlaced(frame, placement, name); };
  };
  return {
      {"None", Factory<TAnimationNone>(), 0, ExpectCapsInPlace},
      {"Blink", Factory<TAnimationFast>(), 5, ExpectBackgroundOnly},
      {"Slide up", Factory<TAnimationSlideUp>(), 5, placed(Offset(48))},
      {"Slide down", Factory<TAnimationSlideDown>(), 5, placed(Offset(-48))},
      {"Fade in", Factory<TAnimationFadeIn>(), 8, ExpectBackgroundOnly},
      {"Zoom in", Factory<TAnimationZoomIn>(), 5, placed(Into(24, 24, BW - 48, BH - 48))},
      {"Rotate", Factory<TAnimationRotate>(), 5, placed(RotatedAboutBottomRight(25))},
      {"Slide in", Factory<TAnimationSlide>(), 5, placed({18, 18, BW - 36, 18, 0, BH})},
      {"Type", Factory<TAnimationType>(), 5, placed(Into(9, 18, BW - 18, BH - 18))},
  };
}

TEST(Animation, EveryKindFromItsFirstFrameToTheCapsInPlace) {
  for (const TKindCase& kind : Kinds()) {
    auto animation = Make(kind.Create, kind.Steps);
    // No frame exists before the first Step.
    EXPECT_EQ(animation->Img(), nullptr) << kind.Name;
    const auto frames = RunToEnd(*animation);
    // Steps + 1 frames: one at percent 0 and one after each step, up to 100.
    ASSERT_EQ(frames.size(), static_cast<size_t>(kind.Steps + 1)) << kind.Name;
    kind.ExpectFirstFrame(frames.front(), kind.Name + std::string(" first"));
    ExpectCapsInPlace(frames.back(), kind.Name + std::string(" last"));
    EXPECT_EQ(animation->Img()->GetWidth(), static_cast<UINT>(BW));
    EXPECT_EQ(animation->Img()->GetHeight(), static_cast<UINT>(BH));
  }
}

// An animation given no steps has one frame, the caps in place, instead of dividing by zero.
TEST(Animation, NoStepsGivesTheFinalPictureAtOnce) {
  for (const TKindCase& kind : Kinds()) {
    auto animation = Make(kind.Create, 0);
    const auto frames = RunToEnd(*animation);
    ASSERT_EQ(frames.size(), 1u) << kind.Name;
    ExpectCapsInPlace(frames.front(), kind.Name);
  }
}

// Worked offsets: 48 * (1 - 0.2^2) = 46.08 becomes 46, and 48 * (1 - 0.6^2) = 30.72 becomes 31.
TEST(Animation, SlideUpRisesAlongTheQuadraticCurveInWholePixels) {
  // 48 * (1 - (p / 100)^2) for p = 0, 20 ... 100, halves to even
  const double offsets[] = {48, 46, 40, 31, 17, 0};
  auto animation = Make(Factory<TAnimationSlideUp>(), 5);
  const auto frames = RunToEnd(*animation);
  ASSERT_EQ(frames.size(), std::size(offsets));
  for (size_t i = 0; i < frames.size(); ++i) {
    ExpectCapsPlaced(frames[i], Offset(offsets[i]), "frame " + std::to_string(i));
    // Whole pixels: the cap's top row is sharp.
    const int top = CapArea.Top + static_cast<int>(offsets[i]);
    // At column 100, the cap's top row is exactly CapColor and the row above it exactly BgColor; a
    // half-pixel offset would blend both.
    EXPECT_EQ(frames[i][top * BW + 100], CapColor) << i;
    EXPECT_EQ(frames[i][(top - 1) * BW + 100], BgColor) << i;
  }
}

TEST(Animation, FadeInRaisesTheCapsAlphaLinearlyInEighths) {
  auto animation = Make(Factory<TAnimationFadeIn>(), 8);
  const auto frames = RunToEnd(*animation);
  ASSERT_EQ(frames.size(), 9u);
  for (int k = 0; k < 9; ++k) {
    const auto& frame = frames[k];
    // Row 30 lies inside the cap and row 67 inside the shadow. Frame k should show the keys at
    // opacity k / 8, within 2 per channel.
    EXPECT_TRUE(SameColor(frame[30 * BW + 100], Over(CapColor, BgColor, k / 8.0), 2))
        << k << " " << Describe(100, 30, frame[30 * BW + 100], Over(CapColor, BgColor, k / 8.0));
    EXPECT_TRUE(SameColor(frame[67 * BW + 100], Over(ShadowColor, BgColor, k / 8.0), 2)) << k;
    // Column 2 is clear in both bitmaps, so it must stay exactly 0 through every frame.
    EXPECT_EQ(frame[30 * BW + 2], 0u) << k;  // the background's clear corner stays clear
  }
}

TEST(Animation, BlinkShowsTheBackgroundForFiveFramesThenTheCaps) {
  auto animation = Make(Factory<TAnimationFast>(), 5);
  const auto frames = RunToEnd(*animation);
  ASSERT_EQ(frames.size(), 6u);
  for (int i = 0; i < 5; ++i)
    ExpectBackgroundOnly(frames[i], "frame " + std::to_string(i + 1));
  ExpectCapsInPlace(frames[5], "frame 6");
}

// The constructor throws EError when either bitmap is null.
TEST(Animation, NeedsBothBitmaps) {
  EXPECT_THROW(TAnimationNone(0, nullptr, MakeBitmap(KeysPixel)), EError);
  EXPECT_THROW(TAnimationNone(0, MakeBitmap(BgPixel), nullptr), EError);
}

// ---- the manager ----

// Reports its own destruction.
template <class T>
class TWatched : public T {
public:
  // The flag is reset on construction and held by reference, so the caller's bool must outlive the
  // animation.
  TWatched(int steps, bool& freed) : T(steps, MakeBitmap(BgPixel), MakeBitmap(KeysPixel)), FFreed(freed) {
    FFreed = false;
  }
  ~TWatched() override { FFreed = true; }

private:
  bool& FFreed;
};

class TFailingAnimation : public TAnimation {
public:
  TFailingAnimation(bool& freed) : TAnimation(5, MakeBitmap(BgPixel), MakeBitmap(KeysPixel)), FFreed(freed) {}
  ~TFailingAnimation() override { FFreed = true; }
  // Step always fails, so no frame is ever made.
  void Step() override { throw EError("no memory for a frame"); }

private:
  bool& FFreed;
};

// With no animation, Tick and pumped messages must not call OnStep.
TEST(AnimationManager, IdleManagerCallsNothing) {
  TAnimationManager manager;
  int steps = 0;
  manager.OnStep = [&](TAnimation&) { ++steps; };
  manager.Tick();
  PumpMessagesFor(50);
  EXPECT_EQ(steps, 0);
}

// Kind 0 (and every unknown kind, which the overlay maps to it): the final picture on the first tick,
// and the animation freed on that same tick, after OnStep.
TEST(AnimationManager, NoneShowsTheCapsAndIsFreedOnTheFirstTick) {
  // The vector records the flag as seen inside OnStep. It must read false there and true after
  // Tick, so the manager frees the animation only after OnStep returns.
  TAnimationManager manager;
  bool freed = false;
  auto animation = std::make_unique<TWatched<TAnimationNone>>(0, freed);
  TAnimation* const expected = animation.get();
  std::vector<bool> freedDuringStep;
  manager.OnStep = [&](TAnimation& sender) {
    EXPECT_EQ(&sender, expected);
    freedDuringStep.push_back(freed);
    ExpectCapsInPlace(Pixels(*sender.Img()), "none");
  };
  manager.Animate(std::move(animation));
  EXPECT_FALSE(freed);
  manager.Tick();
  EXPECT_EQ(freedDuringStep, std::vector<bool>{false});
  EXPECT_TRUE(freed);
  // A second Tick after the animation is freed calls nothing.
  manager.Tick();
  EXPECT_EQ(freedDuringStep.size(), 1u);
}

// Two ticks of the first animation, then Animate must free it immediately, without waiting for a
// tick.
TEST(AnimationManager, AnimateFreesTheRunningAnimationAtOnce) {
  TAnimationManager manager;
  bool firstFreed = false, secondFreed = false;
  std::vector<TAnimation*> senders;
  manager.OnStep = [&](TAnimation& sender) { senders.push_back(&sender); };
  auto first = std::make_unique<TWatched<TAnimationSlideUp>>(5, firstFreed);
  TAnimation* const firstPtr = first.get();
  manager.Animate(std::move(first));
  manager.Tick();
  manager.Tick();

  auto second = std::make_unique<TWatched<TAnimationFast>>(5, secondFreed);
  TAnimation* const secondPtr = second.get();
  manager.Animate(std::move(second));
  EXPECT_TRUE(firstFreed);

  // The new one runs from its first frame: six ticks, freed on the sixth.
  for (int i = 0; i < 6; ++i) {
    EXPECT_FALSE(secondFreed) << i;
    manager.Tick();
  }
  EXPECT_TRUE(secondFreed);
  // The senders show two ticks for the first animation and six for the second (5 steps + 1 frame);
  // the first is never called again after being replaced.
  EXPECT_EQ(senders, (std::vector<TAnimation*>{firstPtr, firstPtr, secondPtr, secondPtr, secondPtr, secondPtr,
                                               secondPtr, secondPtr}));
}

// Animate called inside OnStep swaps in a new animation while the finished one is being handled.
// The manager must free only the finished one and keep the new one for the next tick.
TEST(AnimationManager, AnimateFromOnStepStartsTheNewAnimationCleanly) {
  TAnimationManager manager;
  bool firstFreed = false, secondFreed = false;
  int steps = 0;
  manager.OnStep = [&](TAnimation&) {
    if (++steps == 1)
      manager.Animate(std::make_unique<TWatched<TAnimationNone>>(0, secondFreed));
  };
  manager.Animate(std::make_unique<TWatched<TAnimationNone>>(0, firstFreed));
  manager.Tick();
  EXPECT_TRUE(firstFreed);
  EXPECT_FALSE(secondFreed);  // not taken for the finished first one
  manager.Tick();
  EXPECT_TRUE(secondFreed);
  EXPECT_EQ(steps, 2);
}

// A frame that cannot be made would fail on every tick, a thousand times a second.
TEST(AnimationManager, AnimationThatCannotMakeAFrameIsDropped) {
  TAnimationManager manager;
  bool freed = false;
  int steps = 0;
  manager.OnStep = [&](TAnimation&) { ++steps; };
  manager.Animate(std::make_unique<TFailingAnimation>(freed));
  EXPECT_THROW(manager.Tick(), EError);
  EXPECT_TRUE(freed);
  EXPECT_EQ(steps, 0);
}

// Otherwise a finished animation would be stepped past its end on every later tick.
TEST(AnimationManager, FinishedAnimationIsFreedEvenWhenOnStepFails) {
  // With 1 step there are two frames. On the first tick OnStep throws before the end, so the
  // animation is kept. On the second, the animation is finished, so it is freed even though OnStep
  // throws again.
  TAnimationManager manager;
  bool freed = false;
  manager.OnStep = [&](TAnimation&) { throw std::runtime_error("cannot show the frame"); };
  manager.Animate(std::make_unique<TWatched<TAnimationFast>>(1, freed));
  EXPECT_THROW(manager.Tick(), std::runtime_error);
  EXPECT_FALSE(freed);
  EXPECT_THROW(manager.Tick(), std::runtime_error);
  EXPECT_TRUE(freed);
}

// Animate starts the manager's own timer, and pumping messages drives the ticks until the watched
// flag turns true, with a 5-second limit.
TEST(AnimationManager, TimerRunsAnAnimationThroughAllItsFrames) {
  TAnimationManager manager;
  bool freed = false;
  std::vector<TPixels> frames;
  manager.OnStep = [&](TAnimation& sender) { frames.push_back(Pixels(*sender.Img())); };
  EXPECT_FALSE(manager.TimerRunning()) << "an idle manager keeps no timer running";
  manager.Animate(std::make_unique<TWatched<TAnimationFadeIn>>(8, freed));
  EXPECT_TRUE(manager.TimerRunning());
  ASSERT_TRUE(PumpMessagesUntil([&] { return freed; }, 5000));
  EXPECT_FALSE(manager.TimerRunning()) << "stopped with the last frame";
  ASSERT_EQ(frames.size(), 9u);
  ExpectBackgroundOnly(frames.front(), "first");
  ExpectCapsInPlace(frames.back(), "last");
  // 30 more ms of messages must bring no extra frame, so the timer really stopped.
  PumpMessagesFor(30);
  EXPECT_EQ(frames.size(), 9u);
}

// Destroying the manager while an animation is running must free that animation.
TEST(AnimationManager, DestroyFreesTheRunningAnimation) {
  bool freed = false;
  {
    TAnimationManager manager;
    manager.Animate(std::make_unique<TWatched<TAnimationSlideUp>>(5, freed));
    manager.Tick();
  }
  EXPECT_TRUE(freed);
}

}  // namespace

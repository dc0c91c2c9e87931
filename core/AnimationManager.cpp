/*
 * Builds the frames of a caps animation over a background bitmap and steps them on a timer.
 * ComposeFrame makes each frame: it copies the background back where the caps were last drawn (the
 * whole picture on the first step), lets a subclass's Step draw the caps through one of the
 * DrawKeys helpers, records what changed and counts the step. The helpers draw only the
 * non-transparent part of the caps bitmap, which KeysContent finds once, and each ends in
 * MarkKeysDrawn, whose box the next restore and FChanged depend on. TAnimationManager holds one
 * animation, runs a 1 ms timer only while it holds one, and frees the animation once its Finished
 * returns true.
 */
#include "core/AnimationManager.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "core/AnimateEasing.h"
#include "platform/forms/Timer.h"
#include "platform/gdiplus/BitmapLock.h"
#include "platform/rtl/Errors.h"
#include "platform/rtl/Rounding.h"

namespace {

// Turns any GDI+ status other than Ok into an EError that names the step, so a failed draw stops
// the frame.
void Check(Gdiplus::Status status, const char* what) {
  if (status != Gdiplus::Ok)
    throw EError(std::string("animation frame: ") + what + " failed (GDI+ status " + std::to_string(status) + ")");
}

// GDI+ gives sizes as unsigned values, and all pixel arithmetic here is done in int.
int Width(TGPBitmap& bitmap) { return static_cast<int>(bitmap.GetWidth()); }
int Height(TGPBitmap& bitmap) { return static_cast<int>(bitmap.GetHeight()); }

// The point at (u, v), each 0 to 1, of the parallelogram of upper-left, upper-right and lower-left corners.
Gdiplus::PointF PointOn(const Gdiplus::PointF (&corners)[3], double u, double v) {
  // Example: corners (0,0), (100,0) and (0,50) with u 0.5 and v 1 give (50,50), and a sheared
  // parallelogram shears the point the same way.
  return Gdiplus::PointF(
      static_cast<Gdiplus::REAL>(corners[0].X + u * (corners[1].X - corners[0].X) + v * (corners[2].X - corners[0].X)),
      static_cast<Gdiplus::REAL>(corners[0].Y + u * (corners[1].Y - corners[0].Y) + v * (corners[2].Y - corners[0].Y)));
}

}  // namespace

// ---- TAnimation ----

TAnimation::TAnimation(int steps, std::unique_ptr<TGPBitmap> bg, std::unique_ptr<TGPBitmap> keys)
    : FMaxStep(steps), FBg(std::move(bg)), FKeys(std::move(keys)) {
  // Both bitmaps are dereferenced on every step without further checks, so a missing one is
  // refused here.
  if (!FBg || !FKeys)
    throw EError("an animation needs a background and a caps bitmap");
}

TAnimation::~TAnimation() = default;

// Draws into FFrame when one is set, and it must match the background's size. Otherwise it draws
// into FImg, a 32-bit ARGB bitmap made on first use and kept. Later frames restore only what the
// caps covered, so whichever bitmap is used must keep the previous frame's pixels between steps.
TGPBitmap& TAnimation::Frame() {
  const int width = Width(*FBg);
  const int height = Height(*FBg);
  if (FFrame) {
    if (Width(*FFrame) != width || Height(*FFrame) != height)
      throw EError("animation frame: the frame given is not of the background's size");
    return *FFrame;
  }
  if (!FImg) {
    FImg = std::make_unique<TGPBitmap>(width, height, PixelFormat32bppARGB);
    Check(FImg->GetLastStatus(), "creating the bitmap");
  }
  return *FImg;
}

void TAnimation::ComposeFrame(const std::function<void(Gdiplus::Graphics&)>& drawKeys) {
  TGPBitmap& frame = Frame();
  // The background is the same in every frame: after the first only what the caps covered goes back.
  const RECT restore = FStep == 0 ? RECT{0, 0, Width(*FBg), Height(*FBg)} : FKeysDrawn;
  {
    // A new Graphics is made for each frame, so a transform that a Step sets, as the rotation
    // does, does not carry into the next frame.
    Gdiplus::Graphics graphics(&frame);
    Check(graphics.GetLastStatus(), "opening the bitmap");
    if (!IsRectEmpty(&restore)) {
      // Copied rather than blended: a copy keeps every pixel of the background exact, including its
      // translucent ones, whatever the frame held before.
      graphics.SetCompositingMode(Gdiplus::CompositingModeSourceCopy);
      const Gdiplus::Rect area(restore.left, restore.top, restore.right - restore.left, restore.bottom - restore.top);
      Check(graphics.DrawImage(FBg.get(), area, area.X, area.Y, area.Width, area.Height, Gdiplus::UnitPixel),
            "drawing the background");
      graphics.SetCompositingMode(Gdiplus::CompositingModeSourceOver);
    }
    // Cleared before drawing so that it holds only this frame's caps; each DrawKeys call adds its
    // own box through MarkKeysDrawn.
    FKeysDrawn = {};
    drawKeys(graphics);
  }
  // FChanged becomes this frame's changed area, the restored region plus the new caps, not a
  // running total. If drawKeys throws, the step is neither counted nor recorded.
  UnionRect(&FChanged, &restore, &FKeysDrawn);
  ++FStep;
}

// Returns the bounding box of the caps pixels whose alpha is not zero, computed once and then
// cached. Example: a 100 × 50 bitmap with such pixels from x 10 to 89 and y 5 to 44 gives, after
// the margin, Rect(6, 1, 88, 48).
const Gdiplus::Rect& TAnimation::KeysContent() {
  if (FContentKnown)
    return FContent;
  const int width = Width(*FKeys);
  const int height = Height(*FKeys);
  int left = width, top = height, right = -1, bottom = -1;
  if (const TBitmapLock lock = LockWholeBitmap(*FKeys, Gdiplus::ImageLockModeRead, PixelFormat32bppARGB)) {
    for (int y = 0; y < height; ++y) {
      const uint32_t* row = LockedRow<uint32_t>(lock, y);
      for (int x = 0; x < width; ++x)
        if (row[x] >> 24) {
          left = std::min(left, x);
          right = std::max(right, x);
          top = std::min(top, y);
          bottom = std::max(bottom, y);
        }
    }
  } else {
    // If the bitmap cannot be locked, the whole bitmap counts as content.
    left = top = 0;
    right = width - 1;
    bottom = height - 1;
  }
  FContentKnown = true;
  // right stays -1 only when no pixel had any alpha, and the empty rect then makes every DrawKeys
  // helper draw nothing.
  if (right < 0) {
    FContent = {};  // nothing to draw
    return FContent;
  }
  // Filtering reads a few pixels around what it draws: the margin keeps those transparent ones in.
  constexpr int margin = 4;
  left = std::max(0, left - margin);
  top = std::max(0, top - margin);
  right = std::min(width - 1, right + margin);
  bottom = std::min(height - 1, bottom + margin);
  FContent = Gdiplus::Rect(left, top, right - left + 1, bottom - top + 1);
  return FContent;
}

// Maps the content rect onto the given parallelogram and then through the graphics' current
// transform. It takes the bounding box, pads it by two pixels, clips it to the frame and adds it
// to FKeysDrawn. x / Width(*FKeys) turns a caps pixel into PointOn's fraction. Reading the world
// transform lets a rotated frame restore exactly the rotated area.
void TAnimation::MarkKeysDrawn(Gdiplus::Graphics& graphics, const Gdiplus::PointF (&corners)[3]) {
  const Gdiplus::Rect& content = KeysContent();
  const auto map = [&](double x, double y) { return PointOn(corners, x / Width(*FKeys), y / Height(*FKeys)); };
  const double x0 = content.X, y0 = content.Y, x1 = content.GetRight(), y1 = content.GetBottom();
  Gdiplus::PointF points[4] = {map(x0, y0), map(x1, y0), map(x0, y1), map(x1, y1)};
  Gdiplus::Matrix transform;
  graphics.GetTransform(&transform);
  transform.TransformPoints(points, 4);
  double left = points[0].X, right = points[0].X, top = points[0].Y, bottom = points[0].Y;
  for (const auto& point : points) {
    left = std::min(left, static_cast<double>(point.X));
    right = std::max(right, static_cast<double>(point.X));
    top = std::min(top, static_cast<double>(point.Y));
    bottom = std::max(bottom, static_cast<double>(point.Y));
  }
  // Anti-aliased edges reach a pixel beyond the exact outline.
  RECT drawn{static_cast<LONG>(std::floor(left)) - 2, static_cast<LONG>(std::floor(top)) - 2,
             static_cast<LONG>(std::ceil(right)) + 2, static_cast<LONG>(std::ceil(bottom)) + 2};
  const RECT frame{0, 0, Width(*FBg), Height(*FBg)};
  IntersectRect(&drawn, &drawn, &frame);
  UnionRect(&FKeysDrawn, &FKeysDrawn, &drawn);
}

// Example: with 10 steps, step 0 gives 0 and step 10 gives 100. Step draws before ComposeFrame
// counts the step, so the first frame is drawn at 0 %.
double TAnimation::Percent() const {
  // With no steps the one frame is the last.
  return FMaxStep > 0 ? FStep * 100 / static_cast<double>(FMaxStep) : 100;
}

// Eases from x at the start down to 0 at the end, slowly at first. Example: x 60 at 50 % gives 45.
double TAnimation::EaseToZero(double x) const { return EaseBetween(x, 0, Percent(), ekQuadIn); }

// Draws the content rect at one-to-one scale with the bitmap's top-left corner at (x, y). The
// whole bitmap's placement is passed on, and MarkKeysDrawn trims it to the content.
void TAnimation::DrawKeysAt(Gdiplus::Graphics& graphics, int x, int y) {
  const Gdiplus::Rect& content = KeysContent();
  if (content.IsEmptyArea())
    return;
  // Given a size, so the bitmap's resolution cannot scale it.
  Check(graphics.DrawImage(FKeys.get(), Gdiplus::Rect(x + content.X, y + content.Y, content.Width, content.Height),
                           content.X, content.Y, content.Width, content.Height, Gdiplus::UnitPixel),
        "drawing the caps");
  const auto fx = static_cast<Gdiplus::REAL>(x), fy = static_cast<Gdiplus::REAL>(y);
  MarkKeysDrawn(graphics, {{fx, fy},
                           {fx + static_cast<Gdiplus::REAL>(Width(*FKeys)), fy},
                           {fx, fy + static_cast<Gdiplus::REAL>(Height(*FKeys))}});
}

// rect stands for the whole caps bitmap, so the content rect is scaled by the same factors.
// Example: a 200-pixel-wide bitmap in a 100-wide rect gives a scale of 0.5, and content at x 20
// lands at rect.X + 10.
void TAnimation::DrawKeysInto(Gdiplus::Graphics& graphics, const Gdiplus::RectF& rect) {
  const Gdiplus::Rect& content = KeysContent();
  if (content.IsEmptyArea())
    return;
  const double scaleX = rect.Width / Width(*FKeys);
  const double scaleY = rect.Height / Height(*FKeys);
  const Gdiplus::RectF target(
      static_cast<Gdiplus::REAL>(rect.X + content.X * scaleX), static_cast<Gdiplus::REAL>(rect.Y + content.Y * scaleY),
      static_cast<Gdiplus::REAL>(content.Width * scaleX), static_cast<Gdiplus::REAL>(content.Height * scaleY));
  Check(graphics.DrawImage(FKeys.get(), target, static_cast<Gdiplus::REAL>(content.X),
                           static_cast<Gdiplus::REAL>(content.Y), static_cast<Gdiplus::REAL>(content.Width),
                           static_cast<Gdiplus::REAL>(content.Height), Gdiplus::UnitPixel),
        "drawing the caps");
  MarkKeysDrawn(graphics, {{rect.X, rect.Y}, {rect.GetRight(), rect.Y}, {rect.X, rect.GetBottom()}});
}

// Maps three corners of the content rect onto the parallelogram, so the three-point DrawImage
// shears and scales only the visible part, as it would the whole bitmap.
void TAnimation::DrawKeysOnto(Gdiplus::Graphics& graphics, const Gdiplus::PointF (&corners)[3]) {
  const Gdiplus::Rect& content = KeysContent();
  if (content.IsEmptyArea())
    return;
  const double u0 = static_cast<double>(content.X) / Width(*FKeys);
  const double u1 = static_cast<double>(content.GetRight()) / Width(*FKeys);
  const double v0 = static_cast<double>(content.Y) / Height(*FKeys);
  const double v1 = static_cast<double>(content.GetBottom()) / Height(*FKeys);
  const Gdiplus::PointF target[3] = {PointOn(corners, u0, v0), PointOn(corners, u1, v0), PointOn(corners, u0, v1)};
  Check(graphics.DrawImage(FKeys.get(), target, 3, static_cast<Gdiplus::REAL>(content.X),
                           static_cast<Gdiplus::REAL>(content.Y), static_cast<Gdiplus::REAL>(content.Width),
                           static_cast<Gdiplus::REAL>(content.Height), Gdiplus::UnitPixel),
        "drawing the caps");
  MarkKeysDrawn(graphics, corners);
}

// Draws the content at its own place, with only the graphics' transform to position it, and
// applies the attributes, which the fade uses for its colour matrix.
void TAnimation::DrawKeysWith(Gdiplus::Graphics& graphics, Gdiplus::ImageAttributes& attributes) {
  const Gdiplus::Rect& content = KeysContent();
  if (content.IsEmptyArea())
    return;
  Check(graphics.DrawImage(FKeys.get(), content, content.X, content.Y, content.Width, content.Height,
                           Gdiplus::UnitPixel, &attributes),
        "drawing the caps");
  const auto width = static_cast<Gdiplus::REAL>(Width(*FKeys)), height = static_cast<Gdiplus::REAL>(Height(*FKeys));
  MarkKeysDrawn(graphics, {{0, 0}, {width, 0}, {0, height}});
}

// ---- the animations ----

void TAnimationNone::Step() {
  // No motion: the caps sit at the origin in every frame.
  ComposeFrame([this](Gdiplus::Graphics& graphics) { DrawKeysAt(graphics, 0, 0); });
}

void TAnimationFast::Step() {
  ComposeFrame([this](Gdiplus::Graphics& graphics) {
    // Below the bitmap, out of sight, until the last frame.
    const double percent = FStep == FMaxStep ? 100 : 0;
    // EaseBetween gives the background's height at 0 % and 0 at 100 %.
    DrawKeysAt(graphics, 0, static_cast<int>(Round(EaseBetween(Height(*FBg), 0, percent, ekQuadIn))));
  });
}

void TAnimationSlideUp::Step() {
  ComposeFrame([this](Gdiplus::Graphics& graphics) {
    // Starts two thirds of the background's height below and eases up to 0; SlideDown starts as
    // far above.
    DrawKeysAt(graphics, 0, static_cast<int>(Round(EaseToZero(Height(*FBg) / 3.0 * 2))));
  });
}

void TAnimationSlideDown::Step() {
  ComposeFrame([this](Gdiplus::Graphics& graphics) {
    DrawKeysAt(graphics, 0, static_cast<int>(Round(EaseToZero(-Height(*FBg) / 3.0 * 2))));
  });
}

void TAnimationFadeIn::Step() {
  ComposeFrame([this](Gdiplus::Graphics& graphics) {
    // An identity matrix whose alpha factor m[3][3] scales every pixel's alpha, from 0 on the
    // first frame to 1 on the last.
    Gdiplus::ColorMatrix matrix{};
    for (int i = 0; i < 5; ++i) matrix.m[i][i] = 1;
    // Linear, not eased.
    matrix.m[3][3] = static_cast<Gdiplus::REAL>(Percent() / 100);
    Gdiplus::ImageAttributes attributes;
    Check(attributes.SetColorMatrix(&matrix, Gdiplus::ColorMatrixFlagsDefault, Gdiplus::ColorAdjustTypeBitmap),
          "setting the colour matrix");
    DrawKeysWith(graphics, attributes);
  });
}

void TAnimationZoomIn::Step() {
  ComposeFrame([this](Gdiplus::Graphics& graphics) {
    // a shrinks from a third of the background's height to 0 and insets the caps by a on every
    // side. Example: height 90 and caps of 300 × 90 start in Rect(30, 30, 240, 30).
    const auto a = static_cast<Gdiplus::REAL>(EaseToZero(Height(*FBg) / 3.0));
    DrawKeysInto(graphics, Gdiplus::RectF(a, a, Width(*FKeys) - 2 * a, Height(*FKeys) - 2 * a));
  });
}

void TAnimationRotate::Step() {
  ComposeFrame([this](Gdiplus::Graphics& graphics) {
    // About the bottom-right corner; each transform is prepended, so the last one given acts first.
    const auto right = static_cast<Gdiplus::REAL>(Width(*FKeys));
    const auto bottom = static_cast<Gdiplus::REAL>(Height(*FKeys));
    Check(graphics.TranslateTransform(right, bottom), "moving");
    // The angle eases from 25 degrees to 0, and MarkKeysDrawn reads this transform to bound the
    // tilted caps.
    Check(graphics.RotateTransform(static_cast<Gdiplus::REAL>(EaseToZero(25))), "rotating");
    Check(graphics.TranslateTransform(-right, -bottom), "moving");
    DrawKeysAt(graphics, 0, 0);
  });
}

void TAnimationSlide::Step() {
  ComposeFrame([this](Gdiplus::Graphics& graphics) {
    // a eases from a quarter of the background's height to 0. The upper edge starts lowered and
    // shortened, and at the end the corners are (0,0), (width,0) and (0,height).
    const auto a = static_cast<Gdiplus::REAL>(EaseToZero(Height(*FBg) / 4.0));
    const Gdiplus::PointF corners[3] = {
        {a, a},                                                // upper left
        {static_cast<Gdiplus::REAL>(Width(*FBg)) - 2 * a, a},  // upper right
        {0, static_cast<Gdiplus::REAL>(Height(*FBg))},         // lower left
    };
    DrawKeysOnto(graphics, corners);
  });
}

void TAnimationType::Step() {
  ComposeFrame([this](Gdiplus::Graphics& graphics) {
    // Inset by a on the left and right and moved down by 2a, so the bottom edge stays at the
    // bitmap's height; a eases from an eighth of the height to 0.
    const auto a = static_cast<Gdiplus::REAL>(EaseToZero(Height(*FBg) / 8.0));
    DrawKeysInto(graphics, Gdiplus::RectF(a, 2 * a, Width(*FKeys) - 2 * a, Height(*FKeys) - 2 * a));
  });
}

// ---- TAnimationManager ----

TAnimationManager::TAnimationManager() : FTimer(std::make_unique<TTimer>()) {
  // Each tick goes through Tick, which steps the animation and then turns the timer on or off.
  FTimer->OnTimer = [this] { Tick(); };
  FTimer->SetInterval(1);
  // The 1 ms timer runs only while an animation is held: an idle overlay wakes nobody.
  FTimer->SetEnabled(false);
}

// The timer is stopped and freed before the animation it steps.
TAnimationManager::~TAnimationManager() {
  FTimer->SetEnabled(false);
  FTimer.reset();
  FAnimation.reset();
}

// Replaces any running animation, which the unique_ptr frees, and starts the timer.
void TAnimationManager::Animate(std::unique_ptr<TAnimation> animation) {
  FAnimation = std::move(animation);
  UpdateTimer();
}

void TAnimationManager::UpdateTimer() { FTimer->SetEnabled(FAnimation != nullptr); }

bool TAnimationManager::TimerRunning() const { return FTimer->Enabled(); }

// The timer is set from FAnimation whether or not the step throws, so a dropped animation also
// stops the ticks.
void TAnimationManager::Tick() {
  try {
    StepAnimation();
  } catch (...) {
    UpdateTimer();
    throw;
  }
  UpdateTimer();
}

void TAnimationManager::StepAnimation() {
  if (!FAnimation)
    return;
  // Kept as a separate pointer because OnStep may call Animate, which frees this animation and
  // replaces FAnimation.
  TAnimation* const running = FAnimation.get();
  try {
    running->Step();
  } catch (...) {
    // A frame that cannot be made now fails again on every tick; the animation is dropped.
    FAnimation.reset();
    throw;
  }
  // Even when OnStep throws, a finished animation is still freed, so the timer stops.
  try {
    if (OnStep)
      OnStep(*running);
  } catch (...) {
    FreeIfFinished(running);
    throw;
  }
  FreeIfFinished(running);
}

// The pointer is compared before Finished is called, so an animation that Animate has freed is
// never read.
void TAnimationManager::FreeIfFinished(const TAnimation* stepped) {
  // OnStep may have started another animation, which freed this one already.
  if (FAnimation.get() == stepped && stepped->Finished())
    FAnimation.reset();
}

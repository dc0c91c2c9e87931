#include "core/AnimationManager.h"

#include <string>

#include "core/AnimateEasing.h"
#include "platform/forms/Timer.h"
#include "platform/rtl/Errors.h"
#include "platform/rtl/Rounding.h"

namespace {

void Check(Gdiplus::Status status, const char* what) {
  if (status != Gdiplus::Ok)
    throw EError(std::string("animation frame: ") + what + " failed (GDI+ status " + std::to_string(status) + ")");
}

int Width(TGPBitmap& bitmap) { return static_cast<int>(bitmap.GetWidth()); }
int Height(TGPBitmap& bitmap) { return static_cast<int>(bitmap.GetHeight()); }

}  // namespace

// ---- TAnimation ----

TAnimation::TAnimation(int steps, std::unique_ptr<TGPBitmap> bg, std::unique_ptr<TGPBitmap> keys)
    : FMaxStep(steps), FBg(std::move(bg)), FKeys(std::move(keys)) {
  if (!FBg || !FKeys)
    throw EError("an animation needs a background and a caps bitmap");
}

TAnimation::~TAnimation() = default;

void TAnimation::ComposeFrame(const std::function<void(Gdiplus::Graphics&)>& drawKeys) {
  FImg.reset();
  const int width = Width(*FBg);
  const int height = Height(*FBg);
  auto frame = std::make_unique<TGPBitmap>(width, height, PixelFormat32bppARGB);
  Check(frame->GetLastStatus(), "creating the bitmap");
  {
    Gdiplus::Graphics graphics(frame.get());
    Check(graphics.GetLastStatus(), "opening the bitmap");
    // Copied rather than blended: the new frame is all transparent, and a copy keeps every pixel of
    // the background exact, including its translucent ones.
    graphics.SetCompositingMode(Gdiplus::CompositingModeSourceCopy);
    Check(graphics.DrawImage(FBg.get(), Gdiplus::Rect(0, 0, width, height)), "drawing the background");
    graphics.SetCompositingMode(Gdiplus::CompositingModeSourceOver);
    drawKeys(graphics);
  }
  FImg = std::move(frame);
  ++FStep;
}

double TAnimation::Percent() const {
  // With no steps the one frame is the last.
  return FMaxStep > 0 ? FStep * 100 / static_cast<double>(FMaxStep) : 100;
}

double TAnimation::EaseToZero(double x) const { return EaseBetween(x, 0, Percent(), ekQuadIn); }

void TAnimation::DrawKeysAt(Gdiplus::Graphics& graphics, int x, int y) const {
  // Given a size, so the bitmap's resolution cannot scale it.
  Check(graphics.DrawImage(FKeys.get(), Gdiplus::Rect(x, y, Width(*FKeys), Height(*FKeys))), "drawing the caps");
}

void TAnimation::DrawKeysInto(Gdiplus::Graphics& graphics, const Gdiplus::RectF& rect) const {
  Check(graphics.DrawImage(FKeys.get(), rect), "drawing the caps");
}

// ---- the animations ----

void TAnimationNone::Step() {
  ComposeFrame([this](Gdiplus::Graphics& graphics) { DrawKeysAt(graphics, 0, 0); });
}

void TAnimationFast::Step() {
  ComposeFrame([this](Gdiplus::Graphics& graphics) {
    // Below the bitmap, out of sight, until the last frame.
    const double percent = FStep == FMaxStep ? 100 : 0;
    DrawKeysAt(graphics, 0, static_cast<int>(Round(EaseBetween(Height(*FBg), 0, percent, ekQuadIn))));
  });
}

void TAnimationSlideUp::Step() {
  ComposeFrame([this](Gdiplus::Graphics& graphics) {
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
    Gdiplus::ColorMatrix matrix{};
    for (int i = 0; i < 5; ++i)
      matrix.m[i][i] = 1;
    // Linear, not eased.
    matrix.m[3][3] = static_cast<Gdiplus::REAL>(Percent() / 100);
    Gdiplus::ImageAttributes attributes;
    Check(attributes.SetColorMatrix(&matrix, Gdiplus::ColorMatrixFlagsDefault, Gdiplus::ColorAdjustTypeBitmap),
          "setting the colour matrix");
    const int width = Width(*FKeys);
    const int height = Height(*FKeys);
    Check(graphics.DrawImage(FKeys.get(), Gdiplus::Rect(0, 0, width, height), 0, 0, width, height,
                             Gdiplus::UnitPixel, &attributes),
          "drawing the caps");
  });
}

void TAnimationZoomIn::Step() {
  ComposeFrame([this](Gdiplus::Graphics& graphics) {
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
    Check(graphics.RotateTransform(static_cast<Gdiplus::REAL>(EaseToZero(25))), "rotating");
    Check(graphics.TranslateTransform(-right, -bottom), "moving");
    DrawKeysAt(graphics, 0, 0);
  });
}

void TAnimationSlide::Step() {
  ComposeFrame([this](Gdiplus::Graphics& graphics) {
    const auto a = static_cast<Gdiplus::REAL>(EaseToZero(Height(*FBg) / 4.0));
    const Gdiplus::PointF corners[3] = {
        {a, a},                                                // upper left
        {static_cast<Gdiplus::REAL>(Width(*FBg)) - 2 * a, a},  // upper right
        {0, static_cast<Gdiplus::REAL>(Height(*FBg))},         // lower left
    };
    Check(graphics.DrawImage(FKeys.get(), corners, 3), "drawing the caps");
  });
}

void TAnimationType::Step() {
  ComposeFrame([this](Gdiplus::Graphics& graphics) {
    const auto a = static_cast<Gdiplus::REAL>(EaseToZero(Height(*FBg) / 8.0));
    DrawKeysInto(graphics, Gdiplus::RectF(a, 2 * a, Width(*FKeys) - 2 * a, Height(*FKeys) - 2 * a));
  });
}

// ---- TAnimationManager ----

TAnimationManager::TAnimationManager() : FTimer(std::make_unique<TTimer>()) {
  FTimer->OnTimer = [this] { Tick(); };
  FTimer->SetInterval(1);
  // The 1 ms timer runs only while an animation is held: an idle overlay wakes nobody.
  FTimer->SetEnabled(false);
}

TAnimationManager::~TAnimationManager() {
  FTimer->SetEnabled(false);
  FTimer.reset();
  FAnimation.reset();
}

void TAnimationManager::Animate(std::unique_ptr<TAnimation> animation) {
  FAnimation = std::move(animation);
  UpdateTimer();
}

void TAnimationManager::UpdateTimer() { FTimer->SetEnabled(FAnimation != nullptr); }

bool TAnimationManager::TimerRunning() const { return FTimer->Enabled(); }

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
  TAnimation* const running = FAnimation.get();
  try {
    running->Step();
  } catch (...) {
    // A frame that cannot be made now fails again on every tick; the animation is dropped.
    FAnimation.reset();
    throw;
  }
  try {
    if (OnStep)
      OnStep(*running);
  } catch (...) {
    FreeIfFinished(running);
    throw;
  }
  FreeIfFinished(running);
}

void TAnimationManager::FreeIfFinished(const TAnimation* stepped) {
  // OnStep may have started another animation, which freed this one already.
  if (FAnimation.get() == stepped && stepped->Finished())
    FAnimation.reset();
}

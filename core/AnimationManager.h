#pragma once
#include <functional>
#include <memory>

#include "platform/gdiplus/GdiPlus.h"

class TTimer;

using TGPBitmap = Gdiplus::Bitmap;

// Brings new key caps in over the key bar: composes frame after frame of the caps over the background
// into one bitmap of the background's size, its own or one it is given. An animation of n steps yields
// n + 1 frames; the last (percent 100) shows the caps exactly in place.
//
// Only what changes is drawn: the first frame copies the whole background, each later one puts the
// background back where the caps were drawn last and draws the caps, whose transparent surroundings
// (most of a bar) are left out. ChangedRect tells which part of the frame a step changed.
class TAnimation {
public:
  // Takes both bitmaps; they must not be null.
  TAnimation(int steps, std::unique_ptr<TGPBitmap> bg, std::unique_ptr<TGPBitmap> keys);
  virtual ~TAnimation();
  TAnimation(const TAnimation&) = delete;
  TAnimation& operator=(const TAnimation&) = delete;

  // Composes the frames into frame (the background's size, not owned, kept alive while this animation
  // steps) instead of a bitmap of its own; given before the first Step.
  void SetFrame(TGPBitmap* frame) { FFrame = frame; }

  // Composes the next frame into Img.
  virtual void Step() = 0;
  bool Finished() const { return FMaxStep < FStep; }
  // The current frame, null before the first Step; the bitmap given to SetFrame, or one owned by the
  // animation, drawn over by the next Step.
  TGPBitmap* Img() const { return FFrame && FStep > 0 ? FFrame : FImg.get(); }
  // The part of the frame that the last Step changed (all of it at the first); empty before.
  RECT ChangedRect() const { return FChanged; }

protected:
  // Puts the background back where needed, lets drawKeys draw the caps on it, and counts the step.
  void ComposeFrame(const std::function<void(Gdiplus::Graphics&)>& drawKeys);
  // How far this frame is, 0 to 100.
  double Percent() const;
  // From x at percent 0 to 0 at percent 100, slowly first.
  double EaseToZero(double x) const;
  // The caps picture, whole, at (x, y) unscaled / stretched into rect / onto the parallelogram of its
  // upper-left, upper-right and lower-left corners; drawn through the graphics' transform.
  void DrawKeysAt(Gdiplus::Graphics& graphics, int x, int y);
  void DrawKeysInto(Gdiplus::Graphics& graphics, const Gdiplus::RectF& rect);
  void DrawKeysOnto(Gdiplus::Graphics& graphics, const Gdiplus::PointF (&corners)[3]);
  // The caps picture in place, through the given attributes.
  void DrawKeysWith(Gdiplus::Graphics& graphics, Gdiplus::ImageAttributes& attributes);

  std::unique_ptr<TGPBitmap> FImg;
  int FStep = 0;
  int FMaxStep;
  std::unique_ptr<TGPBitmap> FBg;
  std::unique_ptr<TGPBitmap> FKeys;

private:
  TGPBitmap& Frame();
  // Where in FKeys anything is drawn, with a margin that keeps its filtered edges.
  const Gdiplus::Rect& KeysContent();
  // Records the frame area that the content mapped onto the parallelogram covers.
  void MarkKeysDrawn(Gdiplus::Graphics& graphics, const Gdiplus::PointF (&corners)[3]);

  TGPBitmap* FFrame = nullptr;  // not owned
  bool FContentKnown = false;
  Gdiplus::Rect FContent;
  RECT FKeysDrawn{};  // the frame area the caps of the last frame cover
  RECT FChanged{};
};

// The caps in place at once.
class TAnimationNone : public TAnimation {
public:
  using TAnimation::TAnimation;
  void Step() override;
};

// "Blink": the background alone until the last frame, which shows the caps.
class TAnimationFast : public TAnimation {
public:
  using TAnimation::TAnimation;
  void Step() override;
};

// Rising from two thirds of the height.
class TAnimationSlideUp : public TAnimation {
public:
  using TAnimation::TAnimation;
  void Step() override;
};

// Falling from two thirds of the height above.
class TAnimationSlideDown : public TAnimation {
public:
  using TAnimation::TAnimation;
  void Step() override;
};

// Alpha rising linearly from 0 to 1.
class TAnimationFadeIn : public TAnimation {
public:
  using TAnimation::TAnimation;
  void Step() override;
};

// Growing from the centre.
class TAnimationZoomIn : public TAnimation {
public:
  using TAnimation::TAnimation;
  void Step() override;
};

// Turning back from 25 degrees about the bottom-right corner.
class TAnimationRotate : public TAnimation {
public:
  using TAnimation::TAnimation;
  void Step() override;
};

// A slanted, narrowed copy that straightens out.
class TAnimationSlide : public TAnimation {
public:
  using TAnimation::TAnimation;
  void Step() override;
};

// Slightly smaller and resting on the bottom edge, rising to full size.
class TAnimationType : public TAnimation {
public:
  using TAnimation::TAnimation;
  void Step() override;
};

// Runs one animation at a time on a 1 ms timer that ticks for the manager's whole life; every tick
// composes one frame and hands it to OnStep. Lives on the GUI thread.
class TAnimationManager {
public:
  TAnimationManager();
  ~TAnimationManager();
  TAnimationManager(const TAnimationManager&) = delete;
  TAnimationManager& operator=(const TAnimationManager&) = delete;

  // Frees the running animation at once and runs this one from its first frame on the next tick.
  void Animate(std::unique_ptr<TAnimation> animation);
  // The timer's handler: the next frame, OnStep, and the animation freed once finished.
  void Tick();

  // Called after every frame with the animation; read its Img here, it is gone after the next tick.
  std::function<void(TAnimation& sender)> OnStep;

  // Whether the timer runs: only while an animation is held.
  bool TimerRunning() const;

private:
  void StepAnimation();
  void FreeIfFinished(const TAnimation* stepped);
  void UpdateTimer();

  std::unique_ptr<TTimer> FTimer;
  std::unique_ptr<TAnimation> FAnimation;
};

#pragma once
#include <cstdint>
#include <memory>

#include "core/MarkFade.h"
#include "platform/forms/Form.h"
#include "platform/forms/Timer.h"
#include "platform/gdiplus/GdiPlus.h"
#include "platform/win/LayeredPicture.h"

// One click mark: a click-through, layered, topmost disc that fades out in about a second and then
// closes and frees itself. Create it with TForm::Create, set its bounds and call Execute. Its owner frees
// a mark still fading when it goes itself, so that no mark outlives the program's GDI+.
class TfrmMark : public TForm {
public:
  explicit TfrmMark(TComponent* owner);

  // Shows the disc in Color (ARGB) and starts the fade.
  void Execute(uint32_t color);
  // The fade tick, called by the timer every 50 ms.
  void Timer1Timer();

  // The constant alpha of the last push, and the disc picture pushed.
  uint8_t PushedAlpha() const { return FPushedAlpha; }
  const Gdiplus::Bitmap* Picture() const { return FPicture.get(); }
  uint32_t ColorARGB() const { return FColorARGB; }
  TTimer& FadeTimer() { return *Timer1; }

protected:
  ~TfrmMark() override;
  void CreateParams(TCreateParams& params) override;

private:
  void DrawMark();
  void PutOnTop();

  std::unique_ptr<TTimer> Timer1;
  TMarkFade FAlpha;
  uint32_t FColorARGB = 0;
  // The disc never changes while it fades, only the constant alpha does: drawn once, pushed per tick.
  std::unique_ptr<Gdiplus::Bitmap> FPicture;
  TLayeredSurface FSurface;
  uint8_t FPushedAlpha = 0;
};

/*
 * Paints the rounded card through the shared painter and answers the colour its children see
 * behind them. That colour is the card's light or dark fill blended over the background behind the
 * card, or that background alone when the card has no fill or no painter is set.
 */
#include "toolkit/ZelBorder.h"

#include "platform/forms/CanvasGraphics.h"

#include "toolkit/Win11Painter.h"
#include "toolkit/ZelColorUtils.h"

TZelBorder::TZelBorder(TComponent* owner) : TZelControl(owner) { SetBounds(Left(), Top(), 200, 200); }

uint32_t TZelBorder::GetBackgroundColor() const {
  const uint32_t behind = TZelControl::GetBackgroundColor();
  if (FLook.NoFill || !Painter)
    return behind;
  return BlendARGB(behind, Painter->DarkMode() ? FLook.DarkColor : FLook.LightColor);
}

void TZelBorder::Paint() {
  TZelControl::Paint();
  if (!Painter)
    return;
  TCanvasGraphics canvasGraphics(Canvas());
  Gdiplus::Graphics& graphics = canvasGraphics.Get();
  graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
  graphics.SetTextRenderingHint(Gdiplus::TextRenderingHintAntiAliasGridFit);
  // A copy, so the corner box set for this paint never changes the stored look.
  TZelBorderLook look = FLook;
  look.CornerBox = FCornerSize * 2;  // a box twice the radius
  Painter->DrawBorder(Dpi(), graphics,
                      Gdiplus::RectF(0, 0, static_cast<Gdiplus::REAL>(Width()), static_cast<Gdiplus::REAL>(Height())),
                      look, LookState());
}

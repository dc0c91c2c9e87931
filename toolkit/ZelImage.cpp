/*
 * Wraps a glyph as a control. Each setter changes the glyph only when the value differs, then
 * repaints. Paint draws the glyph over the whole client area in a colour chosen by the theme.
 */
#include "toolkit/ZelImage.h"

#include "platform/forms/CanvasGraphics.h"
#include "toolkit/Win11Painter.h"

TZelImage::TZelImage(TComponent* owner) : TZelGraphicControl(owner) { SetBounds(0, 0, 300, 300); }

void TZelImage::SetImageType(TZelImageType Value) {
  if (FImage.ImageType() == Value)
    return;
  FImage.SetImageType(Value);
  Invalidate();
}

void TZelImage::SetImageSource(const std::wstring& Value) {
  if (FImage.ImageSource() == Value)
    return;
  FImage.SetImageSource(Value);
  Invalidate();
}

void TZelImage::SetImageOptions(const std::wstring& Value) {
  if (FImage.ImageOptions() == Value)
    return;
  FImage.SetImageOptions(Value);
  Invalidate();
}

void TZelImage::SetCornerRadius(int Value) { SetAndInvalidate(FCornerRadius, Value); }

void TZelImage::Paint() {
  TCanvasGraphics graphics(Canvas());
  // Opaque white in the dark theme and opaque black otherwise. The glyph uses this colour for
  // icons.
  const uint32_t iconColor = Painter->DarkMode() ? 0xFFFFFFFF : 0xFF000000;
  FImage.Draw(*graphics, RECT{0, 0, Width(), Height()}, iconColor, Dpi());
}

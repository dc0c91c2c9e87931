#include "toolkit/ZelAppBarColorButton.h"

#include "toolkit/Win11Painter.h"

TZelAppBarColorButton::TZelAppBarColorButton(TComponent* owner) : TZelAppBarButton(owner) {}

void TZelAppBarColorButton::SetColorARGB(uint32_t Value) {
  if (Value == FColorARGB)
    return;
  FColorARGB = Value;
  Invalidate();
}

void TZelAppBarColorButton::SetColor2ARGB(uint32_t Value) {
  if (Value == FColor2ARGB)
    return;
  FColor2ARGB = Value;
  Invalidate();
}

void TZelAppBarColorButton::Paint() {
  // The background, then the swatch face with everything on it, once: the plain app-bar face under it
  // would show its overlay, glyph, caption and focus outline twice.
  TZelControl::Paint();
  if (!Painter)
    return;
  Painter->DrawAppBarColoreButton(Dpi(), Canvas(), {0, 0, Width(), Height()}, *FImage, ShownCaption(), FColorARGB,
                                  FColor2ARGB, LookState());
}

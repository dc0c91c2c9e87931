#include "toolkit/ZelAppBarColorButton.h"

#include "toolkit/Win11Painter.h"

TZelAppBarColorButton::TZelAppBarColorButton(TComponent* owner) : TZelAppBarButton(owner) {}

void TZelAppBarColorButton::Paint() {
  // The background, then the swatch face with everything on it, once: the plain app-bar face under it
  // would show its overlay, glyph, caption and focus outline twice.
  TZelControl::Paint();
  if (!Painter)
    return;
  Painter->DrawAppBarColoreButton(Dpi(), Canvas(), {0, 0, Width(), Height()}, FImage, ShownCaption(), FColorARGB,
                                  FColor2ARGB, LookState());
}

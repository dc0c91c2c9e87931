/*
 * Keeps a control's picture description and the drawer made from it. A change of type or source
 * rebuilds the drawer through the factory, a change of options goes to the current drawer, and
 * drawing is passed on to that drawer.
 */
#include "toolkit/ZelGlyph.h"

#include "platform/rtl/Errors.h"
#include "toolkit/ZelImageDrawerFactory.h"

void TZelGlyph::SetImageType(TZelImageType Value) {
  if (FImageType == Value)
    return;
  FImageType = Value;
  RebuildDrawer();
}

void TZelGlyph::SetImageSource(const std::wstring& Value) {
  if (FImageSource == Value)
    return;
  FImageSource = Value;
  RebuildDrawer();
}

void TZelGlyph::SetImageOptions(const std::wstring& Value) {
  if (FImageOptions == Value)
    return;
  FImageOptions = Value;
  if (FImageDrawer)
    FImageDrawer->SetOptions(FImageOptions);
}

void TZelGlyph::Draw(Gdiplus::Graphics& Gr, const RECT& Rect, uint32_t Color, int Dpi) const {
  if (FImageDrawer)
    FImageDrawer->Draw(Gr, Rect, Color, Dpi);
}

void TZelGlyph::RebuildDrawer() {
  // The old drawer goes first, so a creation that throws leaves no drawer rather than one for the
  // previous source.
  FImageDrawer.reset();
  try {
    FImageDrawer = CreateImageDrawer(FImageType, FImageSource, FImageOptions);
  } catch (const EError&) {
    // A picture that cannot be made is shown as no picture (IsValid tells).
  }
}

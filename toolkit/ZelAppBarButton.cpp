#include "toolkit/ZelAppBarButton.h"

#include "platform/rtl/Rounding.h"
#include "toolkit/Win11Painter.h"

TZelAppBarButton::TZelAppBarButton(TComponent* owner) : TZelKeyActivatedControl(owner, VK_RETURN, VK_SPACE) {
  // The release is judged by MouseUp (edges included); the platform's own release click would run
  // Click a second time.
  SetControlStyle(ControlStyle() & ~csClickEvents);
  SetBounds(Left(), Top(), 72, 42);
  SetTabStop(true);
  FAutoSize = true;
}

void TZelAppBarButton::SetCaption(const std::wstring& Value) {
  if (Value == FCaption)
    return;
  FCaption = Value;
  CalcSize();
  Invalidate();
}

void TZelAppBarButton::SetImageType(TZelImageType Value) {
  if (Value == FImage.ImageType())
    return;
  FImage.SetImageType(Value);
  CalcSize();
}

void TZelAppBarButton::SetImageSource(const std::wstring& Value) {
  if (Value == FImage.ImageSource())
    return;
  FImage.SetImageSource(Value);
  Invalidate();
}

void TZelAppBarButton::SetImageOptions(const std::wstring& Value) {
  if (Value == FImage.ImageOptions())
    return;
  FImage.SetImageOptions(Value);
  Invalidate();
}

void TZelAppBarButton::SetAutoSize(bool Value) {
  if (Value == FAutoSize)
    return;
  FAutoSize = Value;
  CalcSize();
}

void TZelAppBarButton::SetShowCaption(bool Value) {
  if (Value == FShowCaption)
    return;
  FShowCaption = Value;
  CalcSize();
}

void TZelAppBarButton::SetAction(TAction* Value) {
  if (Value == FAction)
    return;
  FAction = Value;
  if (FAction)
    SetCaption(FAction->Caption());
}

void TZelAppBarButton::CalcSize() {
  // Runs from property writes and DPI changes, also while the button is still being built: without
  // a glyph yet it counts as having none, and without a painter nothing can be measured.
  if (!FAutoSize || !Painter)
    return;
  const int glyphPart = HasGlyph() ? calc(36) : calc(8);
  const int captionPart =
      FShowCaption ? static_cast<int>(Round(Painter->MeasureText(Dpi(), FCaption, 14).Width)) : calc(4);
  SetWidth(calc(3) + glyphPart + captionPart + calc(3));
  Invalidate();
}

void TZelAppBarButton::Click() {
  if (OnClicked)
    OnClicked(this);
  if (FAction)
    FAction->Execute();
}

void TZelAppBarButton::SetParent(TWinControl* parent) {
  TZelControl::SetParent(parent);
  FHovered = false;
}

void TZelAppBarButton::SetDpi(int Value) {
  TZelControl::SetDpi(Value);
  CalcSize();
}

void TZelAppBarButton::Resize() {
  TZelControl::Resize();
  CalcSize();
}

// Enter or Space released after being pressed on the button.
void TZelAppBarButton::KeyActivated() { Click(); }

void TZelAppBarButton::Paint() {
  TZelControl::Paint();
  if (!Painter)
    return;
  Painter->DrawAppBarButton(Dpi(), Canvas(), {0, 0, Width(), Height()}, FImage, ShownCaption(), LookState());
}

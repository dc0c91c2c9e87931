#include "toolkit/ZelTextBlock.h"

#include "toolkit/Win11Painter.h"

namespace {

// The measuring size of a text style in points at 96 DPI; the painter draws with sizes of its own.
int MeasuringPoints(TZelTextStyle style) {
  switch (style) {
    case tsCaption:
      return 9;
    case tsBody:
      return 11;
    case tsSubtitle:
      return 14;
    case tsTitle:
      return 17;
    case tsTitleLarge:
      return 24;
  }
  return 5;
}

}  // namespace

TZelTextBlock::TZelTextBlock(TComponent* owner) : TZelGraphicControl(owner) { SetBounds(0, 0, 167, 38); }

void TZelTextBlock::SetTextStyle(TZelTextStyle Value) {
  if (FTextStyle == Value)
    return;
  FTextStyle = Value;
  Invalidate();
}

void TZelTextBlock::SetCaption(const std::wstring& Value) {
  if (FCaption == Value)
    return;
  FCaption = Value;
  UpdateSize();
}

void TZelTextBlock::SetHorizAlignment(TZelAlignment Value) {
  if (FHorizAlignment == Value)
    return;
  FHorizAlignment = Value;
  Invalidate();
}

void TZelTextBlock::SetVertAlignment(TZelAlignment Value) {
  if (FVertAlignment == Value)
    return;
  FVertAlignment = Value;
  Invalidate();
}

void TZelTextBlock::SetTextMargin(int Value) {
  if (FTextMargin == Value)
    return;
  FTextMargin = Value;
  Invalidate();
}

void TZelTextBlock::SetAutoSize(bool Value) {
  if (FAutoSize == Value)
    return;
  FAutoSize = Value;
  UpdateSize();
}

void TZelTextBlock::SetFontStyle(TFontStyles Value) {
  if (FFontStyle == Value)
    return;
  FFontStyle = Value;
  Invalidate();
}

void TZelTextBlock::SetShowDisabled(bool Value) { FShowDisabled = Value; }

void TZelTextBlock::SetOpacity(uint8_t Value) {
  if (FOpacity == Value)
    return;
  FOpacity = Value;
  Invalidate();
}

void TZelTextBlock::UpdateSize() {
  if (FAutoSize) {
    // The canvas converts points at 96 pixels per inch, so calc alone scales the text to the DPI, as the
    // painter's drawing does: the measured width fits what is drawn at every DPI.
    TFont& font = Canvas().Font;
    font.Name = L"Segoe UI";
    font.Style = TFontStyles();
    font.SetSize(calc(MeasuringPoints(FTextStyle)));
    SetWidth(calc(FTextMargin) + Canvas().TextWidth(FCaption) + calc(20));
  }
  Invalidate();
}

void TZelTextBlock::Paint() {
  TZelControlState state;
  state.Enabled = FShowDisabled ? Enabled() : true;
  Painter->DrawTextBlock(Dpi(), Canvas(), RECT{calc(FTextMargin), 0, Width(), Height()}, FCaption, FOpacity, FFontStyle,
                         FTextStyle, FHorizAlignment, FVertAlignment, state);
}

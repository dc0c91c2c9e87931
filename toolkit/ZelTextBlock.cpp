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

void TZelTextBlock::SetTextStyle(TZelTextStyle Value) { SetAndInvalidate(FTextStyle, Value); }

void TZelTextBlock::SetCaption(const std::wstring& Value) {
  if (FCaption == Value)
    return;
  FCaption = Value;
  UpdateSize();
}

void TZelTextBlock::SetHorizAlignment(TZelAlignment Value) { SetAndInvalidate(FHorizAlignment, Value); }

void TZelTextBlock::SetVertAlignment(TZelAlignment Value) { SetAndInvalidate(FVertAlignment, Value); }

void TZelTextBlock::SetTextMargin(int Value) { SetAndInvalidate(FTextMargin, Value); }

void TZelTextBlock::SetAutoSize(bool Value) {
  if (FAutoSize == Value)
    return;
  FAutoSize = Value;
  UpdateSize();
}

void TZelTextBlock::SetFontStyle(TFontStyles Value) { SetAndInvalidate(FFontStyle, Value); }

void TZelTextBlock::SetShowDisabled(bool Value) { FShowDisabled = Value; }

void TZelTextBlock::SetOpacity(uint8_t Value) { SetAndInvalidate(FOpacity, Value); }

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

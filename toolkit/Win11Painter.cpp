#include "toolkit/Win11Painter.h"

void InitializeWin11Painter() {
  FinalizeWin11Painter();
  Painter = new TWin11Painter();
}

void FinalizeWin11Painter() {
  TPainter* painter = Painter;
  Painter = nullptr;
  delete painter;
}

// TODO: drawn by the text block's own change.
void TWin11Painter::DrawTextBlock(int, TCanvas&, const RECT&, const std::wstring&, uint8_t, TFontStyles, TZelTextStyle,
                                  TZelAlignment, TZelAlignment, const TZelControlState&) {}

// TODO: drawn by the separator's own change.
void TWin11Painter::DrawSeparator(int, Gdiplus::Graphics&, const Gdiplus::RectF&, TZelOrientation,
                                  const TZelControlState&) {}

#include "toolkit/Win11Painter.h"

#include "platform/rtl/Rounding.h"

TWin11Painter* Painter = nullptr;

void InitializeWin11Painter() {
  FinalizeWin11Painter();
  Painter = new TWin11Painter();
}

void FinalizeWin11Painter() {
  TWin11Painter* painter = Painter;
  Painter = nullptr;
  delete painter;
}

// TODO: drawn by the text block's own change.
void TWin11Painter::DrawTextBlock(int, TCanvas&, const RECT&, const std::wstring&, uint8_t, TFontStyles, TZelTextStyle,
                                  TZelAlignment, TZelAlignment, const TZelControlState&) {}

// TODO: drawn by the separator's own change.
void TWin11Painter::DrawSeparator(int, Gdiplus::Graphics&, const Gdiplus::RectF&, TZelOrientation,
                                  const TZelControlState&) {}

void TWin11Painter::DrawBorder(int Dpi, Gdiplus::Graphics& gr, const Gdiplus::RectF& Rect, const TZelBorderLook& Look,
                               const TZelControlState&) {
  // The outline is one device pixel per 96 DPI, drawn on the pixel grid's half offsets so that it lies
  // inside the control.
  const int penWidth = static_cast<int>(Round(Dpi / 96.0));
  const float half = penWidth / 2.0f;
  const Gdiplus::PixelOffsetMode offsetMode = gr.GetPixelOffsetMode();
  gr.SetPixelOffsetMode(Gdiplus::PixelOffsetModeHalf);
  const Gdiplus::RectF card(static_cast<float>(-calc(Dpi, Look.ExtendLeft)) + half,
                            static_cast<float>(-calc(Dpi, Look.ExtendTop)) + half,
                            Rect.Width + calc(Dpi, Look.ExtendLeft + Look.ExtendRight) - penWidth,
                            Rect.Height + calc(Dpi, Look.ExtendTop + Look.ExtendBottom) - penWidth);
  const int corner = calc(Dpi, Look.CornerBox);
  const auto path = GetRoundRectPath(card, Look.RoundTL ? corner : 1, Look.RoundTR ? corner : 1,
                                     Look.RoundBR ? corner : 1, Look.RoundBL ? corner : 1);
  if (!Look.NoFill) {
    const Gdiplus::SolidBrush fill(Gdiplus::Color(FDarkMode ? Look.DarkColor : Look.LightColor));
    gr.FillPath(&fill, path.get());
  }
  const Gdiplus::Pen outline(Gdiplus::Color(FDarkMode ? MakeGray(70, 0) : MakeGray(40, 133)),
                             static_cast<Gdiplus::REAL>(penWidth));
  gr.DrawPath(&outline, path.get());
  gr.SetPixelOffsetMode(offsetMode);
}

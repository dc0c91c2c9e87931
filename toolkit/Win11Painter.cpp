#include "toolkit/Win11Painter.h"

#include "platform/forms/CanvasGraphics.h"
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

namespace {

// The em size in pixels at 96 DPI with which a text style is drawn.
int TextStylePixels(TZelTextStyle style) {
  switch (style) {
    case tsCaption:
      return 12;
    case tsBody:
      return 15;
    case tsSubtitle:
      return 19;
    case tsTitle:
      return 23;
    case tsTitleLarge:
      return 32;
  }
  return 7;
}

}  // namespace

void TWin11Painter::DrawTextBlock(int Dpi, TCanvas& Canvas, const RECT& Rect, const std::wstring& Caption,
                                  uint8_t Opacity, TFontStyles Style, TZelTextStyle TextStyle,
                                  TZelAlignment HorizAlignment, TZelAlignment VertAlignment,
                                  const TZelControlState& State) {
  TCanvasGraphics graphics(Canvas);
  const uint32_t color = ChangeOpacity(State.Enabled ? Opacity : Opacity / 2, FTextColor);
  DrawColoredText(Dpi, *graphics, Rect, Caption, color, Style, TextStylePixels(TextStyle), HorizAlignment,
                  VertAlignment);
}

void TWin11Painter::DrawSeparator(int Dpi, Gdiplus::Graphics& gr, const Gdiplus::RectF& Rect,
                                  TZelOrientation Orientation, const TZelControlState&) {
  const Gdiplus::Pen line(Gdiplus::Color(FDarkMode ? MakeGray(90, 0) : MakeGray(50, 133)),
                          static_cast<Gdiplus::REAL>(calc(Dpi, 1)));
  gr.SetPixelOffsetMode(Gdiplus::PixelOffsetModeHighQuality);
  if (Orientation == TZelOrientation::Vertical) {
    const Gdiplus::REAL x = Rect.Width / 2;
    gr.DrawLine(&line, x, Rect.Y + calc(Dpi, 5), x, Rect.Height - calc(Dpi, 5));
  } else {
    const Gdiplus::REAL y = Rect.Height / 2;
    gr.DrawLine(&line, Rect.X, y, Rect.Width, y);
  }
}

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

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

void TWin11Painter::DrawSystemButton(int Dpi, Gdiplus::Graphics& gr, const RECT& Rect, const std::wstring& Caption,
                                     TZelSystemButtonType ButtonType, bool ShowCaption, bool Active,
                                     const TZelControlState& State) {
  const bool closeHot = ButtonType == sbClose && State.Hovered;
  uint32_t fill;
  if (closeHot)
    fill = State.MouseDown ? 0xDCC42B1C : 0xFFC42B1C;
  else
    fill = ChangeOpacity(State.MouseDown ? 7 : State.Hovered ? 15 : 0, FTextColor);
  gr.SetTextRenderingHint(Gdiplus::TextRenderingHintAntiAliasGridFit);
  gr.SetPixelOffsetMode(Gdiplus::PixelOffsetModeHighQuality);
  const Gdiplus::SolidBrush background(Gdiplus::Color(static_cast<Gdiplus::ARGB>(fill)));
  gr.FillRectangle(&background, static_cast<INT>(Rect.left), static_cast<INT>(Rect.top),
                   static_cast<INT>(Rect.right - Rect.left), static_cast<INT>(Rect.bottom - Rect.top));
  if (!closeHot && !ShowCaption)
    return;
  uint32_t glyph = 0xFFFFFFFF;
  if (!closeHot)
    glyph = ChangeOpacity(Active || State.Hovered || State.MouseDown ? 255 : 128, FTextColor);
  DrawSymbol2(Dpi, gr, Rect, Caption, glyph, 10);
}

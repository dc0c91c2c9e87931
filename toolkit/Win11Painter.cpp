#include "toolkit/Win11Painter.h"

#include <algorithm>

#include "platform/forms/CanvasGraphics.h"
#include "platform/forms/Edit.h"
#include "platform/rtl/Rounding.h"
#include "toolkit/ZelGDIUtils.h"
#include "toolkit/ZelGlyph.h"

TWin11Painter* Painter = nullptr;

namespace {

Gdiplus::RectF ToRectF(int left, int top, int width, int height) {
  return Gdiplus::RectF(static_cast<Gdiplus::REAL>(left), static_cast<Gdiplus::REAL>(top),
                        static_cast<Gdiplus::REAL>(width), static_cast<Gdiplus::REAL>(height));
}

// The command face: inset 3 pixels (at 96 DPI) from each edge of the control.
Gdiplus::RectF AppBarFace(int Dpi, const RECT& Rect) {
  const int inset = TPainter::calc(Dpi, 3);
  return ToRectF(Rect.left + inset, Rect.top + inset, Rect.right - Rect.left - TPainter::calc(Dpi, 6),
                 Rect.bottom - Rect.top - TPainter::calc(Dpi, 6));
}

// The alpha of the hover and press overlay; a press shows lighter than a hover.
uint8_t AppBarOverlayAlpha(const TZelControlState& State) {
  if (State.MouseDown)
    return 7;
  return State.Hovered ? 15 : 0;
}

// The caption starts after the glyph's square, or near the left edge without a glyph.
RECT AppBarTextRect(int Dpi, const RECT& Rect, const TZelGlyph& Image) {
  RECT text = Rect;
  text.left = Rect.left + TPainter::calc(Dpi, Image.ImageType() != itNone ? 36 : 8);
  return text;
}

void DrawKeyboardFocus(TPainter& painter, int Dpi, Gdiplus::Graphics& gr, const RECT& Rect,
                       const TZelControlState& State) {
  if (State.Focus == fsKeyboard)
    painter.DrawFocusRect(Dpi, gr,
                          ToRectF(Rect.left, Rect.top, Rect.right - Rect.left - 1, Rect.bottom - Rect.top - 1));
}

}  // namespace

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

void TWin11Painter::DrawAppBarButton(int Dpi, TCanvas& Canvas, const RECT& Rect, const TZelGlyph& Image,
                                     const std::wstring& Caption, const TZelControlState& State) {
  TCanvasGraphics canvasGraphics(Canvas);
  Gdiplus::Graphics& gr = canvasGraphics.Get();
  gr.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
  const int corner = calc(Dpi, 8);
  const auto face = GetRoundRectPath(AppBarFace(Dpi, Rect), corner, corner, corner, corner);
  gr.SetPixelOffsetMode(Gdiplus::PixelOffsetModeHighQuality);
  if (const uint8_t alpha = AppBarOverlayAlpha(State)) {
    const Gdiplus::SolidBrush overlay(Gdiplus::Color(ChangeOpacity(alpha, FTextColor)));
    gr.FillPath(&overlay, face.get());
  }
  const uint32_t glyphColor = State.Enabled ? FTextColor : FDisabledTextColor;
  const int inset = calc(Dpi, 9);
  // Without a caption the glyph has the whole face; with one it takes a square at the left.
  const RECT glyphRect = Caption.empty()
                             ? RECT{Rect.left + inset, Rect.top + inset, Rect.right - inset, Rect.bottom - inset}
                             : RECT{Rect.left + inset, Rect.top + inset, Rect.left + (Rect.bottom - Rect.top) - inset,
                                    Rect.bottom - inset};
  Image.Draw(gr, glyphRect, glyphColor, Dpi);
  DrawText2(Dpi, gr, AppBarTextRect(Dpi, Rect, Image), Caption, State.Enabled, {}, 14, TZelAlignment::Left,
            TZelAlignment::Center);
  DrawKeyboardFocus(*this, Dpi, gr, Rect, State);
}

void TWin11Painter::DrawAppBarColoreButton(int Dpi, TCanvas& Canvas, const RECT& Rect, const TZelGlyph& Image,
                                           const std::wstring& Caption, uint32_t Color, uint32_t Color2,
                                           const TZelControlState& State) {
  TCanvasGraphics canvasGraphics(Canvas);
  Gdiplus::Graphics& gr = canvasGraphics.Get();
  gr.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
  const int corner = calc(Dpi, 8);
  const Gdiplus::RectF faceRect = AppBarFace(Dpi, Rect);
  const auto face = GetRoundRectPath(faceRect, corner, corner, corner, corner);
  gr.SetPixelOffsetMode(Gdiplus::PixelOffsetModeHighQuality);
  if (Color == 0)
    Color = 0x00FFFFFF;
  if (Color2 == 0)
    Color2 = Color;
  Gdiplus::LinearGradientBrush swatch(faceRect, Gdiplus::Color(Color), Gdiplus::Color(Color2),
                                      Gdiplus::LinearGradientModeHorizontal);
  // Anti-aliased edge pixels reach just past the brush rectangle; flipping keeps them at the near colour
  // instead of wrapping to the far one.
  swatch.SetWrapMode(Gdiplus::WrapModeTileFlipX);
  gr.FillPath(&swatch, face.get());
  // Glyph, caption and overlay take the text colour that stands out on the swatch as it shows over
  // the window's background.
  const uint32_t shown = BlendARGB(ColorToArgb(FBGCol), Color);
  const uint32_t contrast = ColorToArgb(IsLightColor(shown) ? FLightTextCol : FDarkTextCol);
  if (const uint8_t alpha = AppBarOverlayAlpha(State)) {
    const Gdiplus::SolidBrush overlay(Gdiplus::Color(ChangeOpacity(alpha, contrast)));
    gr.FillPath(&overlay, face.get());
  }
  const uint32_t glyphColor = ChangeOpacity(State.Enabled ? 255 : 128, contrast);
  const RECT glyphRect =
      Caption.empty() ? Rect : RECT{Rect.left, Rect.top, Rect.left + (Rect.bottom - Rect.top), Rect.bottom};
  Image.Draw(gr, glyphRect, glyphColor, Dpi);
  DrawColoredText(Dpi, gr, AppBarTextRect(Dpi, Rect, Image), Caption, glyphColor, {}, 14, TZelAlignment::Left,
                  TZelAlignment::Center);
  DrawKeyboardFocus(*this, Dpi, gr, Rect, State);
}

void TWin11Painter::DrawScrollBar(int Dpi, Gdiplus::Graphics& gr, const Gdiplus::RectF& Rect, const TScrollRange& Range,
                                  const TZelControlState& State) {
  const float height = Rect.Height;
  const float right = Rect.X + Rect.Width;
  const float range = static_cast<float>(std::max(Range.Max - Range.Min, 1));
  const float offset = static_cast<float>(Range.Position - Range.Min);
  const float thumbTop = std::clamp(height * offset / range, 0.0f, height);
  const float thumbBottom = std::clamp(height * (offset + Range.PageSize) / range, thumbTop, height);
  const bool wide = State.Hovered;
  if (wide) {
    const auto track =
        GetVertPillPath(Gdiplus::RectF(right - calc(Dpi, 9), Rect.Y, static_cast<float>(calc(Dpi, 6)), height));
    const Gdiplus::SolidBrush trackBrush(Gdiplus::Color(ChangeOpacity(10, FTextColor)));
    gr.FillPath(&trackBrush, track.get());
  }
  const int thumbRightGap = wide ? 9 : 5;
  const int thumbWidth = wide ? 6 : 2;
  const auto thumb = GetVertPillPath(Gdiplus::RectF(right - calc(Dpi, thumbRightGap), Rect.Y + thumbTop,
                                                    static_cast<float>(calc(Dpi, thumbWidth)), thumbBottom - thumbTop));
  const Gdiplus::SolidBrush thumbBrush(Gdiplus::Color(ChangeOpacity(70, FTextColor)));
  gr.FillPath(&thumbBrush, thumb.get());
}

void TWin11Painter::DrawSplitter(int Dpi, Gdiplus::Graphics& Gr, const RECT& Rect, const TZelSplitterLook& Look,
                                 const TZelControlState& State) {
  const int width = Rect.right - Rect.left;
  const int height = Rect.bottom - Rect.top;
  const bool vertical = width < height;
  Gr.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
  const uint32_t tint = ChangeOpacity(State.MouseDown ? 20 : 15, FTextColor);
  if (State.Hovered) {
    const Gdiplus::SolidBrush hover(Gdiplus::Color(static_cast<Gdiplus::ARGB>(tint)));
    Gr.FillRectangle(&hover, Rect.left, Rect.top, width, height);
  }
  if (Look.ShowLine) {
    const Gdiplus::Pen line(Gdiplus::Color(static_cast<Gdiplus::ARGB>(tint)),
                            static_cast<Gdiplus::REAL>(std::max<int64_t>(Round(Dpi / 96.0), 1)));
    const int middle = vertical ? Rect.left + width / 2 : Rect.top + height / 2;
    if (vertical)
      Gr.DrawLine(&line, middle, static_cast<int>(Rect.top), middle, static_cast<int>(Rect.bottom));
    else
      Gr.DrawLine(&line, static_cast<int>(Rect.left), middle, static_cast<int>(Rect.right), middle);
  }
  if (!Look.ShowDragIndicator)
    return;
  // The grip runs along the splitter, one pixel in from each side.
  const int length = calc(Dpi, 40);
  const int thickness = (vertical ? width : height) - 2;
  if (length <= 0 || thickness <= 0)
    return;  // no room (or no DPI yet): a path of no size would be no shape
  const Gdiplus::RectF grip =
      vertical ? Gdiplus::RectF(static_cast<float>(Rect.left + 1), static_cast<float>(Rect.top + (height - length) / 2),
                                static_cast<float>(thickness), static_cast<float>(length))
               : Gdiplus::RectF(static_cast<float>(Rect.left + (width - length) / 2), static_cast<float>(Rect.top + 1),
                                static_cast<float>(length), static_cast<float>(thickness));
  const auto path = vertical ? GetVertPillPath(grip) : GetPillPath(grip);
  const Gdiplus::SolidBrush gripBrush(Gdiplus::Color(ChangeOpacity(State.MouseDown ? 25 : 20, FTextColor)));
  Gr.FillPath(&gripBrush, path.get());
}

namespace {

// The fill of a text field and of its editor (0xRRGGBB; the greys read the same as TColor).
uint32_t TextFieldGrey(const TZelControlState& State, bool focused, bool dark) {
  if (!State.Enabled)
    return dark ? 0x202020 : 0xF6F6F6;
  if (focused)
    return dark ? 0x1F1F1F : 0xFFFFFF;
  if (State.Hovered)
    return dark ? 0x323232 : 0xF5F5F5;
  return dark ? 0x2D2D2D : 0xF9F9F9;
}

}  // namespace

void TWin11Painter::DrawTextBox(int Dpi, Gdiplus::Graphics& gr, const Gdiplus::RectF& Rect,
                                const TZelControlState& State) {
  gr.SetPixelOffsetMode(Gdiplus::PixelOffsetModeHighQuality);
  const int penWidth = static_cast<int>(Round(Dpi / 96.0));
  const float f = penWidth / 2.0f;
  const float W = Rect.Width;
  const float H = Rect.Height;
  const bool focused = State.Focus != fsUnfocused;
  const Gdiplus::RectF field(calc(Dpi, 3) - f, calc(Dpi, 3) - f, W - calc(Dpi, 6), H - calc(Dpi, 6));
  const int corner = calc(Dpi, 8);
  const auto path = GetRoundRectPath(field, corner, corner, corner, corner);
  const Gdiplus::SolidBrush fill(Gdiplus::Color(0xFF000000 | TextFieldGrey(State, focused, FDarkMode)));
  gr.FillPath(&fill, path.get());
  const auto line = static_cast<Gdiplus::REAL>(calc(Dpi, 1));
  const Gdiplus::Pen outline(Gdiplus::Color(FDarkMode ? 0x19999999 : 0x32858585), line);
  gr.DrawPath(&outline, path.get());
  const float bottom = H - calc(Dpi, 3) - f;
  if (!focused) {
    const Gdiplus::Pen rule(Gdiplus::Color(FDarkMode ? 0x64999999 : 0x64858585), line);
    gr.DrawLine(&rule, static_cast<float>(calc(Dpi, 6)), bottom, W - calc(Dpi, 6), bottom);
    gr.DrawLine(&rule, static_cast<float>(calc(Dpi, 7)), bottom, W - calc(Dpi, 7), bottom);
    return;
  }
  // The accent bar is two lines, the upper one reaching further out.
  const Gdiplus::Pen accent(Gdiplus::Color(FActiveColor), line);
  gr.DrawLine(&accent, static_cast<float>(calc(Dpi, 6)), bottom, W - calc(Dpi, 6), bottom);
  const float upper = H - calc(Dpi, 4) - f;
  gr.DrawLine(&accent, static_cast<float>(calc(Dpi, 4)), upper, W - calc(Dpi, 4), upper);
}

void TWin11Painter::ColorizeEditor(TEdit& Edit, const TZelControlState& State) {
  Edit.Font.Color = State.Enabled ? FTextCol : FDisabledTextCol;
  const bool focused = Edit.Focused() || State.Focus != fsUnfocused;
  Edit.SetColor(static_cast<TColor>(TextFieldGrey(State, focused, FDarkMode)));
}

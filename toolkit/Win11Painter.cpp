/*
 * Paints a set of standard controls in two colour schemes (FDarkMode picks dark or light greys)
 * through GDI+. Each Draw method either wraps the canvas in a TCanvasGraphics or receives a
 * Graphics, sets smoothing and pixel-offset modes, then builds rounded-rect or pill paths from
 * sizes scaled by calc for the given Dpi. TZelControlState drives every variation: Enabled halves
 * or fades alpha, Hovered and MouseDown pick overlay strengths, Focus adds a focus rectangle.
 * Shared helpers in the unnamed namespaces keep the app-bar faces, overlay alphas and button
 * captions consistent. The single global Painter is created and destroyed only through
 * InitializeWin11Painter and FinalizeWin11Painter.
 */
#include "toolkit/Win11Painter.h"

#include <algorithm>

#include "platform/forms/CanvasGraphics.h"
#include "platform/forms/Edit.h"
#include "platform/rtl/Rounding.h"
#include "toolkit/ZelGDIUtils.h"
#include "toolkit/ZelGeometry.h"
#include "toolkit/ZelGlyph.h"

// The one shared painter; null before InitializeWin11Painter and after FinalizeWin11Painter.
TWin11Painter* Painter = nullptr;

namespace {

// The command face: inset 3 pixels (at 96 DPI) from each edge of the control.
Gdiplus::RectF AppBarFace(int Dpi, const RECT& Rect) {
  // The face width and height shrink by twice the inset (6 at 96 DPI), so the face stays centred
  // within Rect.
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
  // At 96 DPI a caption starts 36 px in when there is a glyph (past its square) and 8 px in
  // without one.
  text.left = Rect.left + TPainter::calc(Dpi, Image.ImageType() != itNone ? 36 : 8);
  return text;
}

}  // namespace

void TWin11Painter::DrawKeyboardFocus(int Dpi, Gdiplus::Graphics& gr, const RECT& Rect, const TZelControlState& State) {
  // Width and height are one less so the rectangle's right and bottom edges land inside the
  // control rather than one pixel past it.
  if (State.Focus == fsKeyboard)
    DrawFocusRect(Dpi, gr, ToRectF(Rect.left, Rect.top, Rect.right - Rect.left - 1, Rect.bottom - Rect.top - 1));
}

void InitializeWin11Painter() {
  // Freeing any previous painter first lets repeated initialisation replace it without leaking.
  FinalizeWin11Painter();
  Painter = new TWin11Painter();
}

void FinalizeWin11Painter() {
  TWin11Painter* painter = Painter;
  // The global is cleared before deletion so it never points at a painter being destroyed;
  // deleting null is a no-op, so a second call does nothing.
  Painter = nullptr;
  delete painter;
}

// Maps each text style to its pixel size at 96 DPI; the sizes grow from caption to large title.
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
  // Reached only for values outside the listed styles.
  return 7;
}

void TWin11Painter::DrawTextBlock(int Dpi, TCanvas& Canvas, const RECT& Rect, const std::wstring& Caption,
                                  uint8_t Opacity, TFontStyles Style, TZelTextStyle TextStyle,
                                  TZelAlignment HorizAlignment, TZelAlignment VertAlignment,
                                  const TZelControlState& State) {
  TCanvasGraphics graphics(Canvas);
  // A disabled block keeps its colour but at half the requested opacity, e.g. 200 becomes 100.
  const uint32_t color = ChangeOpacity(State.Enabled ? Opacity : Opacity / 2, FTextColor);
  DrawColoredText(Dpi, *graphics, Rect, Caption, color, Style, TextStylePixels(TextStyle), HorizAlignment,
                  VertAlignment);
}

void TWin11Painter::DrawSeparator(int Dpi, Gdiplus::Graphics& gr, const Gdiplus::RectF& Rect,
                                  TZelOrientation Orientation, const TZelControlState&) {
  const Gdiplus::Pen line(Gdiplus::Color(FDarkMode ? MakeGray(90, 0) : MakeGray(50, 133)),
                          static_cast<Gdiplus::REAL>(calc(Dpi, 1)));
  // The divider is drawn through the middle of Rect, inset 5 px (at 96 DPI) at each end when
  // vertical.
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
  // Negative extents shift the card's origin up and left so it can reach outside Rect; the pen
  // width is subtracted so both strokes fit. Example at 192 DPI: pen 2, half 1, so a card with no
  // extension starts at (1,1) and is Rect less 2 each way.
  const Gdiplus::RectF card(static_cast<float>(-calc(Dpi, Look.ExtendLeft)) + half,
                            static_cast<float>(-calc(Dpi, Look.ExtendTop)) + half,
                            Rect.Width + calc(Dpi, Look.ExtendLeft + Look.ExtendRight) - penWidth,
                            Rect.Height + calc(Dpi, Look.ExtendTop + Look.ExtendBottom) - penWidth);
  const int corner = calc(Dpi, Look.CornerBox);
  // A corner not marked round still gets a radius of 1, keeping the path well formed while looking
  // square.
  const auto path = GetRoundRectPath(card, Look.RoundTL ? corner : 1, Look.RoundTR ? corner : 1,
                                     Look.RoundBR ? corner : 1, Look.RoundBL ? corner : 1);
  if (!Look.NoFill) {
    const Gdiplus::SolidBrush fill(Gdiplus::Color(FDarkMode ? Look.DarkColor : Look.LightColor));
    gr.FillPath(&fill, path.get());
  }
  const Gdiplus::Pen outline(Gdiplus::Color(FDarkMode ? MakeGray(70, 0) : MakeGray(40, 133)),
                             static_cast<Gdiplus::REAL>(penWidth));
  gr.DrawPath(&outline, path.get());
  // The caller's offset mode is restored because the Graphics may be shared with later drawing.
  gr.SetPixelOffsetMode(offsetMode);
}

void TWin11Painter::DrawSystemButton(int Dpi, Gdiplus::Graphics& gr, const RECT& Rect, const std::wstring& Caption,
                                     TZelSystemButtonType ButtonType, bool ShowCaption, bool Active,
                                     const TZelControlState& State) {
  // Only a hovered Close button gets its own fixed colours; every other button tints with the text
  // colour.
  const bool closeHot = ButtonType == sbClose && State.Hovered;
  uint32_t fill;
  // Pressed, the same colour shows slightly transparent; otherwise it is opaque.
  if (closeHot)
    fill = State.MouseDown ? 0xDCC42B1C : 0xFFC42B1C;
  else
    fill = ChangeOpacity(State.MouseDown ? 7 : State.Hovered ? 15 : 0, FTextColor);
  gr.SetTextRenderingHint(Gdiplus::TextRenderingHintAntiAliasGridFit);
  gr.SetPixelOffsetMode(Gdiplus::PixelOffsetModeHighQuality);
  const Gdiplus::SolidBrush background(Gdiplus::Color(static_cast<Gdiplus::ARGB>(fill)));
  gr.FillRectangle(&background, static_cast<INT>(Rect.left), static_cast<INT>(Rect.top),
                   static_cast<INT>(Rect.right - Rect.left), static_cast<INT>(Rect.bottom - Rect.top));
  // Without hover on Close and with ShowCaption off, only the background is painted.
  if (!closeHot && !ShowCaption)
    return;
  uint32_t glyph = 0xFFFFFFFF;
  // A hot Close button keeps the opaque white glyph set above; others draw at full strength when
  // active, hovered or pressed and at half otherwise.
  if (!closeHot)
    glyph = ChangeOpacity(Active || State.Hovered || State.MouseDown ? 255 : 128, FTextColor);
  DrawSymbol2(Dpi, gr, Rect, Caption, glyph, 10);
}

void TWin11Painter::FillFaceOverlay(int Dpi, Gdiplus::Graphics& gr, const RECT& Rect, const TZelControlState& State) {
  gr.SetPixelOffsetMode(Gdiplus::PixelOffsetModeHighQuality);
  // An alpha of 0 (neither hovered nor pressed) skips the overlay entirely.
  if (const uint8_t alpha = AppBarOverlayAlpha(State)) {
    const int corner = calc(Dpi, 8);
    const auto face = GetRoundRectPath(AppBarFace(Dpi, Rect), corner, corner, corner, corner);
    const Gdiplus::SolidBrush overlay(Gdiplus::Color(ChangeOpacity(alpha, FTextColor)));
    gr.FillPath(&overlay, face.get());
  }
}

void TWin11Painter::DrawAppBarButton(int Dpi, TCanvas& Canvas, const RECT& Rect, const TZelGlyph& Image,
                                     const std::wstring& Caption, const TZelControlState& State) {
  TCanvasGraphics canvasGraphics(Canvas);
  Gdiplus::Graphics& gr = canvasGraphics.Get();
  gr.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
  FillFaceOverlay(Dpi, gr, Rect, State);
  const uint32_t glyphColor = State.Enabled ? FTextColor : FDisabledTextColor;
  const int inset = calc(Dpi, 9);
  // Without a caption the glyph has the whole face; with one it takes a square at the left.
  const RECT glyphRect = Caption.empty()
                             ? RECT{Rect.left + inset, Rect.top + inset, Rect.right - inset, Rect.bottom - inset}
                             : RECT{Rect.left + inset, Rect.top + inset, Rect.left + (Rect.bottom - Rect.top) - inset,
                                    Rect.bottom - inset};
  // The glyph colour falls back to FDisabledTextColor instead of fading the text colour.
  Image.Draw(gr, glyphRect, glyphColor, Dpi);
  DrawText2(Dpi, gr, AppBarTextRect(Dpi, Rect, Image), Caption, State.Enabled, {}, 14, TZelAlignment::Left,
            TZelAlignment::Center);
  DrawKeyboardFocus(Dpi, gr, Rect, State);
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
  // A zero colour becomes fully transparent white, so the swatch shows nothing of its own.
  if (Color == 0)
    Color = 0x00FFFFFF;
  // Without a second colour both gradient ends match, giving a flat fill.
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
  // The swatch is first blended over FBGCol so a translucent swatch is judged by what actually
  // shows; a light result gets FLightTextCol.
  const uint32_t contrast = ColorToArgb(IsLightColor(shown) ? FLightTextCol : FDarkTextCol);
  if (const uint8_t alpha = AppBarOverlayAlpha(State)) {
    const Gdiplus::SolidBrush overlay(Gdiplus::Color(ChangeOpacity(alpha, contrast)));
    gr.FillPath(&overlay, face.get());
  }
  const uint32_t glyphColor = ChangeOpacity(State.Enabled ? 255 : 128, contrast);
  // Unlike DrawAppBarButton, the glyph box has no inset: the whole control, or the left square as
  // tall as the control.
  const RECT glyphRect =
      Caption.empty() ? Rect : RECT{Rect.left, Rect.top, Rect.left + (Rect.bottom - Rect.top), Rect.bottom};
  Image.Draw(gr, glyphRect, glyphColor, Dpi);
  DrawColoredText(Dpi, gr, AppBarTextRect(Dpi, Rect, Image), Caption, glyphColor, {}, 14, TZelAlignment::Left,
                  TZelAlignment::Center);
  DrawKeyboardFocus(Dpi, gr, Rect, State);
}

void TWin11Painter::DrawMenuItemButton(int Dpi, Gdiplus::Graphics& Gr, const RECT& Rect, const TZelGlyph&,
                                       const std::wstring&, const std::wstring& Shortcut, const TZelControlState&) {
  // Only the shortcut is drawn, right-aligned 16 px (at 96 DPI) from the right edge and always as
  // disabled text; the glyph, caption and state are unused.
  const RECT textRect{Rect.left, Rect.top, Rect.right - calc(Dpi, 16), Rect.bottom};
  DrawText2(Dpi, Gr, textRect, Shortcut, false, {}, 14, TZelAlignment::Right, TZelAlignment::Center);
}

void TWin11Painter::DrawAppBarSeparator(int Dpi, Gdiplus::Graphics& gr, const Gdiplus::RectF& Rect,
                                        TZelOrientation Orientation, const TZelControlState&) {
  const Gdiplus::Pen line(Gdiplus::Color(FDarkMode ? MakeGray(50) : MakeGray(210)),
                          static_cast<Gdiplus::REAL>(calc(Dpi, 1)));
  gr.SetPixelOffsetMode(Gdiplus::PixelOffsetModeHighQuality);
  if (Orientation == TZelOrientation::Horizontal) {
    const float y = Rect.Height / 2;
    gr.DrawLine(&line, Rect.X, y, Rect.Width, y);
  } else {
    const float x = Rect.Width / 2;
    gr.DrawLine(&line, x, Rect.Y + calc(Dpi, 5), x, Rect.Height - calc(Dpi, 5));
  }
}

void TWin11Painter::DrawScrollBar(int Dpi, Gdiplus::Graphics& gr, const Gdiplus::RectF& Rect, const TScrollRange& Range,
                                  const TZelControlState& State) {
  const float height = Rect.Height;
  const float right = Rect.X + Rect.Width;
  // Max and Min equal gives a range of 1, avoiding division by zero.
  const float range = static_cast<float>(std::max(Range.Max - Range.Min, 1));
  const float offset = static_cast<float>(Range.Position - Range.Min);
  // Example: Min 0, Max 100, Position 25, PageSize 10, height 200: thumb from 50 to 70. Clamping
  // keeps a position past Max inside the bar.
  const float thumbTop = std::clamp(height * offset / range, 0.0f, height);
  // Clamping to thumbTop keeps the thumb height from going negative.
  const float thumbBottom = std::clamp(height * (offset + Range.PageSize) / range, thumbTop, height);
  // The bar widens only while hovered; TScrollBarExpansion decides the timing elsewhere.
  const bool wide = State.Hovered;
  if (wide) {
    const auto track =
        GetVertPillPath(Gdiplus::RectF(right - calc(Dpi, 9), Rect.Y, static_cast<float>(calc(Dpi, 6)), height));
    const Gdiplus::SolidBrush trackBrush(Gdiplus::Color(ChangeOpacity(10, FTextColor)));
    gr.FillPath(&trackBrush, track.get());
  }
  // Wide: a 6 px thumb 9 px from the right over a faint track; thin: a 2 px thumb 5 px from the
  // right, no track (all at 96 DPI).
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
  // Orientation comes from the shape: a splitter narrower than it is tall is vertical.
  const bool vertical = width < height;
  Gr.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
  // The same tint serves the hover fill and the centre line, stronger while pressed.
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
  // The grip's thickness is the splitter's cross size less one pixel on each side.
  const int thickness = (vertical ? width : height) - 2;
  if (length <= 0 || thickness <= 0)
    return;  // no room (or no DPI yet): a path of no size would be no shape
  // The grip is centred along the splitter: e.g. a 200 px tall vertical splitter at 96 DPI puts a
  // 40 px grip at top + 80.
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

// The outline pen of the push buttons: one device pixel per 96 DPI.
int OutlineWidth(int Dpi) { return static_cast<int>(Round(Dpi / 96.0)); }

uint8_t HalvedWhenDisabled(uint8_t alpha, const TZelControlState& State) {
  return State.Enabled ? alpha : static_cast<uint8_t>(alpha / 2);
}

// The caption of the push buttons: dimmer while pressed, half as strong when disabled.
uint32_t ButtonCaptionColor(uint32_t opaque, const TZelControlState& State) {
  // Example: pressed and disabled gives 170 halved to 85; not pressed and enabled gives full 255.
  return TPainter::ChangeOpacity(HalvedWhenDisabled(State.MouseDown ? 170 : 255, State), opaque);
}

Gdiplus::RectF ScaledRect(int Dpi, int left, int top, int width, int height) {
  return ToRectF(TPainter::calc(Dpi, left), TPainter::calc(Dpi, top), TPainter::calc(Dpi, width),
                 TPainter::calc(Dpi, height));
}

}  // namespace

void TWin11Painter::DrawButton(int Dpi, TCanvas& Canvas, const RECT& Rect, const std::wstring& Caption,
                               const TZelControlState& State) {
  TCanvasGraphics canvasGraphics(Canvas);
  Gdiplus::Graphics& gr = canvasGraphics.Get();
  gr.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
  gr.SetPixelOffsetMode(Gdiplus::PixelOffsetModeHighQuality);
  const int width = Rect.right - Rect.left, height = Rect.bottom - Rect.top;
  const int penWidth = OutlineWidth(Dpi);
  const float half = penWidth / 2.0f;
  const int corner = calc(Dpi, 8);
  // The face starts 4 px in (at 96 DPI) less half the pen, so the outline's centre lands on that
  // inset.
  const Gdiplus::RectF faceRect(calc(Dpi, 4) - half, calc(Dpi, 4) - half,
                                static_cast<Gdiplus::REAL>(width - calc(Dpi, 6)),
                                static_cast<Gdiplus::REAL>(height - calc(Dpi, 6)));
  const auto face = GetRoundRectPath(faceRect, corner, corner, corner, corner);
  uint8_t alpha = 0;
  // Dark mode fills lightly and brightens on hover; light mode uses a strong fill that drops to 50
  // under the pointer or while pressed.
  if (FDarkMode)
    alpha = State.MouseDown ? 5 : (State.Hovered ? 20 : 15);
  else
    alpha = (State.Hovered || State.MouseDown) ? 50 : 150;
  const Gdiplus::SolidBrush fill(Gdiplus::Color(MakeGray(HalvedWhenDisabled(alpha, State), 255)));
  gr.FillPath(&fill, face.get());
  const Gdiplus::Pen outline(Gdiplus::Color(FDarkMode ? MakeGray(25, 153) : MakeGray(50, 133)),
                             static_cast<Gdiplus::REAL>(penWidth));
  gr.DrawPath(&outline, face.get());
  if (!State.MouseDown) {
    // The doubled edge gives the face its depth: lit from above in dark mode, shaded below in light.
    const float y = FDarkMode ? calc(Dpi, 4) - half : height - calc(Dpi, 2) - half;
    gr.DrawLine(&outline, static_cast<Gdiplus::REAL>(calc(Dpi, 6)), y, static_cast<Gdiplus::REAL>(width - calc(Dpi, 6)),
                y);
  }
  DrawColoredText(Dpi, gr, Rect, Caption, ButtonCaptionColor(FDarkMode ? 0xFFFFFFFF : 0xFF000000, State), {}, 14,
                  TZelAlignment::Center, TZelAlignment::Center);
  // Here the focus rectangle covers the full width and height, not one pixel less as in
  // DrawKeyboardFocus.
  if (State.Focus == fsKeyboard)
    DrawFocusRect(Dpi, gr, ToRectF(0, 0, width, height));
}

void TWin11Painter::DrawActiveButton(int Dpi, TCanvas& Canvas, const RECT& Rect, const std::wstring& Caption,
                                     const TZelControlState& State) {
  TCanvasGraphics canvasGraphics(Canvas);
  Gdiplus::Graphics& gr = canvasGraphics.Get();
  gr.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
  // The fill is drawn with the half-pixel offset, then the mode switches to high quality for the
  // shadow line.
  gr.SetPixelOffsetMode(Gdiplus::PixelOffsetModeNone);
  const int width = Rect.right - Rect.left, height = Rect.bottom - Rect.top;
  const int corner = calc(Dpi, 8);
  const auto face = GetRoundRectPath(ToRectF(calc(Dpi, 3), calc(Dpi, 3), width - calc(Dpi, 6), height - calc(Dpi, 6)),
                                     corner, corner, corner, corner);
  const uint8_t alpha = State.MouseDown ? 200 : (State.Hovered ? 220 : 255);
  const Gdiplus::SolidBrush fill(Gdiplus::Color(ChangeOpacity(HalvedWhenDisabled(alpha, State), FActiveColor)));
  gr.SetPixelOffsetMode(Gdiplus::PixelOffsetModeHalf);
  gr.FillPath(&fill, face.get());
  gr.SetPixelOffsetMode(Gdiplus::PixelOffsetModeHighQuality);
  if (!State.MouseDown) {
    const int penWidth = OutlineWidth(Dpi);
    // The shadow runs along the bottom edge while not pressed; pressing removes it, flattening the
    // button.
    const float y = height - calc(Dpi, 4) + penWidth / 2.0f;
    const Gdiplus::Pen shadow(Gdiplus::Color(FDarkMode ? MakeGray(50, 33) : MakeGray(100, 33)),
                              static_cast<Gdiplus::REAL>(penWidth));
    gr.DrawLine(&shadow, static_cast<Gdiplus::REAL>(calc(Dpi, 5)), y, static_cast<Gdiplus::REAL>(width - calc(Dpi, 6)),
                y);
  }
  DrawColoredText(Dpi, gr, Rect, Caption, ButtonCaptionColor(FDarkMode ? 0xFF000000 : 0xFFFFFFFF, State), {}, 14,
                  TZelAlignment::Center, TZelAlignment::Center);
  DrawKeyboardFocus(Dpi, gr, Rect, State);
}

void TWin11Painter::DrawHyperlinkButton(int Dpi, TCanvas& Canvas, const RECT& Rect, const std::wstring& Caption,
                                        TZelAlignment HorizAlignment, const TZelControlState& State) {
  TCanvasGraphics canvasGraphics(Canvas);
  Gdiplus::Graphics& gr = canvasGraphics.Get();
  gr.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
  FillFaceOverlay(Dpi, gr, Rect, State);
  RECT text = Rect;
  // Left alignment sets the text start at 8 px (at 96 DPI) from the canvas origin; right alignment
  // pulls the right edge in by 8 px.
  if (HorizAlignment == TZelAlignment::Left)
    text.left = calc(Dpi, 8);
  else if (HorizAlignment == TZelAlignment::Right)
    text.right -= calc(Dpi, 8);
  DrawColoredText(Dpi, gr, text, Caption, ChangeOpacity(State.Enabled ? 255 : 100, FActiveTextColor), {}, 14,
                  HorizAlignment, TZelAlignment::Center);
  DrawKeyboardFocus(Dpi, gr, Rect, State);
}

void TWin11Painter::DrawToggle(int Dpi, TCanvas& Canvas, const RECT& Rect, const std::wstring& Text, bool IsOn,
                               const TZelControlState& State) {
  TCanvasGraphics canvasGraphics(Canvas);
  Gdiplus::Graphics& gr = canvasGraphics.Get();
  gr.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
  RECT textRect = Rect;
  // The text starts at 59 px (at 96 DPI), after the 40 px track that begins at 7.
  textRect.left = calc(Dpi, 59);
  DrawText2(Dpi, gr, textRect, Text, State.Enabled, {}, 14, TZelAlignment::Left, TZelAlignment::Center);
  const uint8_t alpha = State.Enabled ? 255 : 128;
  // The track is 40 by 20 at (7,8), scaled by DPI.
  const auto track = GetPillPath(ScaledRect(Dpi, 7, 8, 40, 20));
  if (IsOn) {
    // Faded with the knob when disabled: a full accent track under a faded knob reads as enabled.
    const Gdiplus::SolidBrush accent(Gdiplus::Color(ChangeOpacity(alpha, FActiveColor)));
    gr.SetPixelOffsetMode(Gdiplus::PixelOffsetModeHalf);
    gr.FillPath(&accent, track.get());
  } else {
    if (State.Hovered) {
      const Gdiplus::SolidBrush hover(Gdiplus::Color(FDarkMode ? 0x14999999 : 0x28858585));
      gr.FillPath(&hover, track.get());
    }
    const Gdiplus::Pen outline(Gdiplus::Color(MakeGray(FDarkMode ? 153 : 133)),
                               static_cast<Gdiplus::REAL>(calc(Dpi, 1)));
    gr.DrawPath(&outline, track.get());
  }
  // The knob contrasts with what lies under it: dark on the accent in dark mode, light on it in
  // light mode, the reverse when off.
  const uint8_t level = IsOn ? (FDarkMode ? 32 : 240) : (FDarkMode ? 204 : 93);
  const Gdiplus::SolidBrush knob(Gdiplus::Color(MakeGray(alpha, level)));
  // The knob grows on hover; pressed, a second circle stretches it towards the middle of the track.
  if (State.MouseDown) {
    // Off, the circles sit at 11 and 14; on, at 29 and 26, each 3 px apart towards the centre.
    gr.FillEllipse(&knob, ScaledRect(Dpi, IsOn ? 29 : 11, 11, 14, 14));
    gr.FillEllipse(&knob, ScaledRect(Dpi, IsOn ? 26 : 14, 11, 14, 14));
  } else if (State.Hovered) {
    gr.FillEllipse(&knob, ScaledRect(Dpi, IsOn ? 29 : 11, 11, 14, 14));
  } else {
    // At rest the knob is 12 px; it sits at 11 off and 31 on, so it shifts by 20 px.
    gr.FillEllipse(&knob, ScaledRect(Dpi, IsOn ? 31 : 11, 12, 12, 12));
  }
  DrawKeyboardFocus(Dpi, gr, Rect, State);
}

void TWin11Painter::DrawCheckBox(int Dpi, TCanvas& Canvas, const RECT& Rect, const std::wstring& Caption,
                                 bool IsChecked, const TZelControlState& State) {
  TCanvasGraphics canvasGraphics(Canvas);
  Gdiplus::Graphics& gr = canvasGraphics.Get();
  gr.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
  RECT captionRect = Rect;
  // The caption starts 35 px in (at 96 DPI), past the 20 px box at 7.
  captionRect.left = calc(Dpi, 35);
  DrawText2(Dpi, gr, captionRect, Caption, State.Enabled, {}, 14, TZelAlignment::Left, TZelAlignment::Center);
  const int corner = calc(Dpi, 8);
  // The box is 20 px with an 8 px corner, scaled by DPI.
  const auto box = GetRoundRectPath(ScaledRect(Dpi, 7, 8, 20, 20), corner, corner, corner, corner);
  const uint8_t alpha = State.Enabled ? 255 : 128;
  const auto penWidth = static_cast<Gdiplus::REAL>(calc(Dpi, 1));
  if (IsChecked) {
    gr.SetPixelOffsetMode(Gdiplus::PixelOffsetModeHighQuality);
    const Gdiplus::SolidBrush fill(Gdiplus::Color(ChangeOpacity(alpha, FActiveColor)));
    gr.FillPath(&fill, box.get());
    const Gdiplus::Pen mark(Gdiplus::Color(MakeGray(alpha, FDarkMode ? 32 : 240)), penWidth);
    // Scales a 96-DPI coordinate to the device; the two strokes form the check mark.
    const auto at = [Dpi](int n) { return static_cast<Gdiplus::REAL>(calc(Dpi, n)); };
    gr.DrawLine(&mark, at(11), at(18), at(15), at(22));
    gr.DrawLine(&mark, at(14), at(22), at(22), at(14));
  } else {
    const Gdiplus::Pen outline(Gdiplus::Color(MakeGray(alpha, FDarkMode ? 153 : 133)), penWidth);
    gr.DrawPath(&outline, box.get());
  }
  if (State.Hovered || State.MouseDown) {
    const uint8_t overlayAlpha = State.MouseDown ? (FDarkMode ? 60 : 40) : (FDarkMode ? 30 : 20);
    // A light overlay is used except on an unchecked box in light mode, where a dark overlay shows
    // against the pale box.
    const uint32_t overlayColor = (!IsChecked && !FDarkMode) ? 0x212121 : 0xF0F0F0;
    const Gdiplus::SolidBrush overlay(Gdiplus::Color(ChangeOpacity(overlayAlpha, overlayColor)));
    gr.FillPath(&overlay, box.get());
  }
  DrawKeyboardFocus(Dpi, gr, Rect, State);
}

int SliderTrackLength(int Dpi, int Width, int ThumbDiameter) {
  // Usable thumb travel: the width less 7 px of inset on each side and the thumb's diameter, all
  // scaled by DPI.
  return Width - 2 * TPainter::calc(Dpi, 7) - TPainter::calc(Dpi, ThumbDiameter);
}

void TWin11Painter::DrawSlider(int Dpi, TCanvas& Canvas, const RECT& Rect, const TBGPaintEvent& BGPaint,
                               TComponent* Sender, const TZelSliderLook& Look, const TZelControlState& State) {
  const int width = Rect.right - Rect.left;
  const int thumb = calc(Dpi, 22), inset = calc(Dpi, 7);
  const uint8_t alpha = State.Enabled ? 255 : 100;
  // The owner's rail goes under everything and draws on the canvas itself, before GDI+ takes it.
  if (BGPaint) {
    BGPaint(Sender, Canvas);
    // Pending GDI work is flushed so the owner's drawing reaches the canvas before GDI+ draws over
    // it.
    GdiFlush();
  }
  TCanvasGraphics canvasGraphics(Canvas);
  Gdiplus::Graphics& gr = canvasGraphics.Get();
  gr.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
  gr.SetPixelOffsetMode(Gdiplus::PixelOffsetModeHighQuality);
  // The span is taken in 64 bits so Maximum minus Minimum cannot overflow; equal bounds give 1,
  // never zero.
  const int64_t range = std::max<int64_t>(static_cast<int64_t>(Look.Maximum) - Look.Minimum, 1);
  const int length = SliderTrackLength(Dpi, width);
  // Position as a percentage: Minimum 0, Maximum 50, Value 10 gives 20, so the offset is a fifth
  // of the travel.
  const float position = static_cast<float>(static_cast<double>(static_cast<int64_t>(Look.Value) - Look.Minimum) * 100 /
                                            static_cast<double>(range));
  const float offset = static_cast<float>(length) * position / 100;
  const uint8_t railLevel = FDarkMode ? 154 : 134;
  // The rail and its accent part are drawn only when the owner paints no background of its own.
  if (!BGPaint) {
    const Gdiplus::SolidBrush rail(Gdiplus::Color(MakeGray(alpha, railLevel)));
    const auto whole = GetPillPath(ToRectF(inset, calc(Dpi, 15), width - 2 * inset, calc(Dpi, 3)));
    gr.FillPath(&rail, whole.get());
    const Gdiplus::SolidBrush accent(Gdiplus::Color(ChangeOpacity(alpha, FActiveColor)));
    const auto filled =
        GetPillPath(Gdiplus::RectF(static_cast<Gdiplus::REAL>(inset), static_cast<Gdiplus::REAL>(calc(Dpi, 15)),
                                   inset + offset, static_cast<Gdiplus::REAL>(calc(Dpi, 3))));
    gr.FillPath(&accent, filled.get());
  }
  const Gdiplus::Pen pen(Gdiplus::Color(MakeGray(railLevel)), static_cast<Gdiplus::REAL>(calc(Dpi, 1)));
  DrawSliderTicks(gr, pen, Dpi, length, range, Look);
  // The thumb moves by the same offset as the accent part, so its left edge follows the value.
  const Gdiplus::RectF thumbBox(inset + offset, static_cast<Gdiplus::REAL>(calc(Dpi, 5)),
                                static_cast<Gdiplus::REAL>(thumb), static_cast<Gdiplus::REAL>(thumb));
  const Gdiplus::SolidBrush thumbFill(Gdiplus::Color(FDarkMode ? MakeGray(69) : 0xFFFFFFFF));
  gr.FillEllipse(&thumbFill, thumbBox);
  if (!FDarkMode) {
    const Gdiplus::Pen thumbOutline(Gdiplus::Color(MakeGray(30, 32)), static_cast<Gdiplus::REAL>(calc(Dpi, 1)));
    gr.DrawEllipse(&thumbOutline, thumbBox);
  }
  // The accent dot grows under the pointer and shrinks while pressed.
  Gdiplus::RectF dot = ScaledRect(Dpi, 12, 10, 12, 12);
  if (State.Hovered)
    dot = State.MouseDown ? ScaledRect(Dpi, 13, 11, 10, 10) : ScaledRect(Dpi, 11, 9, 14, 14);
  // Each dot rectangle is defined for the lowest value and then shifted by the value's offset.
  dot.X += offset;
  const Gdiplus::SolidBrush dotFill(Gdiplus::Color(ChangeOpacity(alpha, FActiveColor)));
  gr.FillEllipse(&dotFill, dot);
  DrawKeyboardFocus(Dpi, gr, Rect, State);
}

void TWin11Painter::DrawSliderTicks(Gdiplus::Graphics& gr, const Gdiplus::Pen& pen, int Dpi, int length, int64_t range,
                                    const TZelSliderLook& Look) {
  // No placement, no travel or a non-positive frequency draws no ticks.
  if (Look.TickPlacement == tpNone || length <= 0 || Look.TickFrequency <= 0)
    return;
  // Tick spacing in pixels: travel 200, range 50, frequency 5 gives a step of 20.
  const float step = static_cast<float>(length) *
                     static_cast<float>(static_cast<double>(Look.TickFrequency) * 100 / static_cast<double>(range)) /
                     100;
  // Ticks closer than a pixel would only paint the band solid (and could be millions).
  if (!(step >= 1))
    return;
  // With step 20 on 200 px, count is 10, so eleven ticks, including both ends.
  const int64_t count = Round(length / step);
  const int inset = calc(Dpi, 7), thumb = calc(Dpi, 22), tick = calc(Dpi, 4);
  for (int64_t i = 0; i <= count; ++i) {
    // Ticks start at the thumb's centre at the lowest value, 7 + 11 px at 96 DPI.
    const auto x = static_cast<Gdiplus::REAL>(inset + thumb / 2 + i * step);
    if (Look.TickPlacement == tpTop || Look.TickPlacement == tpOutside)
      gr.DrawLine(&pen, x, static_cast<Gdiplus::REAL>(inset), x, static_cast<Gdiplus::REAL>(inset + tick));
    if (Look.TickPlacement == tpBottom || Look.TickPlacement == tpOutside)
      gr.DrawLine(&pen, x, static_cast<Gdiplus::REAL>(thumb), x, static_cast<Gdiplus::REAL>(thumb + tick));
  }
}

uint32_t TextFieldGrey(const TZelControlState& State, bool focused, bool dark) {
  // Disabled wins over focused, focused over hovered; the result is RGB only, without alpha.
  if (!State.Enabled)
    return dark ? 0x202020 : 0xF6F6F6;
  if (focused)
    return dark ? 0x1F1F1F : 0xFFFFFF;
  if (State.Hovered)
    return dark ? 0x323232 : 0xF5F5F5;
  return dark ? 0x2D2D2D : 0xF9F9F9;
}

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
  // The alpha byte is forced opaque because TextFieldGrey returns only the colour.
  const Gdiplus::SolidBrush fill(Gdiplus::Color(0xFF000000 | TextFieldGrey(State, focused, FDarkMode)));
  gr.FillPath(&fill, path.get());
  const auto line = static_cast<Gdiplus::REAL>(calc(Dpi, 1));
  const Gdiplus::Pen outline(Gdiplus::Color(FDarkMode ? 0x19999999 : 0x32858585), line);
  gr.DrawPath(&outline, path.get());
  const float bottom = H - calc(Dpi, 3) - f;
  // Unfocused fields get a grey bottom rule and return; focused ones fall through to the accent
  // bar.
  if (!focused) {
    const Gdiplus::Pen rule(Gdiplus::Color(FDarkMode ? 0x64999999 : 0x64858585), line);
    gr.DrawLine(&rule, static_cast<float>(calc(Dpi, 6)), bottom, W - calc(Dpi, 6), bottom);
    gr.DrawLine(&rule, static_cast<float>(calc(Dpi, 7)), bottom, W - calc(Dpi, 7), bottom);
    return;
  }
  // The accent bar is two lines, the upper one reaching further out.
  const Gdiplus::Pen accent(Gdiplus::Color(FActiveColor), line);
  gr.DrawLine(&accent, static_cast<float>(calc(Dpi, 6)), bottom, W - calc(Dpi, 6), bottom);
  // The upper line starts 4 px in (at 96 DPI) rather than 6, so it reaches further out.
  const float upper = H - calc(Dpi, 4) - f;
  gr.DrawLine(&accent, static_cast<float>(calc(Dpi, 4)), upper, W - calc(Dpi, 4), upper);
}

void TWin11Painter::ColorizeEditor(TEdit& Edit, const TZelControlState& State) {
  Edit.Font.Color = State.Enabled ? FTextCol : FDisabledTextCol;
  // The editor counts as focused when the control itself has focus or when State reports any
  // focus.
  const bool focused = Edit.Focused() || State.Focus != fsUnfocused;
  Edit.SetColor(static_cast<TColor>(TextFieldGrey(State, focused, FDarkMode)));
}

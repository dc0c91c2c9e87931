// The Windows 11 look of the selection and picker controls: radio buttons, app-bar toggle buttons,
// breadcrumb bars, calendar days, time fields and rich-text editors. Everything is placed from the
// rectangle's left and top, so that a control drawn inside a larger canvas lands where it is.
#include <algorithm>

#include "platform/forms/CanvasGraphics.h"
#include "platform/forms/RichEdit.h"
#include "platform/rtl/Rounding.h"
#include "toolkit/Win11Painter.h"
#include "toolkit/ZelGeometry.h"
#include "toolkit/ZelGlyph.h"

namespace {

// A square of Side pixels (at 96 DPI) whose corner lies Left, Top pixels (at 96 DPI) into Rect.
Gdiplus::RectF ScaledSquare(int Dpi, const RECT& Rect, int Left, int Top, int Side) {
  // Each of Left, Top and Side goes through calc on its own, so the corner and the side are scaled
  // separately. Width and height share one scaled Side, so the result stays square at any DPI.
  return ToRectF(static_cast<float>(Rect.left + TPainter::calc(Dpi, Left)),
                 static_cast<float>(Rect.top + TPainter::calc(Dpi, Top)), static_cast<float>(TPainter::calc(Dpi, Side)),
                 static_cast<float>(TPainter::calc(Dpi, Side)));
}

}  // namespace

// The text colour follows only Enabled. The fill comes from TextFieldGrey, the same grey a text
// field uses for its state.
void TWin11Painter::ColorizeRichEditor(TRichEdit& Edit, const TZelControlState& State) {
  Edit.Font.Color = State.Enabled ? FTextCol : FDisabledTextCol;
  // The editor counts as focused when it holds the window focus itself, or when the owning control
  // reports focus of either kind. Either way it takes the focused grey.
  const bool focused = Edit.Focused() || State.Focus != fsUnfocused;
  // TextFieldGrey returns 0xRRGGBB greys, which read the same as a TColor, so a plain cast is
  // enough.
  Edit.SetColor(static_cast<TColor>(TextFieldGrey(State, focused, FDarkMode)));
}

void TWin11Painter::DrawAppBarToggleButton(int Dpi, TCanvas& Canvas, const RECT& Rect, const TZelGlyph& Image,
                                           const std::wstring& Caption, bool IsToggled, const TZelControlState& State) {
  // An untoggled button keeps the plain app-bar face, so nothing is painted over it.
  if (!IsToggled)
    return;
  TCanvasGraphics canvasGraphics(Canvas);
  Gdiplus::Graphics& gr = canvasGraphics.Get();
  gr.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
  gr.SetPixelOffsetMode(Gdiplus::PixelOffsetModeHighQuality);
  const int width = Rect.right - Rect.left, height = Rect.bottom - Rect.top;
  // The accent face is inset 3 pixels on every side (6 off width and height) and rounded with
  // 8-pixel corners.
  const int corner = calc(Dpi, 8);
  const auto face = GetRoundRectPath(
      ToRectF(static_cast<float>(Rect.left + calc(Dpi, 3)), static_cast<float>(Rect.top + calc(Dpi, 3)),
              static_cast<float>(width - calc(Dpi, 6)), static_cast<float>(height - calc(Dpi, 6))),
      corner, corner, corner, corner);
  gr.FillPath(ActiveBrush.get(), face.get());
  // On the accent the content and the hover and press shading take the colour that stands out on it.
  const uint32_t contrast = FDarkMode ? 0xFF000000 : 0xFFFFFFFF;
  // The shade is 50 while pressed, 30 while hovered, otherwise 0. A zero makes the if-condition
  // false, so no overlay is filled.
  if (const uint8_t shade = State.MouseDown ? 50 : (State.Hovered ? 30 : 0)) {
    const Gdiplus::SolidBrush overlay(Gdiplus::Color(ChangeOpacity(shade, contrast)));
    gr.FillPath(&overlay, face.get());
  }
  // When disabled, the contrast colour is drawn at alpha 128 for both the glyph and the caption.
  const uint32_t content = ChangeOpacity(State.Enabled ? 255 : 128, contrast);
  const int inset = calc(Dpi, 9);
  // Without a caption the glyph has the whole face; with one it takes a square at the left.
  const RECT glyphRect{Rect.left + inset, Rect.top + inset, (Caption.empty() ? Rect.right : Rect.left + height) - inset,
                       Rect.bottom - inset};
  Image.Draw(gr, glyphRect, content, Dpi);
  RECT textRect = Rect;
  // This offset follows the glyph's ImageType, not whether a caption exists. The text starts 36
  // pixels in when there is a glyph, 8 when there is none.
  textRect.left = Rect.left + calc(Dpi, Image.ImageType() != itNone ? 36 : 8);
  DrawColoredText(Dpi, gr, textRect, Caption, content, {}, 14, TZelAlignment::Left, TZelAlignment::Center);
}

void TWin11Painter::DrawBreadcrumbsBar(int Dpi, TCanvas& Canvas, const RECT&, const std::vector<std::wstring>& Items,
                                       int ItemIndex, const std::vector<RECT>& ItemRects, TZelTextStyle TextStyle,
                                       const TZelControlState& State) {
  TCanvasGraphics canvasGraphics(Canvas);
  Gdiplus::Graphics& gr = canvasGraphics.Get();
  gr.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
  // A single em size, taken from the text style, is used for every item and also sets the
  // chevron's width.
  const int size = TextStylePixels(TextStyle);
  // An item without a rectangle has no place to be drawn.
  const size_t count = std::min(Items.size(), ItemRects.size());
  for (size_t i = 0; i < count; ++i) {
    const RECT& item = ItemRects[i];
    // Current is tested against Items.size(), not against the drawn count. It is the last entry of
    // Items, which carries no chevron.
    const bool current = i + 1 == Items.size();
    uint32_t color = State.Enabled ? FTextColor : FDisabledTextColor;
    // The current location is never dimmed: it is not a link.
    if (State.Enabled && !current && static_cast<int>(i) == ItemIndex) {
      if (State.Hovered)
        color = ChangeOpacity(150, color);
      if (State.MouseDown)
        color = ChangeOpacity(100, color);
    }
    DrawColoredText(Dpi, gr, item, Items[i], color, {}, size, TZelAlignment::Left, TZelAlignment::Center);
    if (!current) {
      // The chevron sits in a box just after the item, one em wide (scaled). Its glyph is two
      // thirds of the em: size 14 gives 14 - 4 = 10.
      const RECT chevron{item.right, item.top, item.right + calc(Dpi, size), item.bottom};
      DrawSymbol2(Dpi, gr, chevron, L"\uE00F", FTextColor, size - size / 3);
    }
  }
  // -1 (no item) maps to the first item. Any other negative index, or one past the drawn items,
  // gets no focus outline.
  const int focused = ItemIndex == -1 ? 0 : ItemIndex;
  if (focused >= 0 && static_cast<size_t>(focused) < count)
    DrawKeyboardFocus(Dpi, gr, ItemRects[static_cast<size_t>(focused)], State);
}

void TWin11Painter::DrawCalendarItem(int Dpi, Gdiplus::Graphics& gr, const RECT& Rect, const std::wstring& Text,
                                     const TZelCalendarDayLook& Look, const TZelControlState& State) {
  // These modes are set on the caller's Graphics and stay set after the call.
  gr.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
  gr.SetPixelOffsetMode(Gdiplus::PixelOffsetModeHighQuality);
  const Gdiplus::RectF cell = ToRectF(Rect);
  const uint8_t accentAlpha = State.Enabled ? 255 : 128;
  // Days without IsStrong start in the disabled text colour. Hover, selection and today can
  // replace it.
  uint32_t textColor = Look.IsStrong ? FTextColor : FDisabledTextColor;
  if (State.Hovered) {
    // The hover disc is fainter while pressed (alpha 5 instead of 10), and the pressed day's text
    // turns to the disabled colour.
    const Gdiplus::SolidBrush hover(Gdiplus::Color(ChangeOpacity(State.MouseDown ? 5 : 10, FTextColor)));
    gr.FillEllipse(&hover, cell);
    if (State.MouseDown)
      textColor = FDisabledTextColor;
  }
  if (Look.IsSelected) {
    const auto penWidth = static_cast<float>(calc(Dpi, 1));
    const Gdiplus::Pen ring(Gdiplus::Color(FActiveColor), penWidth);
    // Inset by half the pen so that the ring lies inside the cell.
    gr.DrawEllipse(
        &ring, ToRectF(cell.X + penWidth / 2, cell.Y + penWidth / 2, cell.Width - penWidth, cell.Height - penWidth));
    // A selected day's text takes the accent, unless today's disc overrides it just below.
    textColor = FActiveColor;
  }
  if (Look.IsToday) {
    Gdiplus::RectF disc = cell;
    if (Look.IsSelected)
      disc.Inflate(static_cast<float>(-calc(Dpi, 2)), static_cast<float>(-calc(Dpi, 2)));
    const Gdiplus::SolidBrush fill(Gdiplus::Color(ChangeOpacity(accentAlpha, FActiveColor)));
    gr.FillEllipse(&fill, disc);
    // Text on the accent disc takes the background colour so it stands out.
    textColor = ColorToArgb(FBGCol);
  }
  if (Look.IsMarked) {
    // Example: a 40×40 cell gives an 8-pixel dot. It is centred across, and its top is at 16 + 12
    // = 28, below the centred text.
    const float mark = std::min(cell.Width, cell.Height) / 5;
    // On today's disc the dot uses the text colour (the background colour) so it shows on the
    // accent. Elsewhere it uses the accent.
    const Gdiplus::SolidBrush dot(Gdiplus::Color(Look.IsToday ? textColor : ChangeOpacity(accentAlpha, FActiveColor)));
    gr.FillEllipse(
        &dot, ToRectF(cell.X + (cell.Width - mark) / 2, cell.Y + (cell.Height - mark) / 2 + 1.5f * mark, mark, mark));
  }
  // Disabling halves the alpha after every other colour choice, whatever colour was chosen.
  if (!State.Enabled)
    textColor = ChangeOpacity(128, textColor);
  DrawColoredText(Dpi, gr, Rect, Text, textColor, {}, 14, TZelAlignment::Center, TZelAlignment::Center);
}

void TWin11Painter::DrawRadioButton(int Dpi, TCanvas& Canvas, const RECT& Rect, const std::wstring& Caption,
                                    bool IsChecked, const TZelControlState& State) {
  TCanvasGraphics canvasGraphics(Canvas);
  Gdiplus::Graphics& gr = canvasGraphics.Get();
  gr.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
  RECT captionRect = Rect;
  captionRect.left = Rect.left + calc(Dpi, 35);
  // The caption starts 35 pixels in, right of the 20-pixel mark at x 7.
  DrawText2(Dpi, gr, captionRect, Caption, State.Enabled, {}, 14, TZelAlignment::Left, TZelAlignment::Center);
  const uint8_t alpha = State.Enabled ? 255 : 128;
  // The mark is a 20-pixel circle at (7, 9). Its centre is therefore at (17, 19).
  const Gdiplus::RectF circle = ScaledSquare(Dpi, Rect, 7, 9, 20);
  if (IsChecked) {
    const Gdiplus::SolidBrush fill(Gdiplus::Color(ChangeOpacity(alpha, FActiveColor)));
    gr.FillEllipse(&fill, circle);
  } else {
    if (State.Hovered) {
      const Gdiplus::SolidBrush hover(Gdiplus::Color(FDarkMode ? 0x14999999 : 0x28858585));
      gr.FillEllipse(&hover, circle);
    }
    const Gdiplus::Pen outline(Gdiplus::Color(MakeGray(alpha, FDarkMode ? 153 : 133)),
                               static_cast<float>(calc(Dpi, 1)));
    gr.DrawEllipse(&outline, circle);
  }
  // The dot shows under a press before the button is checked; it grows under the pointer.
  if (IsChecked || State.MouseDown) {
    const Gdiplus::SolidBrush dot(Gdiplus::Color(MakeGray(alpha, FDarkMode ? 32 : 240)));
    // Both dots share the mark's centre: 10 + 7 = 11 + 6 = 17 and 12 + 7 = 13 + 6 = 19. Only their
    // size changes, 14 against 12.
    const bool large = State.Hovered && !State.MouseDown;
    gr.FillEllipse(&dot, large ? ScaledSquare(Dpi, Rect, 10, 12, 14) : ScaledSquare(Dpi, Rect, 11, 13, 12));
  }
  // The focus outline is drawn last, so it lies over the mark and the caption.
  DrawKeyboardFocus(Dpi, gr, Rect, State);
}

void TWin11Painter::DrawTimePicker(int Dpi, TCanvas& Canvas, const RECT& Rect, const std::wstring& TextH,
                                   const std::wstring& TextM, const std::wstring& TextAM,
                                   const TZelControlState& State) {
  TCanvasGraphics canvasGraphics(Canvas);
  Gdiplus::Graphics& gr = canvasGraphics.Get();
  gr.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
  gr.SetPixelOffsetMode(Gdiplus::PixelOffsetModeHighQuality);
  const int width = Rect.right - Rect.left, height = Rect.bottom - Rect.top;
  const auto left = static_cast<float>(Rect.left), top = static_cast<float>(Rect.top);
  // The pen follows the DPI in whole pixels: 1 at 96 DPI, 2 at 192 DPI.
  const auto penWidth = static_cast<float>(Round(Dpi / 96.0));
  // Shifting strokes by half the pen width centres them on pixel rows instead of between them.
  const float f = penWidth / 2;
  const int corner = calc(Dpi, 8);
  const auto field =
      GetRoundRectPath(ToRectF(left + calc(Dpi, 3) - f, top + calc(Dpi, 3) - f,
                               static_cast<float>(width - calc(Dpi, 6)), static_cast<float>(height - calc(Dpi, 6))),
                       corner, corner, corner, corner);
  const Gdiplus::SolidBrush fill(
      Gdiplus::Color(0xFF000000 | TextFieldGrey(State, State.Focus != fsUnfocused, FDarkMode)));
  gr.FillPath(&fill, field.get());
  const Gdiplus::Pen line(Gdiplus::Color(FDarkMode ? 0x19999999 : 0x32858585), penWidth);
  gr.DrawPath(&line, field.get());
  if (!State.MouseDown) {
    // The doubled edge gives the field its depth: lit from above in dark mode, shaded below in light.
    const float y = FDarkMode ? top + calc(Dpi, 3) - f : top + height - calc(Dpi, 3) - f;
    gr.DrawLine(&line, left + calc(Dpi, 6), y, left + width - calc(Dpi, 6), y);
  }
  const int columns = TextAM.empty() ? 2 : 3;
  // Columns take the integer share of the width. Example: 100 pixels in 3 columns gives 33 each,
  // leaving the last pixel outside every column.
  const int column = width / columns;
  for (int i = 1; i < columns; ++i) {
    // A divider goes only between columns, at each column's left edge less half a pen.
    const float x = left + i * column - f;
    gr.DrawLine(&line, x, top + calc(Dpi, 3), x, top + height - calc(Dpi, 4) - f);
  }
  // While pressed, enabled text drops to alpha 180.
  const uint32_t color = State.Enabled ? ChangeOpacity(State.MouseDown ? 180 : 255, FTextColor) : FDisabledTextColor;
  const std::wstring* texts[] = {&TextH, &TextM, &TextAM};
  // Only the first `columns` texts are drawn, so TextAM is left out in the two-column layout.
  for (int i = 0; i < columns; ++i)
    DrawColoredText(Dpi, gr, {Rect.left + i * column, Rect.top, Rect.left + (i + 1) * column, Rect.bottom}, *texts[i],
                    color, {}, 14, TZelAlignment::Center, TZelAlignment::Center);
  DrawKeyboardFocus(Dpi, gr, Rect, State);
}

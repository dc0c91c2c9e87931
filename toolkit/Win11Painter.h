#pragma once
#include <string>
#include <vector>

#include "platform/forms/ScrollRange.h"
#include "toolkit/PainterBase.h"
#include "toolkit/ZelViewLook.h"

class TEdit;
class TRichEdit;
class TZelGlyph;
class TZelItemTile;

// The Windows 11 look: one drawing operation per kind of control, virtual so that another look can
// replace it. The control hands its own values, then its look as one state value.
class TWin11Painter : public TPainter {
public:
  virtual void DrawTextBlock(int Dpi, TCanvas& Canvas, const RECT& Rect, const std::wstring& Caption, uint8_t Opacity,
                             TFontStyles Style, TZelTextStyle TextStyle, TZelAlignment HorizAlignment,
                             TZelAlignment VertAlignment, const TZelControlState& State);
  virtual void DrawSeparator(int Dpi, Gdiplus::Graphics& gr, const Gdiplus::RectF& Rect, TZelOrientation Orientation,
                             const TZelControlState& State);
  virtual void DrawBorder(int Dpi, Gdiplus::Graphics& gr, const Gdiplus::RectF& Rect, const TZelBorderLook& Look,
                          const TZelControlState& State);
  // A caption button: the hover and press background (red for a hot close button) and, when shown, the
  // glyph, dimmed while the window is inactive.
  virtual void DrawSystemButton(int Dpi, Gdiplus::Graphics& gr, const RECT& Rect, const std::wstring& Caption,
                                TZelSystemButtonType ButtonType, bool ShowCaption, bool Active,
                                const TZelControlState& State);
  // A flat command face: a faint overlay of the text colour when hovered or pressed, the glyph at the
  // left (filling the face without a caption), the caption after it.
  virtual void DrawAppBarButton(int Dpi, TCanvas& Canvas, const RECT& Rect, const TZelGlyph& Image,
                                const std::wstring& Caption, const TZelControlState& State);
  // The same face filled with a swatch running from Color at the left to Color2 at the right (0 for
  // Color is transparent; 0 for Color2 repeats Color); glyph, caption and overlay in the text colour
  // that stands out on the swatch.
  virtual void DrawAppBarColoreButton(int Dpi, TCanvas& Canvas, const RECT& Rect, const TZelGlyph& Image,
                                      const std::wstring& Caption, uint32_t Color, uint32_t Color2,
                                      const TZelControlState& State);
  // The right-hand text of a menu row (its shortcut, or the submenu arrow) in the secondary text colour,
  // right-aligned in the row less its right margin. Glyph and caption are the row's app-bar face.
  virtual void DrawMenuItemButton(int Dpi, Gdiplus::Graphics& Gr, const RECT& Rect, const TZelGlyph& Image,
                                  const std::wstring& Caption, const std::wstring& Shortcut,
                                  const TZelControlState& State);
  // A thin line across a horizontal separator row, or down a vertical one leaving its ends free.
  virtual void DrawAppBarSeparator(int Dpi, Gdiplus::Graphics& gr, const Gdiplus::RectF& Rect,
                                   TZelOrientation Orientation, const TZelControlState& State);
  // The thumb over the part of the range that shows, a thin line, or with State.Hovered (the bar's wide
  // look) a wider thumb on a faint track; both against the right edge of Rect.
  virtual void DrawScrollBar(int Dpi, Gdiplus::Graphics& gr, const Gdiplus::RectF& Rect, const TScrollRange& Range,
                             const TZelControlState& State);
  // A splitter's face over its background: vertical when narrower than high, else horizontal.
  virtual void DrawSplitter(int Dpi, Gdiplus::Graphics& Gr, const RECT& Rect, const TZelSplitterLook& Look,
                            const TZelControlState& State);
  // Item views: the rows of a list that show, or every cell of a grid, with the hover and selection
  // looks, the drop mark and the scroll indicator. Rect is the view's client area less its last pixel.
  virtual void DrawListView(int Dpi, TCanvas& Canvas, const RECT& Rect, const TZelViewLook& Look,
                            const TZelControlState& State);
  virtual void DrawGridView(int Dpi, TCanvas& Canvas, const RECT& Rect, const TZelViewLook& Look,
                            const TZelControlState& State);
  // Tiles on a grid of GridSize-pixel cells (at 96 DPI) from the view's corner, scrolled by the look's
  // Offset: each tile paints itself, a frame (or the caller's handler) marks the tile under the pointer
  // and the selected one, DragRect (in cells) shows where a dragged tile would land, and the scroll
  // indicator spans the tiles' height and four cells more. Items that are no tiles are left out.
  virtual void DrawTileView(int Dpi, TCanvas& Canvas, const RECT& Rect, unsigned GridSize, const RECT& DragRect,
                            const TZelViewLook& Look, const TZelControlState& State);
  // The closed field of a combo box: a rounded card, the text in TextRect and a chevron at the right.
  virtual void DrawComboBox(int Dpi, TCanvas& Canvas, const RECT& Rect, const RECT& TextRect, const std::wstring& Text,
                            const TZelControlState& State);
  // A text field: a rounded field filled by state, a faint outline and a bottom line that becomes a
  // two-pixel accent bar while the field has the focus.
  virtual void DrawTextBox(int Dpi, Gdiplus::Graphics& gr, const Gdiplus::RectF& Rect, const TZelControlState& State);
  // Gives a text field's inner editor the field's fill and the text colour, so that it merges into it.
  virtual void ColorizeEditor(TEdit& Edit, const TZelControlState& State);
  // The dialog button: a light rounded face with one edge doubled (the bottom in light mode, the top
  // in dark mode) while not pressed, and the caption centred.
  virtual void DrawButton(int Dpi, TCanvas& Canvas, const RECT& Rect, const std::wstring& Caption,
                          const TZelControlState& State);
  // The accent-filled button of a dialog's main action, with a shadow inside its lower edge.
  virtual void DrawActiveButton(int Dpi, TCanvas& Canvas, const RECT& Rect, const std::wstring& Caption,
                                const TZelControlState& State);
  // A link: the caption in the accent text colour over a faint hover or press overlay.
  virtual void DrawHyperlinkButton(int Dpi, TCanvas& Canvas, const RECT& Rect, const std::wstring& Caption,
                                   TZelAlignment HorizAlignment, const TZelControlState& State);
  // The switch: a pill track (outlined when off, accent-filled when on), its round knob, and Text to
  // the right of it.
  virtual void DrawToggle(int Dpi, TCanvas& Canvas, const RECT& Rect, const std::wstring& Text, bool IsOn,
                          const TZelControlState& State);
  // The check box: a rounded box (outlined, or accent-filled with a check mark) and the caption.
  virtual void DrawCheckBox(int Dpi, TCanvas& Canvas, const RECT& Rect, const std::wstring& Caption, bool IsChecked,
                            const TZelControlState& State);
  // The slider: its rail, filled with the accent up to the thumb (or painted by BGPaint, which gets
  // Sender), the ticks and the round thumb with its accent dot.
  virtual void DrawSlider(int Dpi, TCanvas& Canvas, const RECT& Rect, const TBGPaintEvent& BGPaint, TComponent* Sender,
                          const TZelSliderLook& Look, const TZelControlState& State);

  // Gives a rich-text editor the colours of a text field's inner editor.
  virtual void ColorizeRichEditor(TRichEdit& Edit, const TZelControlState& State);
  // The toggled face of an app-bar toggle button: the accent fill with the glyph and caption in the
  // contrasting colour. Nothing is drawn while not toggled (the plain app-bar face stands then).
  virtual void DrawAppBarToggleButton(int Dpi, TCanvas& Canvas, const RECT& Rect, const TZelGlyph& Image,
                                      const std::wstring& Caption, bool IsToggled, const TZelControlState& State);
  // A path of locations: each item's text in its rectangle, a chevron after every item but the last,
  // which is the current location. Only ItemIndex dims while hovered or pressed.
  virtual void DrawBreadcrumbsBar(int Dpi, TCanvas& Canvas, const RECT& Rect, const std::vector<std::wstring>& Items,
                                  int ItemIndex, const std::vector<RECT>& ItemRects, TZelTextStyle TextStyle,
                                  const TZelControlState& State);
  // One day of a calendar: a round hover, a ring for the selected day, an accent disc for today and a
  // dot below the text for a marked day.
  virtual void DrawCalendarItem(int Dpi, Gdiplus::Graphics& gr, const RECT& Rect, const std::wstring& Text,
                                const TZelCalendarDayLook& Look, const TZelControlState& State);
  // The radio button: a round mark (outlined, or accent-filled with a dot) and the caption.
  virtual void DrawRadioButton(int Dpi, TCanvas& Canvas, const RECT& Rect, const std::wstring& Caption, bool IsChecked,
                               const TZelControlState& State);
  // A time field of two columns (hour, minute) or three (with TextAM) divided by thin lines.
  virtual void DrawTimePicker(int Dpi, TCanvas& Canvas, const RECT& Rect, const std::wstring& TextH,
                              const std::wstring& TextM, const std::wstring& TextAM, const TZelControlState& State);

private:
  // The focus outline over the whole control, one pixel in from its right and bottom edges, while the
  // focus came from the keyboard.
  void DrawKeyboardFocus(int Dpi, Gdiplus::Graphics& gr, const RECT& Rect, const TZelControlState& State);
  // The standard frame of a highlighted or selected tile, filled faintly when highlighted.
  void DrawTileFrame(int Dpi, Gdiplus::Graphics& gr, const Gdiplus::RectF& F, const TZelItemTile& Tile,
                     bool Highlighted, const TZelControlState& State);
  // The flat command face's faint overlay of the text colour, while hovered or pressed.
  void FillFaceOverlay(int Dpi, Gdiplus::Graphics& gr, const RECT& Rect, const TZelControlState& State);
  void DrawSliderTicks(Gdiplus::Graphics& gr, const Gdiplus::Pen& pen, int Dpi, int length, int64_t range,
                       const TZelSliderLook& Look);
};

// The distance the slider's thumb travels in a control Width pixels wide: the width less the inset on
// both sides and the thumb itself (ThumbDiameter at 96 DPI). Drawing and pointer mapping both use it.
int SliderTrackLength(int Dpi, int Width, int ThumbDiameter = 22);

// The em size in pixels at 96 DPI with which a text style is drawn.
int TextStylePixels(TZelTextStyle style);

// The fill of a text field and of the fields drawn like one (0xRRGGBB; the greys read the same as
// TColor): by disabled, focused, hovered or normal.
uint32_t TextFieldGrey(const TZelControlState& State, bool focused, bool dark);

// Makes the global Painter; call after InitializeFontUtils and after GDI+ has started, before any window
// is made. FinalizeWin11Painter clears Painter and then frees it; call it before GDI+ shuts down.
void InitializeWin11Painter();
void FinalizeWin11Painter();

// The one painter of the program (not owned here): made by InitializeWin11Painter after GDI+ has
// started and freed by FinalizeWin11Painter before GDI+ shuts down; null outside that span.
extern TWin11Painter* Painter;

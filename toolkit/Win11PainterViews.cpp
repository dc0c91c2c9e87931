// The item views and the combo box field of the Windows 11 look.
#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/forms/CanvasGraphics.h"
#include "platform/rtl/Rounding.h"
#include "toolkit/Win11Painter.h"
#include "toolkit/ZelGeometry.h"
#include "toolkit/ZelItemList.h"
#include "toolkit/ZelItemTile.h"
#include "toolkit/ZelViewGeometry.h"

namespace {

// All four corners use the same radius, `box`.
void FillRounded(const TPainter& painter, Gdiplus::Graphics& gr, const Gdiplus::RectF& r, int box, uint32_t argb) {
  const auto path = painter.GetRoundRectPath(r, box, box, box, box);
  Gdiplus::SolidBrush brush{Gdiplus::Color(argb)};
  gr.FillPath(&brush, path.get());
}

void DrawViewBorder(const TPainter& painter, Gdiplus::Graphics& gr, const RECT& Rect) {
  // The pen is one pixel wide. Rect is the client area less its last pixel, so the right and
  // bottom lines stay inside the view.
  Gdiplus::Pen pen(Gdiplus::Color(painter.DarkMode() ? 0x80999999 : 0x80858585));
  gr.DrawRectangle(&pen, ToRectF(Rect));
}

// The thumb of the overlay scroll indicator, against the right edge, wide while expanded.
void DrawScrollIndicator(TPainter& painter, int Dpi, Gdiplus::Graphics& gr, const RECT& Rect, int content, int offset,
                         bool expanded) {
  const int H = Rect.bottom - Rect.top;
  const int W = Rect.right - Rect.left;
  // No thumb is drawn when the content fits the view. The check also keeps the divisions below
  // from using a zero content size.
  if (content <= H || content <= 0)
    return;
  // This works out to H × H / content. Example: H 200 and content 800 give 200 × 25 / 100 = 50
  // pixels.
  const float thumbHeight = static_cast<float>(H) * (static_cast<float>(H) * 100 / content) / 100;
  // Offset is negative once scrolled down, because rows are placed at i × h + Offset. Example:
  // offset -400 with H 200 and content 800 puts the thumb 100 pixels down.
  const float thumbTop = static_cast<float>(Rect.top) + static_cast<float>(-offset) * H / content;
  // Either width leaves a 3-pixel gap at the right edge: 9 - 6 when expanded, 5 - 2 otherwise.
  const int left = Rect.left + W - TPainter::calc(Dpi, expanded ? 9 : 5);
  const int width = TPainter::calc(Dpi, expanded ? 6 : 2);
  const auto path =
      painter.GetVertPillPath(ToRectF(static_cast<float>(left), thumbTop, static_cast<float>(width), thumbHeight));
  // The thumb is the text colour at alpha 70, so it follows the light or dark look.
  Gdiplus::SolidBrush brush{Gdiplus::Color(TPainter::ChangeOpacity(70, painter.FTextColor))};
  gr.FillPath(&brush, path.get());
}

void DrawDropMark(const TPainter& painter, int Dpi, Gdiplus::Graphics& gr, const Gdiplus::RectF& mark) {
  // The mark is the accent at alpha 50 with 6-pixel corners, so the content under it stays
  // visible.
  FillRounded(painter, gr, mark, TPainter::calc(Dpi, 6), TPainter::ChangeOpacity(50, painter.FActiveColor));
}

// The mark of where a drop would go: a bar at the item's near edge (Before), the whole item (Over) or a
// bar at its far edge (After); the edges are the top and bottom of a list row, the sides of a grid cell.
void DrawDropPosition(const TPainter& painter, int Dpi, Gdiplus::Graphics& gr, const Gdiplus::RectF& F,
                      TZelDragPosition position, bool alongX) {
  // The 6-pixel bar is centred on the edge by starting it 3 pixels before it. In the grid's Before
  // case the bar is kept from starting left of x 0.
  const float bar = static_cast<float>(TPainter::calc(Dpi, 6));
  const float half = static_cast<float>(TPainter::calc(Dpi, 3));
  Gdiplus::RectF mark = F;
  if (position == TZelDragPosition::Before && alongX)
    mark = ToRectF(std::max(0.0f, F.X - half), F.Y, bar, F.Height);
  else if (position == TZelDragPosition::Before)
    mark = ToRectF(F.X, F.Y - half, F.Width, bar);
  else if (position == TZelDragPosition::After && alongX)
    mark = ToRectF(F.X + F.Width - half, F.Y, bar, F.Height);
  else if (position == TZelDragPosition::After)
    mark = ToRectF(F.X, F.Y + F.Height - half, F.Width, bar);
  else if (position != TZelDragPosition::Over)
    return;
  DrawDropMark(painter, Dpi, gr, mark);
}

// A GDI+ surface on the view's canvas with anti-aliased shapes and text, and the view's frame.
void BeginViewPaint(const TPainter& painter, Gdiplus::Graphics& gr, const RECT& Rect, bool ShowBorder) {
  gr.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
  gr.SetTextRenderingHint(Gdiplus::TextRenderingHintAntiAliasGridFit);
  if (ShowBorder)
    DrawViewBorder(painter, gr, Rect);
}

}  // namespace

void TWin11Painter::DrawListView(int Dpi, TCanvas& Canvas, const RECT& Rect, const TZelViewLook& Look,
                                 const TZelControlState& State) {
  TCanvasGraphics canvasGraphics(Canvas);
  Gdiplus::Graphics& gr = canvasGraphics.Get();
  BeginViewPaint(*this, gr, Rect, Look.ShowBorder);
  const int W = Rect.right - Rect.left;
  const int H = Rect.bottom - Rect.top;
  // A null item list is laid out as zero items, so only the frame and no rows are drawn.
  const TZelViewLayout layout =
      TZelViewLayout::List(Look.Items ? Look.Items->Count() : 0, calc(Dpi, Look.ItemHeight), W, H);
  const int h = layout.RowPitch;
  const int count = layout.Count;
  std::optional<Gdiplus::RectF> dropRect;
  if (count > 0) {
    // The first visible row is the scrolled distance divided by the row pitch. Example: Offset -95
    // with h 40 gives row 2, clamped to the last row.
    const int first = std::min(-Look.Offset / h, count - 1);
    // Adding ceil(H / h) rows covers a partly shown row at the bottom. Example: H 200 and h 40
    // draw rows 2 to 7, the last one starting at 185.
    const int last = std::min(count - 1, first + static_cast<int>(std::ceil(static_cast<double>(H) / h)));
    // A positive Offset makes `first` negative, so drawing starts at row 0.
    for (int i = std::max(0, first); i <= last; ++i) {
      TZelItemBase* item = Look.Items->Items(i);
      const int top = Rect.top + i * h + Look.Offset;
      Gdiplus::RectF F =
          ToRectF(static_cast<float>(Rect.left), static_cast<float>(top), static_cast<float>(W), static_cast<float>(h));
      // Only the rectangle is remembered here. The drop mark is drawn after the loop, so rows
      // painted later cannot cover it.
      if (item == Look.DragOver)
        dropRect = F;
      // The rounded background is inset 4 pixels at the left, 3 at the right and 2 at the top and
      // bottom.
      const Gdiplus::RectF background(F.X + calc(Dpi, 4), F.Y + calc(Dpi, 2), F.Width - calc(Dpi, 7),
                                      F.Height - calc(Dpi, 4));
      gr.SetPixelOffsetMode(Gdiplus::PixelOffsetModeHighQuality);
      if (item == Look.Highlighted) {
        // A caller's handler replaces the default fill and gets the whole row rectangle, not the
        // inset background.
        if (Look.OnDrawHighlight)
          (*Look.OnDrawHighlight)(Look.Sender, gr, F);
        else
          FillRounded(*this, gr, background, calc(Dpi, 8), ChangeOpacity(State.MouseDown ? 7 : 10, FTextColor));
      }
      if (item == Look.Selected) {
        if (Look.OnDrawSelection) {
          (*Look.OnDrawSelection)(Look.Sender, gr, F);
        } else {
          FillRounded(*this, gr, background, calc(Dpi, 8), ChangeOpacity(10, FTextColor));
          // The selection pill is 3 pixels wide at the background's left, leaving 12 pixels at the
          // top and bottom. Example: a 40-pixel row gets a 16-pixel pill.
          const auto pill = GetVertPillPath(ToRectF(F.X + calc(Dpi, 4), F.Y + calc(Dpi, 12),
                                                    static_cast<float>(calc(Dpi, 3)), F.Height - calc(Dpi, 24)));
          gr.FillPath(ActiveBrush.get(), pill.get());
        }
        if (State.Focus == fsKeyboard)
          DrawFocusRect(Dpi, gr, F);
      }
      // The item paints after the hover and selection looks, so its content lies above them.
      item->Paint(gr, {Rect.left, top, Rect.left + W, top + h});
      // With keyboard focus and nothing selected, the first row carries the focus outline, so
      // focus stays visible.
      if (i == 0 && State.Focus == fsKeyboard && !Look.Selected)
        DrawFocusRect(Dpi, gr, F);
    }
  }
  if (dropRect)
    DrawDropPosition(*this, Dpi, gr, *dropRect, Look.DragPosition, false);
  if (Look.ShowIndicator)
    DrawScrollIndicator(*this, Dpi, gr, Rect, layout.ContentHeight(), Look.Offset, Look.ScrollExpanded);
}

void TWin11Painter::DrawGridView(int Dpi, TCanvas& Canvas, const RECT& Rect, const TZelViewLook& Look,
                                 const TZelControlState& State) {
  TCanvasGraphics canvasGraphics(Canvas);
  Gdiplus::Graphics& gr = canvasGraphics.Get();
  // Pixel offset mode is set once here, before the view frame is drawn. The list view sets it per
  // row instead.
  gr.SetPixelOffsetMode(Gdiplus::PixelOffsetModeHighQuality);
  BeginViewPaint(*this, gr, Rect, Look.ShowBorder);
  const int W = Rect.right - Rect.left;
  const int H = Rect.bottom - Rect.top;
  const int cw = calc(Dpi, Look.ItemWidth);
  const int ch = calc(Dpi, Look.ItemHeight);
  const int cd = calc(Dpi, Look.ItemDistance);
  // The grid's own layout (the client width is one more than Rect's), so that painted cells and hit
  // cells always agree on the columns.
  const TZelViewLayout layout = TZelViewLayout::Grid(Look.Items ? Look.Items->Count() : 0, cw, ch, cd, W + 1, H);
  std::optional<Gdiplus::RectF> dropRect;
  // This frame pen is 2 pixels wide at every DPI.
  Gdiplus::Pen frame(Gdiplus::Color(FTextColor), 2);
  for (int i = 0; i < layout.Count; ++i) {
    TZelItemBase* item = Look.Items->Items(i);
    // Cells start one item distance in from the corner. The column comes from the index modulo the
    // layout's column count, the row from RowOf, and the row position is shifted by Offset.
    const int x = Rect.left + cd + (i % layout.Columns) * layout.ColumnPitch;
    const int y = Rect.top + cd + layout.RowOf(i) * layout.RowPitch + Look.Offset;
    Gdiplus::RectF F =
        ToRectF(static_cast<float>(x), static_cast<float>(y), static_cast<float>(cw), static_cast<float>(ch));
    const bool highlighted = item == Look.Highlighted;
    const bool selected = item == Look.Selected;
    // Handlers draw before the item paints, so their looks lie under its content. The default
    // frame is drawn after it, on top.
    if (highlighted && Look.OnDrawHighlight)
      (*Look.OnDrawHighlight)(Look.Sender, gr, F);
    if (selected && Look.OnDrawSelection)
      (*Look.OnDrawSelection)(Look.Sender, gr, F);
    item->Paint(gr, {x, y, x + cw, y + ch});
    if (item == Look.DragOver)
      dropRect = F;
    // The default frame is inset 3 pixels on each side, with 8-pixel corners.
    const Gdiplus::RectF frameRect(F.X + calc(Dpi, 3), F.Y + calc(Dpi, 3), F.Width - calc(Dpi, 6),
                                   F.Height - calc(Dpi, 6));
    const int box = calc(Dpi, 8);
    // Hover and selection share one frame. It is drawn when either state has no handler of its
    // own.
    if ((highlighted && !Look.OnDrawHighlight) || (selected && !Look.OnDrawSelection)) {
      const auto path = GetRoundRectPath(frameRect, box, box, box, box);
      gr.DrawPath(&frame, path.get());
    }
    if (selected && State.Focus == fsKeyboard)
      DrawFocusRect(Dpi, gr, F);
    if (i == 0 && State.Focus == fsKeyboard && !Look.Selected)
      DrawFocusRect(Dpi, gr, F);
  }
  if (dropRect)
    DrawDropPosition(*this, Dpi, gr, *dropRect, Look.DragPosition, true);
  if (Look.ShowIndicator)
    DrawScrollIndicator(*this, Dpi, gr, Rect, layout.ContentHeight(), Look.Offset, Look.ScrollExpanded);
}

void TWin11Painter::DrawTileFrame(int Dpi, Gdiplus::Graphics& gr, const Gdiplus::RectF& F, const TZelItemTile& Tile,
                                  bool Highlighted, const TZelControlState& State) {
  // The 2-pixel frame is moved in by half its width so the whole stroke lies inside the 3-pixel
  // inset.
  const auto penWidth = static_cast<float>(calc(Dpi, 2));
  const Gdiplus::RectF frame(F.X + calc(Dpi, 3) + penWidth / 2, F.Y + calc(Dpi, 3) + penWidth / 2,
                             F.Width - calc(Dpi, 6) - penWidth, F.Height - calc(Dpi, 6) - penWidth);
  const int corner = calc(Dpi, Tile.CornerRadius());
  const auto path =
      Tile.CornerRadius() < 2 ? GetRectPath(frame) : GetRoundRectPath(frame, corner, corner, corner, corner);
  gr.SetPixelOffsetMode(Gdiplus::PixelOffsetModeHighQuality);
  if (Highlighted) {
    // The frame and its fill use white at fixed alphas in both light and dark mode. The fill is
    // stronger while pressed (0x32 against 0x14).
    const Gdiplus::SolidBrush fill{Gdiplus::Color(State.MouseDown ? 0x32FFFFFF : 0x14FFFFFF)};
    gr.FillPath(&fill, path.get());
  }
  const Gdiplus::Pen pen(Gdiplus::Color(0x80FFFFFF), penWidth);
  gr.DrawPath(&pen, path.get());
}

void TWin11Painter::DrawTileView(int Dpi, TCanvas& Canvas, const RECT& Rect, unsigned GridSize, const RECT& DragRect,
                                 const TZelViewLook& Look, const TZelControlState& State) {
  TCanvasGraphics canvasGraphics(Canvas);
  Gdiplus::Graphics& gr = canvasGraphics.Get();
  BeginViewPaint(*this, gr, Rect, Look.ShowBorder);
  // One cell is GridSize scaled to the DPI. Tile positions and sizes are counted in cells.
  const int cell = calc(Dpi, static_cast<int>(GridSize));
  // Tiles and the drop preview are placed in cells from the view's rectangle, scrolled by Offset.
  const auto cellRect = [&](int x, int y, int w, int h) {
    return ToRectF(static_cast<float>(Rect.left + x * cell), static_cast<float>(Rect.top + Look.Offset + y * cell),
                   static_cast<float>(w * cell), static_cast<float>(h * cell));
  };
  int bottom = 0;
  const int count = Look.Items ? Look.Items->Count() : 0;
  for (int i = 0; i < count; ++i) {
    auto* tile = dynamic_cast<TZelItemTile*>(Look.Items->Items(i));
    if (!tile)
      continue;  // only tiles have a place on the grid
    // `bottom` tracks the lowest tile edge, counted in cells.
    bottom = std::max(bottom, tile->Y() + tile->Height());
    Gdiplus::RectF F = cellRect(tile->X(), tile->Y(), tile->Width(), tile->Height());
    // The tile gets its cell rectangle truncated to whole pixels.
    tile->Paint(gr, {static_cast<LONG>(F.X), static_cast<LONG>(F.Y), static_cast<LONG>(F.X + F.Width),
                     static_cast<LONG>(F.Y + F.Height)});
    const bool highlighted = tile == Look.Highlighted;
    const bool selected = tile == Look.Selected;
    // Here the tile paints first, so any handler draws over it. The default frame follows with the
    // same either-state rule as the grid.
    if (highlighted && Look.OnDrawHighlight)
      (*Look.OnDrawHighlight)(Look.Sender, gr, F);
    if (selected && Look.OnDrawSelection)
      (*Look.OnDrawSelection)(Look.Sender, gr, F);
    if ((highlighted && !Look.OnDrawHighlight) || (selected && !Look.OnDrawSelection))
      DrawTileFrame(Dpi, gr, F, *tile, highlighted, State);
    // With keyboard focus, the outline marks the selected tile, or the first item when nothing is
    // selected.
    if (State.Focus == fsKeyboard && (selected || (i == 0 && !Look.Selected)))
      DrawFocusRect(Dpi, gr, F);
  }
  // A DragRect without width means there is no drop preview. Otherwise it is converted from cells
  // like the tiles.
  if (DragRect.right > DragRect.left)
    DrawDropMark(*this, Dpi, gr,
                 cellRect(DragRect.left, DragRect.top, DragRect.right - DragRect.left, DragRect.bottom - DragRect.top));
  if (Look.ShowIndicator)
    DrawScrollIndicator(*this, Dpi, gr, Rect, calc(Dpi, (bottom + 4) * static_cast<int>(GridSize)), Look.Offset,
                        Look.ScrollExpanded);
}

void TWin11Painter::DrawComboBox(int Dpi, TCanvas& Canvas, const RECT& Rect, const RECT& TextRect,
                                 const std::wstring& Text, const TZelControlState& State) {
  TCanvasGraphics canvasGraphics(Canvas);
  Gdiplus::Graphics& gr = canvasGraphics.Get();
  gr.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
  gr.SetPixelOffsetMode(Gdiplus::PixelOffsetModeHighQuality);
  const float W = static_cast<float>(Rect.right - Rect.left);
  const float H = static_cast<float>(Rect.bottom - Rect.top);
  // Unlike the time field, the pen never falls below one pixel.
  const float penWidth = static_cast<float>(std::max<int64_t>(1, Round(Dpi / 96.0)));
  const float e = penWidth / 2;
  // The field is placed from the canvas origin, not from Rect.left and Rect.top. Rect supplies
  // only the width and height.
  const Gdiplus::RectF outline(calc(Dpi, 4) - e, calc(Dpi, 4) - e, W - calc(Dpi, 6), H - calc(Dpi, 6));
  const auto path = GetRoundRectPath(outline, calc(Dpi, 8), calc(Dpi, 8), calc(Dpi, 8), calc(Dpi, 8));
  // Disabled wins over focus, focus over hover. These are 0–255 greys, chosen separately for dark
  // and light mode.
  uint8_t grey;
  if (!State.Enabled)
    grey = FDarkMode ? 32 : 246;
  else if (State.Focus != fsUnfocused)
    grey = FDarkMode ? 31 : 255;
  else if (State.Hovered)
    grey = FDarkMode ? 50 : 245;
  else
    grey = FDarkMode ? 45 : 249;
  Gdiplus::SolidBrush fill{Gdiplus::Color(MakeGray(grey))};
  gr.FillPath(&fill, path.get());
  Gdiplus::Pen edge(Gdiplus::Color(FDarkMode ? 0x19999999 : 0x32858585), penWidth);
  gr.DrawPath(&edge, path.get());
  // One more stroke darkens the edge that faces the light, unless the field is pressed.
  if (!State.MouseDown) {
    // The line doubles the top edge in dark mode and the bottom edge (H - 2) in light mode.
    const float y = FDarkMode ? calc(Dpi, 4) - e : H - calc(Dpi, 2) - e;
    gr.DrawLine(&edge, static_cast<float>(calc(Dpi, 6)), y, W - calc(Dpi, 6), y);
  }
  // TextRect is used as the caller placed it. It is not moved with the field's inset.
  DrawText2(Dpi, gr, TextRect, Text, State.Enabled, {}, 14, TZelAlignment::Left, TZelAlignment::Center);
  Gdiplus::Pen chevron(Gdiplus::Color(ChangeOpacity(175, FTextColor)), penWidth);
  // The two middle points lie one pixel apart, which flattens the chevron's tip. Example: at 96
  // DPI with W 200, the points run 173,17 → 176,20 → 177,20 → 180,17.
  const Gdiplus::PointF points[] = {
      {W - calc(Dpi, 27), static_cast<float>(calc(Dpi, 17))},
      {W - calc(Dpi, 24), static_cast<float>(calc(Dpi, 20))},
      {W - calc(Dpi, 24) + 1, static_cast<float>(calc(Dpi, 20))},
      {W - calc(Dpi, 20), static_cast<float>(calc(Dpi, 17))},
  };
  gr.DrawLines(&chevron, points, 4);
  if (State.Focus == fsKeyboard)
    DrawFocusRect(Dpi, gr, ToRectF(0, 0, W, H));
}

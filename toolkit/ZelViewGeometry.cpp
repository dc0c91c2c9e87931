/*
 * Pixel arithmetic for item views: a List or Grid layout maps points to item indices and indices
 * to rectangles. ClampOffset holds the scroll offset between Height minus ContentHeight and 0, so
 * content pixel p shows at client y p + Offset. Free functions handle drag zones, key navigation,
 * hover after touch and where the drag picture is placed.
 */
#include "toolkit/ZelViewGeometry.h"

#include <algorithm>
#include <climits>
#include <cmath>

TZelViewLayout TZelViewLayout::List(int Count, int ItemHeight, int Width, int Height) {
  TZelViewLayout layout;
  layout.Count = std::max(0, Count);
  layout.RowPitch = std::max(1, ItemHeight);
  layout.ColumnPitch = std::max(1, Width);
  layout.Width = Width;
  layout.Height = Height;
  return layout;
}

TZelViewLayout TZelViewLayout::Grid(int Count, int ItemWidth, int ItemHeight, int ItemDistance, int Width, int Height) {
  TZelViewLayout layout;
  layout.Count = std::max(0, Count);
  // Pitches include the gap after a cell: width 40 and distance 4 give 44, so a 200-pixel view
  // holds (200 - 1) / 44 = 4 columns.
  layout.ColumnPitch = std::max(1, ItemWidth + ItemDistance);
  layout.RowPitch = std::max(1, ItemHeight + ItemDistance);
  // A grid narrower than one cell still shows one column.
  layout.Columns = std::max(1, (Width - 1) / layout.ColumnPitch);
  layout.Width = Width;
  layout.Height = Height;
  layout.UsesX = true;
  return layout;
}

int TZelViewLayout::ItemAt(int X, int Y, int Offset) const {
  // Offset -100 turns Y 30 into content pixel 130, which is row 3 at a pitch of 40.
  const int y = Y - Offset;
  if (y < 0)
    return -1;
  int column = 0;
  if (UsesX) {
    if (X < 0)
      return -1;
    column = X / ColumnPitch;
    if (column >= Columns)
      return -1;
  }
  const int index = (y / RowPitch) * Columns + column;
  return index < Count ? index : -1;
}

RECT TZelViewLayout::ItemRect(int Index, int Offset) const {
  const int column = UsesX ? Index % Columns : 0;
  const int top = RowOf(Index) * RowPitch + Offset;
  const int left = column * ColumnPitch;
  return {left, top, UsesX ? left + ColumnPitch : Width, top + RowPitch};
}

int TZelViewLayout::ClampOffset(int Value) const {
  // Content 500 high in a 200 view allows -300 to 0; content shorter than the view pins the offset
  // at 0.
  return std::max(std::min(Value, 0), std::min(0, Height - ContentHeight()));
}

int TZelViewLayout::ScrollDown(int Offset, int Step) const {
  return std::max(Offset - Step, std::min(0, Height - ContentHeight()));
}

int TZelViewLayout::ScrollUp(int Offset, int Step) const { return std::min(Offset + Step, 0); }

bool TZelViewLayout::IsInScrollBarZone(int X, int ZoneWidth) const {
  return ContentHeight() > Height && X > Width - ZoneWidth;
}

bool TZelViewLayout::IsItemFullyVisible(int Index, int Offset) const {
  const int top = RowOf(Index) * RowPitch;
  const int bottom = top + RowPitch;
  const int shown = -Offset;
  return shown <= top && top <= shown + Height && shown <= bottom && bottom <= shown + Height;
}

int TZelViewLayout::ShowAtTop(int Index, int Offset) const {
  if (Index < 0 || IsItemFullyVisible(Index, Offset))
    return Offset;
  return ClampOffset(-RowOf(Index) * RowPitch);
}

int TZelViewLayout::ShowAtBottom(int Index, int Offset) const {
  if (Index < 0 || IsItemFullyVisible(Index, Offset))
    return Offset;
  // Puts the row's bottom on the bottom edge: row top 280, pitch 40 and view 200 give -120,
  // showing content 120 to 320.
  return ClampOffset(Height - RowPitch - RowOf(Index) * RowPitch);
}

int TZelViewLayout::CenterOffset(int Index) const {
  const int rows = Height / RowPitch;
  // Height 200 and pitch 40 give 5 rows and a shift of 20, so row top 400 gets -320 and shows at
  // 80 to 120; an even row count shifts by a whole pitch instead.
  const int shift = rows % 2 == 0 ? RowPitch : RowPitch / 2;
  return ClampOffset(-RowOf(Index) * RowPitch + Height / 2 - shift);
}

int TZelViewLayout::ThumbDragOffset(int DownY, int Y, int DownOffset) const {
  // With no height, the offset is kept rather than dividing by zero.
  if (Height <= 0)
    return DownOffset;
  // Thumb movement scales by ContentHeight over Height, in 64 bits: dragging down 10 in a 200 view
  // over 1000 of content gives -50.
  const long long moved = static_cast<long long>(ContentHeight()) * (DownY - Y) / Height;
  return ClampOffset(static_cast<int>(std::clamp<long long>(moved + DownOffset, INT_MIN / 2, INT_MAX / 2)));
}

TZelDragPosition DragZone(int PosInItem, int ItemSize, bool AllowOver) {
  if (ItemSize <= 0 || PosInItem < 0 || PosInItem >= ItemSize)
    return TZelDragPosition::NotAvailable;
  const int zones = AllowOver ? 3 : 2;
  // Zones are float fractions: size 40 in three zones is 13.33 each, so position 30 gives zone 2
  // (After); min stops rounding from passing the last zone.
  const int zone = std::min(zones - 1, static_cast<int>(PosInItem / (static_cast<float>(ItemSize) / zones)));
  if (zone == 0)
    return TZelDragPosition::Before;
  if (AllowOver && zone == 1)
    return TZelDragPosition::Over;
  return TZelDragPosition::After;
}

TZelKeyMove NavigateViewKey(WORD Key, int Index, int Count, int Columns, int VisibleRows, bool HorizontalKeys,
                            bool AllowEnter) {
  TZelKeyMove move;
  if (Count <= 0)
    return move;
  const int last = Count - 1;
  const int page = std::max(1, VisibleRows - 1) * Columns;
  const bool selected = Index >= 0;
  auto to = [&](int index, TZelKeyMove::TReveal reveal) {
    move.Handled = true;
    move.Index = index;
    move.Reveal = reveal;
    return move;
  };
  switch (Key) {
    case VK_HOME:
      return to(0, TZelKeyMove::Top);
    case VK_END:
      return to(last, TZelKeyMove::Bottom);
    case VK_DOWN:
      return to(std::min(last, Index + Columns), TZelKeyMove::Bottom);
    case VK_UP:
      // Index -1 is no selection: Up and Left keep it yet report handled, while Down goes to
      // Columns - 1.
      return to(selected ? std::max(0, Index - Columns) : Index, TZelKeyMove::Top);
    case VK_RIGHT:
      if (!HorizontalKeys)
        break;
      return to(std::min(last, Index + 1), TZelKeyMove::Bottom);
    case VK_LEFT:
      if (!HorizontalKeys)
        break;
      return to(selected ? std::max(0, Index - 1) : Index, TZelKeyMove::Top);
    case VK_NEXT:
      return to(std::min(last, Index + page), TZelKeyMove::Bottom);
    case VK_PRIOR:
      return to(std::max(0, Index - page), TZelKeyMove::Top);
    case VK_SPACE:
      move.Click = true;
      break;
    case VK_RETURN:
      move.Click = AllowEnter;
      break;
    default:
      break;
  }
  // Space, Enter, and Left or Right without HorizontalKeys end here unhandled, with the selection
  // unchanged.
  move.Index = Index;
  return move;
}

bool ViewHoverAllowed(uint64_t Now, bool TouchPanSeen, uint64_t LastTouchPan) {
  return !TouchPanSeen || Now - LastTouchPan > 1000;
}

POINT DragPreviewOrigin(POINT Cursor, SIZE Size, int Dpi) {
  // Integer ratio: 300 by 40 gives 7, which is wide; a zero height is never wide. At 144 DPI the
  // wide shift is 30 pixels.
  const bool wideRow = Size.cy > 0 && Size.cx / Size.cy >= 3;
  const int left = wideRow ? Cursor.x - MulDiv(20, Dpi, 96) : Cursor.x - Size.cx / 2;
  return {left, Cursor.y - Size.cy / 2};
}

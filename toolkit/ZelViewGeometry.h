#pragma once
#include <windows.h>

#include <cstdint>

#include "toolkit/ZelTypes.h"

// Where the items of a list or grid view lie: Columns items a row (1 for a list), each row RowPitch
// pixels high and each column ColumnPitch wide, scrolled by a pixel offset (0 or negative). Plain
// arithmetic, so the views and the tests share it. A list ignores X when finding an item; a grid
// finds nothing left of its first or right of its last column.
struct TZelViewLayout {
  int Count = 0;
  int Columns = 1;
  int ColumnPitch = 1;
  int RowPitch = 1;
  int Width = 0;
  int Height = 0;
  bool UsesX = false;

  // A list of rows h high in a view of the given size; h below 1 is taken as 1.
  static TZelViewLayout List(int Count, int ItemHeight, int Width, int Height);
  // A grid of cells with their distance (all scaled); at least one column and a pitch of a pixel.
  static TZelViewLayout Grid(int Count, int ItemWidth, int ItemHeight, int ItemDistance, int Width, int Height);

  int Rows() const { return Count / Columns + (Count % Columns > 0 ? 1 : 0); }
  int ContentHeight() const { return Rows() * RowPitch; }
  int RowOf(int Index) const { return Index / Columns; }
  // The item under a client point, -1 for none.
  int ItemAt(int X, int Y, int Offset) const;
  // The item's hit rectangle in client pixels.
  RECT ItemRect(int Index, int Offset) const;

  // The offset kept between the top row at the top edge and the last row at the bottom edge.
  int ClampOffset(int Value) const;
  int ScrollDown(int Offset, int Step) const;
  int ScrollUp(int Offset, int Step) const;
  // The strip along the right edge where the scroll indicator widens and a press drags the thumb.
  bool IsInScrollBarZone(int X, int ZoneWidth) const;
  bool IsItemFullyVisible(int Index, int Offset) const;
  // The offset that shows the item's row at the top (bottom) edge; the offset unchanged when it shows whole.
  int ShowAtTop(int Index, int Offset) const;
  int ShowAtBottom(int Index, int Offset) const;
  // The offset that brings the item's row to the middle of the view.
  int CenterOffset(int Index) const;
  // The offset while the thumb is dragged from downY (the offset then downOffset) to y.
  int ThumbDragOffset(int DownY, int Y, int DownOffset) const;
};

// Which of two (before, after) or three (before, over, after) zones a point lies in, counted from the
// item's own edge; NotAvailable outside the item.
TZelDragPosition DragZone(int PosInItem, int ItemSize, bool AllowOver);

// What a key released on an item view does.
struct TZelKeyMove {
  enum TReveal { None, Top, Bottom };
  bool Handled = false;  // the key moves the selection (and shows the focus outline)
  int Index = -1;        // the new selection
  TReveal Reveal = None;
  bool Click = false;  // fires OnClicked without moving the selection
};
// Up and Down move by Columns; Left and Right (when HorizontalKeys) by one; PgUp and PgDn by the
// visible rows but one, at least one row; Home and End to the ends; Space, and Enter when allowed,
// click. Nothing happens on an empty view.
TZelKeyMove NavigateViewKey(WORD Key, int Index, int Count, int Columns, int VisibleRows, bool HorizontalKeys,
                            bool AllowEnter);

// Hover comes back only a second after a touch pan began or ended (times in milliseconds of a
// monotonic clock).
bool ViewHoverAllowed(uint64_t Now, bool TouchPanSeen, uint64_t LastTouchPan);

// The top-left corner of the floating picture of a dragged item: a wide row keeps its left edge a little
// left of the pointer, anything else is centred on it.
POINT DragPreviewOrigin(POINT Cursor, SIZE Size, int Dpi);

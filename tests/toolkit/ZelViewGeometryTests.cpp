// Where the items of lists and grids lie, how keys move their selection, where a dragged item's picture
// and a combo box's drop-down go: plain arithmetic, driven without windows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "toolkit/ZelComboBoxPopupForm.h"
#include "toolkit/ZelViewGeometry.h"

TEST(ZelViewLayout, ListAndGridFindTheItemUnderAPoint) {
  struct TCase {
    const char* Name;
    TZelViewLayout Layout;
    int X, Y, Offset;
    int Item;
  };
  // 10 rows of 40 pixels in a view 150 wide and 100 high.
  const TZelViewLayout list = TZelViewLayout::List(10, 40, 150, 100);
  // 430 wide with 64-pixel cells: 6 columns, 13 items in 3 rows.
  const TZelViewLayout grid = TZelViewLayout::Grid(13, 64, 64, 0, 430, 300);
  // Cells of 60 with a 4-pixel gap give the same pitch of 64, and so the same 6 columns.
  const TZelViewLayout gapped = TZelViewLayout::Grid(13, 60, 60, 4, 430, 300);
  // Traced cases: "list scrolled" turns y 10 at offset -60 into content y 70, which is row 1 (40
  // to 79). "grid second row" gives column 2 and row 1, so item 6 + 2 = 8. "grid past the last
  // item" lands on item 13 of 13, so -1. In the gapped grid, x 65 and y 65 fall in the gap, which
  // belongs to the next cell, giving 1 and 6.
  const std::vector<TCase> cases = {
      {"list first row", list, 5, 0, 0, 0},
      {"list scrolled", list, 5, 10, -60, 1},
      {"list ignores X", list, 500, 45, 0, 1},
      {"above the first row", list, 5, -1, 0, -1},
      {"above the scrolled first row", list, 5, 5, 20, -1},
      {"below the last row", list, 5, 400, 0, -1},
      {"grid second row", grid, 130, 70, 0, 8},
      {"grid last partial row", grid, 0, 130, 0, 12},
      {"grid past the last item", grid, 70, 130, 0, -1},
      {"grid right of the last column", grid, 6 * 64 + 2, 10, 0, -1},
      {"grid left of the grid", grid, -3, 10, 0, -1},
      {"gap left of a cell selects it", gapped, 65, 10, 0, 1},
      {"gap above a cell selects it", gapped, 10, 65, 0, 6},
  };
  for (const TCase& c : cases) EXPECT_EQ(c.Layout.ItemAt(c.X, c.Y, c.Offset), c.Item) << c.Name;
  EXPECT_EQ(grid.Columns, 6);
  // 3 rows of 64 pixels make 192.
  EXPECT_EQ(grid.ContentHeight(), 192);
}

TEST(ZelViewLayout, DegenerateSizesKeepOneColumnAndOnePixelRows) {
  // A grid narrower than one cell still has a column; rows of 0 or less pixels count as 1.
  const TZelViewLayout narrow = TZelViewLayout::Grid(3, 64, 64, 0, 30, 300);
  EXPECT_EQ(narrow.Columns, 1);
  // With one column, y 70 is row 1, so item 1.
  EXPECT_EQ(narrow.ItemAt(10, 70, 0), 1);
  EXPECT_EQ(narrow.ContentHeight(), 192);
  const TZelViewLayout zeroPitch = TZelViewLayout::Grid(3, 0, 0, 0, 0, 0);
  // With zero-pixel rows counted as 1, y 2 is row 2.
  EXPECT_EQ(zeroPitch.ItemAt(0, 2, 0), 2);
  const TZelViewLayout flatRows = TZelViewLayout::List(4, -5, 100, 100);
  EXPECT_EQ(flatRows.RowPitch, 1);
  EXPECT_EQ(flatRows.ItemAt(0, 3, 0), 3);
}

TEST(ZelViewLayout, OffsetsStayBetweenTheTopAndTheLastRowAtTheBottom) {
  // 10 rows of 40 in a 100-pixel view: the lowest offset is -300.
  const TZelViewLayout list = TZelViewLayout::List(10, 40, 150, 100);
  int offset = 0;
  std::vector<int> notches;
  // Each step moves 60 pixels until the lowest offset, -300, is reached on the fifth step; the
  // sixth stays there.
  for (int i = 0; i < 6; ++i) notches.push_back(offset = list.ScrollDown(offset, 60));
  EXPECT_EQ(notches, (std::vector<int>{-60, -120, -180, -240, -300, -300}));
  // Scrolling up from -30 by 60 stops at 0 instead of going to 30.
  EXPECT_EQ(list.ScrollUp(-30, 60), 0);
  EXPECT_EQ(list.ClampOffset(-1000), -300);
  EXPECT_EQ(list.ClampOffset(50), 0);
  const TZelViewLayout fits = TZelViewLayout::List(2, 40, 150, 100);
  // 2 rows of 40 fit in 100 pixels, so nothing scrolls.
  EXPECT_EQ(fits.ScrollDown(0, 60), 0);
  // A list that fits has no scroll bar zone, even at its right edge.
  EXPECT_FALSE(fits.IsInScrollBarZone(149, 14));
  EXPECT_TRUE(list.IsInScrollBarZone(137, 14));
  // The 14-pixel zone of the 150-wide list starts at x 137: 136 is outside.
  EXPECT_FALSE(list.IsInScrollBarZone(136, 14));
  // Item 20 of a 300-pixel view of 40-pixel rows, 7 rows (odd): -800 + 150 - 20.
  EXPECT_EQ(TZelViewLayout::List(40, 40, 150, 300).CenterOffset(20), -670);
  // 22 rows make 880 pixels, so the lowest offset is 300 - 880 = -580.
  EXPECT_EQ(TZelViewLayout::List(22, 40, 150, 300).CenterOffset(20), -580);  // clamped
  // The thumb: one pixel moves the content by content / height pixels.
  EXPECT_EQ(list.ThumbDragOffset(40, 50, 0), -40);
  EXPECT_EQ(list.ThumbDragOffset(0, 50, 0), -200);
  // A view of height 0 leaves the offset given, -10, unchanged.
  EXPECT_EQ(TZelViewLayout::List(10, 40, 150, 0).ThumbDragOffset(50, 0, -10), -10);
}

TEST(ZelViewLayout, RevealingARowBringsItToTheEdgeItWasBeyond) {
  // 241 pixels hold 6 cells of 40, so 60 items make 10 rows.
  const TZelViewLayout grid = TZelViewLayout::Grid(60, 40, 40, 0, 241, 100);  // 6 columns, 10 rows
  // Item 30 is in row 5, at 200 to 240; putting its bottom at the view's bottom of 100 gives -140.
  EXPECT_EQ(grid.ShowAtBottom(30, 0), 100 - 40 - 5 * 40);
  // Item 6 starts row 1 at content y 40, which offset -200 hides above the view, so the offset
  // becomes -40.
  EXPECT_EQ(grid.ShowAtTop(6, -200), -40);
  EXPECT_EQ(grid.ShowAtTop(7, -40), -40);  // fully visible: unchanged
}

TEST(ZelViewKeys, ListAndGridKeysMoveTheSelection) {
  struct TCase {
    const char* Name;
    WORD Key;
    int Index, Count, Columns, VisibleRows;
    bool Horizontal;
    int NewIndex;
    bool Handled;
  };
  // Page keys move by the visible rows but one: 7 rows move 6, so 2 goes to 8 and none (-1) goes
  // to 5. A view of 0 rows still moves 1. In the grid, 3 rows of 6 columns page by 2 × 6 = 12. Up
  // and left from none stay at -1 but count as handled. An empty view handles nothing.
  const std::vector<TCase> cases = {
      {"list down from none", VK_DOWN, -1, 10, 1, 7, false, 0, true},
      {"list up from none", VK_UP, -1, 10, 1, 7, false, -1, true},
      {"list pgup from none", VK_PRIOR, -1, 10, 1, 7, false, 0, true},
      {"list pgdn from none", VK_NEXT, -1, 10, 1, 7, false, 5, true},
      {"list pgdn by the rows but one", VK_NEXT, 2, 20, 1, 7, false, 8, true},
      {"list pgdn in a view under one row", VK_NEXT, 2, 20, 1, 0, false, 3, true},
      {"list end", VK_END, 3, 10, 1, 7, false, 9, true},
      {"list ignores right", VK_RIGHT, 3, 10, 1, 7, false, 3, false},
      {"grid down a row", VK_DOWN, 2, 13, 6, 3, true, 8, true},
      {"grid up clamps", VK_UP, 3, 13, 6, 3, true, 0, true},
      {"grid down from none: end of the first row", VK_DOWN, -1, 13, 6, 3, true, 5, true},
      {"grid right from none", VK_RIGHT, -1, 13, 6, 3, true, 0, true},
      {"grid left from none", VK_LEFT, -1, 13, 6, 3, true, -1, true},
      {"grid home", VK_HOME, 9, 13, 6, 3, true, 0, true},
      {"grid pgdn by visible rows times columns", VK_NEXT, 0, 40, 6, 3, true, 12, true},
      {"grid pgup", VK_PRIOR, 30, 40, 6, 3, true, 18, true},
      {"empty view", VK_DOWN, -1, 0, 1, 7, false, -1, false},
  };
  for (const TCase& c : cases) {
    const TZelKeyMove move = NavigateViewKey(c.Key, c.Index, c.Count, c.Columns, c.VisibleRows, c.Horizontal, true);
    EXPECT_EQ(move.Index, c.NewIndex) << c.Name;
    EXPECT_EQ(move.Handled, c.Handled) << c.Name;
  }
  // Space clicks even when the last argument is false; Enter clicks only when it is true.
  EXPECT_TRUE(NavigateViewKey(VK_SPACE, 2, 5, 1, 7, false, false).Click);
  EXPECT_TRUE(NavigateViewKey(VK_RETURN, 2, 5, 1, 7, false, true).Click);
  EXPECT_FALSE(NavigateViewKey(VK_RETURN, 2, 5, 1, 7, false, false).Click);
  // An empty view with no selection gives no click.
  EXPECT_FALSE(NavigateViewKey(VK_SPACE, -1, 0, 1, 7, false, true).Click);
}

TEST(ZelViewDrag, ZonesAreCountedWithinTheItem) {
  // Without an Over zone, a 40-pixel item splits at 20 into Before and After.
  EXPECT_EQ(DragZone(0, 40, false), TZelDragPosition::Before);
  EXPECT_EQ(DragZone(19, 40, false), TZelDragPosition::Before);
  EXPECT_EQ(DragZone(20, 40, false), TZelDragPosition::After);
  EXPECT_EQ(DragZone(14, 40, true), TZelDragPosition::Over);
  // With an Over zone, 14 is Over and 39 is After, while 40 is past the item and NotAvailable.
  EXPECT_EQ(DragZone(39, 40, true), TZelDragPosition::After);
  EXPECT_EQ(DragZone(40, 40, true), TZelDragPosition::NotAvailable);
  // A wide row keeps its left edge 20 pixels (at 96 DPI) left of the pointer; a cell is centred on it.
  EXPECT_EQ(DragPreviewOrigin({500, 300}, {230, 40}, 96).x, 480);
  // 192 DPI doubles the 20 pixels to 40, so 500 - 40 = 460.
  EXPECT_EQ(DragPreviewOrigin({500, 300}, {230, 40}, 192).x, 460);
  EXPECT_EQ(DragPreviewOrigin({500, 300}, {230, 40}, 96).y, 280);
  // The 64-wide cell is centred on the pointer: 500 - 32 = 468.
  EXPECT_EQ(DragPreviewOrigin({500, 300}, {64, 64}, 96).x, 468);
}

TEST(ZelViewHover, HoverWaitsASecondAfterATouchPanOnAMonotonicClock) {
  // With no touch pan, hover is allowed at once.
  EXPECT_TRUE(ViewHoverAllowed(10, false, 0));
  // 500 ms after the pan is too soon, while 1001 ms is enough.
  EXPECT_FALSE(ViewHoverAllowed(5000, true, 4500));
  EXPECT_TRUE(ViewHoverAllowed(5501, true, 4500));
  // Past the 32-bit millisecond count (a day and more) nothing wraps.
  EXPECT_FALSE(ViewHoverAllowed(0x100000100ull, true, 0x100000000ull));
}

TEST(ZelComboDropDown, HeightsAndPlaces) {
  // 9 items give 328 = 8 × 40 + 8, the same height as 8 items, so the list stops growing. 3 items
  // give 3 × 40 + 8 = 128, none leave only the 8, and 192 DPI doubles 128 to 256.
  EXPECT_EQ(ComboDropDownHeight(9, 8, 96), 328);
  EXPECT_EQ(ComboDropDownHeight(3, 8, 96), 128);
  EXPECT_EQ(ComboDropDownHeight(0, 8, 96), 8);
  EXPECT_EQ(ComboDropDownHeight(3, 8, 192), 256);
  struct TCase {
    const char* Name;
    POINT Field;
    int Height, RowTop;
    RECT WorkArea;
    POINT Place;
  };
  const RECT screen{0, 0, 1920, 1040};
  // With nothing chosen, the list is centred on the 38-pixel field: (128 - 38) / 2 = 45 above it,
  // so 455. An even row count shifts it down half a 40-pixel row, to 435 + 20. A chosen row at 40
  // puts the list at 500 - 40 = 460. The other cases push the list back inside the work area's
  // edges; "past the right" puts it at 1920 - 150.
  const std::vector<TCase> cases = {
      {"none chosen: centred, odd rows", {100, 500}, 128, -1, screen, {100, 455}},
      {"none chosen: even rows shift half a row", {100, 500}, 168, -1, screen, {100, 435 + 20}},
      {"chosen row over the field", {100, 500}, 128, 40, screen, {100, 460}},
      {"past the bottom", {100, 1000}, 328, 0, screen, {100, 1040 - 328}},
      {"past the bottom of a lower monitor", {100, 2000}, 328, 0, {0, 1080, 1920, 2120}, {100, 2120 - 328}},
      {"above the top", {100, 10}, 328, 200, screen, {100, 0}},
      {"above a work area that starts lower", {100, 60}, 128, 120, {0, 48, 1920, 1080}, {100, 48}},
      {"past the right", {1850, 500}, 128, 0, screen, {1920 - 150, 500}},
      {"left of a monitor on the left", {-1930, 500}, 128, 0, {-1920, 0, 0, 1040}, {-1920, 500}},
      {"taller than the work area keeps its top", {100, 100}, 900, 0, {0, 0, 1920, 600}, {100, 0}},
  };
  for (const TCase& c : cases) {
    // The fixed arguments are the field height 38, the list width 150 and the row height 40.
    const POINT place = PlaceComboDropDown(c.Field, 38, 150, c.Height, c.RowTop, 40, c.WorkArea);
    EXPECT_EQ(place.x, c.Place.x) << c.Name;
    EXPECT_EQ(place.y, c.Place.y) << c.Name;
  }
}

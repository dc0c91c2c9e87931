// Tiles: their sizes, how one paints (shape, background picture, glyph, caption) and a set of them
// drawn by the painter's tile view, also inside a canvas where the view does not start at the corner.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/forms/Bitmap.h"
#include "platform/forms/CanvasGraphics.h"
#include "tests/common/ImageEncoder.h"
#include "tests/common/TempFolder.h"
#include "tests/toolkit/ControlPaintFixture.h"
#include "toolkit/Win11Painter.h"
#include "toolkit/ZelItemList.h"
#include "toolkit/ZelItemTile.h"
#include "toolkit/ZelViewLook.h"

namespace {

// Opaque ARGB colours; Rgb() masks off the alpha byte, so they read back as 0x00A000 and 0xFF0000.
constexpr uint32_t Green = 0xFF00A000;
constexpr uint32_t Red = 0xFFFF0000;

TEST(ZelItemTileSizeTest, SizeOperationsSetCellsAndCopySizeTakesThePlace) {
  TZelItemTile tile(Green, L"Tile", 0, nullptr);
  EXPECT_EQ(tile.Width(), 0);
  EXPECT_EQ(tile.Height(), 0);
  const struct {
    // A pointer to a member setter, called below as (tile.*c.Set)(), so one loop checks all five
    // sizes in cells, for example SetSizeWide giving 4 by 2.
    void (TZelItemTile::*Set)();
    int Width, Height;
  } cases[] = {{&TZelItemTile::SetSizeSmall, 1, 1},
               {&TZelItemTile::SetSizeMedium, 2, 2},
               {&TZelItemTile::SetSizeWide, 4, 2},
               {&TZelItemTile::SetSizeTall, 2, 4},
               {&TZelItemTile::SetSizeLarge, 4, 4}};
  for (const auto& c : cases) {
    (tile.*c.Set)();
    EXPECT_EQ(tile.Width(), c.Width);
    EXPECT_EQ(tile.Height(), c.Height);
  }
  tile.SetX(3);
  tile.SetY(5);
  TZelItemTile copy(Red, L"Copy", 0, nullptr);
  // CopySize takes the place X, Y as well as the width and height, but the colour stays the copy's
  // own Red.
  copy.CopySize(tile);
  EXPECT_EQ(copy.X(), 3);
  EXPECT_EQ(copy.Y(), 5);
  EXPECT_EQ(copy.Width(), 4);
  EXPECT_EQ(copy.Height(), 4);
  EXPECT_EQ(copy.Color(), Red);
}

class ZelItemTileTest : public PainterTest {
protected:
  // The picture of the theme's background with draw called on it.
  template <class F>
  void Draw(int width, int height, F draw) {
    Picture.SetSize(width, height);
    // Filled opaque with the painter's background, so any pixel left undrawn reads back equal to
    // Background().
    Picture.Fill(0xFF000000 | Background());
    draw(Picture.Canvas());
    // Makes GDI drawing that is still batched reach the bitmap before the pixels are read.
    GdiFlush();
  }
  void PaintTile(TZelItemTile& tile, const RECT& rect, int width = 220, int height = 220) {
    Draw(width, height, [&](TCanvas& canvas) {
      TCanvasGraphics gr(canvas);
      tile.Paint(*gr, rect);
    });
  }
  uint32_t Rgb(int x, int y) const { return Picture.Pixel(x, y) & 0xFFFFFF; }
  static uint32_t Background() {
    const TColor c = Painter->FBGCol;
    // TColor keeps red in its low byte; swapping the outer bytes gives the 0xRRGGBB form that
    // Rgb() returns, for example 0x00332211 becomes 0x112233.
    return ((c & 0xFF) << 16) | (c & 0xFF00) | (c >> 16);
  }
  // The box of the pixels of one colour in r; left > right when none.
  RECT ColourBounds(const RECT& r, uint32_t rgb) const {
    // Starts inverted so that a colour never found leaves left > right; right and bottom end up
    // inclusive, at the last matching pixel.
    RECT box{LONG_MAX, LONG_MAX, -1, -1};
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x)
        if (Rgb(x, y) == rgb) {
          box.left = std::min<LONG>(box.left, x);
          box.top = std::min<LONG>(box.top, y);
          box.right = std::max<LONG>(box.right, x);
          box.bottom = std::max<LONG>(box.bottom, y);
        }
    return box;
  }
  // Pixels in r darker than the tile's green could be: the caption's ink.
  bool HasDarkInk(const RECT& r) const {
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x)
        if (((Rgb(x, y) >> 8) & 0xFF) < 0x60)
          return true;
    return false;
  }

  TBitmap Picture;
};

TEST_F(ZelItemTileTest, GlyphSizeAndCaptionFollowTheCells) {
  const struct {
    int Width, Height, Glyph;
    bool Caption;
  } cases[] = {{1, 1, 24, false}, {1, 2, 24, false}, {2, 1, 24, true}, {2, 2, 32, true}, {4, 2, 32, true}};
  for (const auto& c : cases) {
    TZelItemTile tile(Green, L"Keys", 0, nullptr);
    tile.SetWidth(c.Width);
    tile.SetHeight(c.Height);
    tile.SetImageType(itSolid);
    tile.SetImageSource(L"$FFFF0000");
    // Each cell is 100 pixels here; for example, 2 by 1 gives the rectangle 10,10 to 210,110.
    const RECT rect{10, 10, 10 + c.Width * 100, 10 + c.Height * 100};
    PaintTile(tile, rect, 430, 430);
    // The solid red picture is the glyph; the bounds are inclusive, hence the +1 in its width
    // below.
    const RECT glyph = ColourBounds(rect, 0xFF0000);
    // The fully covered pixels: the glyph's anti-aliased edges blend with the tile.
    EXPECT_NEAR(glyph.right - glyph.left + 1, c.Glyph, 1) << c.Width << "x" << c.Height;
    // The glyph's centre must lie within one pixel of the tile's centre.
    EXPECT_NEAR((glyph.left + glyph.right + 1) / 2, (rect.left + rect.right) / 2, 1) << c.Width << "x" << c.Height;
    // Only the bottom 30 rows are searched for caption ink; in the cases above, tiles one cell
    // wide show none.
    EXPECT_EQ(HasDarkInk({rect.left, rect.bottom - 30, rect.right, rect.bottom}), c.Caption)
        << c.Width << "x" << c.Height;
  }
}

TEST_F(ZelItemTileTest, ACaptionTooLongForOneLineTakesTwo) {
  TZelItemTile tile(Green, L"Show the keys you press", 0, nullptr);
  tile.SetSizeWide();
  // Counts runs of rows holding dark ink in the left 120 columns; each run that starts is one line
  // of text.
  const auto linesOfInk = [&] {
    int lines = 0;
    bool inLine = false;
    for (int y = 10; y < 110; ++y) {
      const bool ink = HasDarkInk({10, y, 130, y + 1});
      lines += ink && !inLine;
      inLine = ink;
    }
    return lines;
  };
  PaintTile(tile, {10, 10, 210, 110});
  EXPECT_EQ(linesOfInk(), 1);
  // At 90 pixels wide, the caption no longer fits on one line and wraps onto a second.
  PaintTile(tile, {10, 10, 100, 110});
  EXPECT_EQ(linesOfInk(), 2);
}

TEST_F(ZelItemTileTest, CornersBelowTwoAreSquare) {
  for (int radius : {0, 1, 2, 10}) {
    TZelItemTile tile(Green, L"", 0, nullptr);
    tile.SetSizeSmall();
    tile.SetCornerRadius(radius);
    PaintTile(tile, {20, 20, 120, 120});
    // Pixel 23,23 is just inside the 3-pixel inset, at the corner: it is green only when the
    // corner is square, that is for a radius of 0 or 1.
    EXPECT_EQ(Rgb(23, 23) == 0x00A000, radius < 2) << radius;
    EXPECT_EQ(Rgb(70, 70), 0x00A000u);
    // Column 22 lies in the 3 pixels by which the tile is drawn inside its rectangle, so it keeps
    // the background.
    EXPECT_EQ(Rgb(22, 70), Background()) << "inset by 3";
  }
}

TEST_F(ZelItemTileTest, ABackgroundPictureCoversTheTileAndABadOneLeavesItPlain) {
  TTempFolder folder;
  {
    Gdiplus::Bitmap red(4, 2, PixelFormat32bppARGB);
    Gdiplus::Graphics g(&red);
    g.Clear(Gdiplus::Color(Red));
    const CLSID png = EncoderFor(L"image/png");
    ASSERT_EQ(red.Save(folder.File(L"red.png").c_str(), &png, nullptr), Gdiplus::Ok);
  }
  // A file with a picture's extension but text inside, so loading it as a picture fails.
  WriteFileBytes(folder.File(L"notes.png"), "not a picture");
  const struct {
    std::wstring File;
    bool Picture;
  } cases[] = {{folder.File(L"red.png"), true},
               {folder.File(L"missing.png"), false},
               {folder.File(L"notes.png"), false},
               {folder.Path(), false},
               {L"", false}};
  for (const auto& c : cases) {
    TZelItemTile tile(Green, L"", 0, nullptr);
    tile.SetSizeMedium();
    tile.SetBGImage(c.File);
    EXPECT_EQ(tile.HasBackgroundPicture(), c.Picture);
    PaintTile(tile, {10, 10, 210, 110});
    // Points in the middle and near each edge of the tile: all red when the 4x2 picture covers the
    // whole tile, otherwise the tile's own green.
    for (POINT p : {POINT{20, 60}, POINT{110, 60}, POINT{199, 60}, POINT{110, 20}, POINT{110, 99}})
      EXPECT_EQ(Rgb(p.x, p.y), c.Picture ? 0xFF0000u : 0x00A000u) << p.x << "," << p.y;
  }
}

class TileViewTest : public ZelItemTileTest {
protected:
  TZelItemTile* AddTile(int x, int y, int w, int h) {
    auto tile = std::make_unique<TZelItemTile>(Green, L"", 0, nullptr);
    tile->SetX(x);
    tile->SetY(y);
    tile->SetWidth(w);
    tile->SetHeight(h);
    tile->SetCornerRadius(0);
    // Items takes ownership of the tile; the pointer it hands back is cast to the tile type for
    // the test to change.
    return static_cast<TZelItemTile*>(Items.Add(std::move(tile)));
  }
  void DrawView(const RECT& rect, const RECT& dragRect = {}, TZelControlState state = {}) {
    Look.Items = &Items;
    // 96 DPI and cells of 50 pixels, so cell x,y starts at view.left + 50x and view.top +
    // Look.Offset + 50y.
    Draw(400, 400, [&](TCanvas& canvas) { Painter->DrawTileView(96, canvas, rect, 50, dragRect, Look, state); });
  }

  TZelItemList Items;
  TZelViewLook Look;
};

TEST_F(TileViewTest, TilesAndTheDropPreviewArePlacedFromTheViewsCorner) {
  Look.ShowBorder = false;
  AddTile(1, 0, 1, 1);
  AddTile(0, 1, 2, 1);
  for (const RECT view : {RECT{0, 0, 300, 300}, RECT{40, 30, 340, 330}}) {
    for (int offset : {0, -20}) {
      Look.Offset = offset;
      DrawView(view, {2, 0, 3, 2});
      // A negative offset moves every tile up by that many pixels.
      const int left = view.left, top = view.top + offset;
      // Each tile is its cells inset by 3 pixels.
      EXPECT_EQ(ColourBounds({0, 0, 400, 400}, 0x00A000).left, left + 3) << left << "," << offset;
      // The first tile is at cell 1, spanning 50 to 100: 100 minus the 3-pixel inset, minus 1 for
      // inclusive bounds, gives 96.
      EXPECT_EQ(ColourBounds({0, 0, 400, 400}, 0x00A000).right, left + 96) << left << "," << offset;
      EXPECT_EQ(Rgb(left + 75, top + 25), 0x00A000u) << "first tile";
      EXPECT_EQ(Rgb(left + 25, top + 25), Background()) << "no tile at cell 0,0";
      EXPECT_EQ(Rgb(left + 50, top + 75), 0x00A000u) << "second tile";
      // The preview is tinted with the accent over cells 2,0 to 3,2.
      EXPECT_NE(Rgb(left + 125, top + 50), Background()) << "drop preview";
      // The drag rectangle 2,0,3,2 spans x 100 to 150 and y 0 to 100 from the view's corner;
      // 125,50 lies inside it, while 160,50 and 125,110 lie outside.
      EXPECT_EQ(Rgb(left + 160, top + 50), Background()) << "right of the drop preview";
      EXPECT_EQ(Rgb(left + 125, top + 110), Background()) << "below the drop preview";
    }
  }
}

TEST_F(TileViewTest, AHandlerReplacesOnlyItsOwnFrame) {
  Look.ShowBorder = false;
  TZelItemTile* tile = AddTile(1, 1, 2, 2);
  Look.Highlighted = tile;
  Look.Selected = tile;
  int highlights = 0;
  Gdiplus::RectF handed;
  const TDrawEvent onHighlight = [&](TComponent*, Gdiplus::Graphics&, Gdiplus::RectF& rect) {
    ++highlights;
    handed = rect;
  };
  Look.OnDrawHighlight = &onHighlight;
  DrawView({20, 10, 320, 310});
  EXPECT_EQ(highlights, 1);
  // The tile is at cell 1,1 and is 2 cells wide, in the view at 20,10: 20+50 gives 70, 10+50 gives
  // 60, and 2 times 50 gives 100. The handler gets the whole cell rectangle, not the inset shape.
  EXPECT_EQ(handed.X, 70);
  EXPECT_EQ(handed.Y, 60);
  EXPECT_EQ(handed.Width, 100);
  // The selection has no handler: the standard frame, filled as highlighted, lies 4 pixels inside.
  const uint32_t filled = Over(Green, 0x14FFFFFF);
  EXPECT_TRUE(Near(Rgb(120, 110), filled, 2)) << std::hex << Rgb(120, 110);
  EXPECT_NE(Rgb(70 + 4, 110), 0x00A000u) << "frame line";
}

TEST_F(TileViewTest, KeyboardFocusWithoutASelectionOutlinesTheFirstTile) {
  Look.ShowBorder = false;
  AddTile(2, 0, 1, 1);
  AddTile(0, 0, 1, 1);
  // The first tile added, at cell 2,0, gets the outline, even though the other tile lies to its
  // left.
  DrawView({0, 0, 300, 300}, {}, {true, false, false, fsKeyboard});
  // The outline runs along the cell's edge, outside the tile's inset shape.
  EXPECT_NE(Rgb(125, 0), Background()) << "first tile outlined";
  EXPECT_EQ(Rgb(25, 0), Background()) << "second tile not outlined";
}

TEST_F(TileViewTest, TheScrollIndicatorShowsWhenTheTilesReachPastTheView) {
  Look.ShowBorder = false;
  Look.ShowIndicator = true;
  AddTile(0, 0, 1, 1);
  DrawView({0, 0, 300, 300});  // 5 cells of content in 6 cells of view
  // Column 296 is within the last few pixels of the 300-pixel view, where the indicator would be
  // drawn.
  EXPECT_EQ(Rgb(296, 10), Background());
  // A tile in row 3 makes the content reach further down than the view shows.
  AddTile(0, 3, 1, 1);
  DrawView({0, 0, 300, 300});  // 8 cells of content
  EXPECT_NE(Rgb(296, 10), Background());
}

}  // namespace

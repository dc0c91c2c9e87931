// The selection and picker looks of the Windows 11 painter, on the pixels of a bitmap: radio buttons,
// app-bar toggle buttons, breadcrumb bars, calendar days, time fields and the rich-text editor's colours.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/forms/Bitmap.h"
#include "platform/forms/CanvasGraphics.h"
#include "platform/forms/Form.h"
#include "platform/forms/RichEdit.h"
#include "tests/toolkit/ControlPaintFixture.h"
#include "toolkit/Win11Painter.h"
#include "toolkit/ZelGlyph.h"

#include <richedit.h>

namespace {

using TDraw = std::function<void(TCanvas& canvas, const RECT& rect)>;

// Pictures here start as the theme's opaque background, so any pixel that differs from
// Background() was drawn by the look under test.
class PainterPickerTest : public ControlPaintTest {
protected:
  // A picture of the theme's background with draw called for rect on it.
  void Draw(TBitmap& picture, int width, int height, const RECT& rect, const TDraw& draw) {
    picture.SetSize(width, height);
    picture.Fill(0xFF000000 | Background());
    draw(picture.Canvas(), rect);
    // Flushes batched GDI drawing so the bitmap's pixels are final before they are read.
    GdiFlush();
  }
  void Draw(int width, int height, const RECT& rect, const TDraw& draw) { Draw(Picture, width, height, rect, draw); }
  // Drops the alpha byte so the accent compares with the 24-bit colours that Rgb and Background
  // return.
  uint32_t Accent() const { return Painter->FActiveColor & 0xFFFFFF; }
  // Comparing one byte of the background is enough only when the background is a grey whose three
  // bytes are equal.
  bool Blank(const RECT& r) const { return FurthestGrey(r) == int(Background() & 0xFF); }
};

// Looks up a symbol glyph by name, so the toggle-button cases draw an icon as well as a caption.
TZelGlyph SymbolGlyph() {
  TZelGlyph glyph;
  glyph.SetImageType(itSymbol);
  glyph.SetImageSource(L"Keyboard");
  return glyph;
}

// The rectangle of each breadcrumb item, one after another with room for the chevrons, from origin.
std::vector<RECT> CrumbRects(POINT origin, int count) {
  // Item i spans x from origin + 90i to origin + 90i + 70 and 32 rows, leaving 20 pixels between
  // items for the chevron. From (10, 4) with three items, this gives x 10-80, 100-170 and 190-260.
  std::vector<RECT> rects;
  for (int i = 0; i < count; ++i) rects.push_back({origin.x + i * 90, origin.y, origin.x + i * 90 + 70, origin.y + 32});
  return rects;
}

}  // namespace

// Each look drawn into a rectangle inside a larger canvas must come out exactly as drawn at the
// origin, moved: nothing may be placed from the canvas's corner instead of the rectangle's.
TEST_F(PainterPickerTest, EveryLookDrawsTheSameAwayFromTheOrigin) {
  // Each case has a size that holds its look. The toggle and breadcrumb lambdas capture the glyph
  // and item list by reference, and both outlive the loop.
  const TZelGlyph glyph = SymbolGlyph();
  const std::vector<std::wstring> crumbs{L"Home", L"Settings", L"Keys"};
  const struct {
    const char* Name;
    SIZE Size;
    std::function<void(TCanvas&, const RECT&)> Draw;
  } cases[] = {
      {"radio, checked, keyboard focus",
       {160, 38},
       [](TCanvas& c, const RECT& r) {
         Painter->DrawRadioButton(96, c, r, L"Option", true, {true, true, false, fsKeyboard});
       }},
      {"radio, pressed",
       {240, 57},
       [](TCanvas& c, const RECT& r) {
         Painter->DrawRadioButton(144, c, r, L"Option", false, {true, true, true});
       }},
      {"toggle button",
       {140, 42},
       [&](TCanvas& c, const RECT& r) {
         Painter->DrawAppBarToggleButton(96, c, r, glyph, L"Pin", true, {true, true, false});
       }},
      {"breadcrumbs",
       {270, 32},
       [&](TCanvas& c, const RECT& r) {
         Painter->DrawBreadcrumbsBar(96, c, r, crumbs, 0, CrumbRects({r.left, r.top}, 3), tsBody,
                                     {true, true, false, fsKeyboard});
       }},
      {"calendar day",
       {40, 40},
       [](TCanvas& c, const RECT& r) {
         TCanvasGraphics gr(c);
         Painter->DrawCalendarItem(96, *gr, r, L"12", {true, true, true, true}, {true, true, false});
       }},
      {"time field",
       {240, 32},
       [](TCanvas& c, const RECT& r) {
         Painter->DrawTimePicker(96, c, r, L"10", L"45", L"PM", {true, false, false, fsKeyboard});
       }},
  };
  for (bool dark : {false, true}) {
    Painter->SetDarkMode(dark);
    for (const auto& c : cases) {
      const int w = c.Size.cx, h = c.Size.cy;
      // The offsets differ in x and y, so a part placed from the canvas corner, or with the two
      // swapped, lands visibly elsewhere.
      constexpr int dx = 37, dy = 23;
      TBitmap atOrigin, moved;
      // Both pictures leave room past the rectangle, where anti-aliased edges may spill.
      Draw(atOrigin, w + 10, h + 10, {0, 0, w, h}, c.Draw);
      Draw(moved, w + dx + 10, h + dy + 10, {dx, dy, dx + w, dy + h}, c.Draw);
      int differing = 0;
      std::string first;
      for (int y = 0; y < moved.Height(); ++y)
        for (int x = 0; x < moved.Width(); ++x) {
          // Pixels left of or above the offset must stay background, and the rest are compared
          // with the origin picture shifted back. Because that picture is w + 10 by h + 10, x - dx
          // and y - dy always fall inside it.
          const bool inside = x >= dx && y >= dy;
          const uint32_t expected = inside ? atOrigin.Pixel(x - dx, y - dy) & 0xFFFFFF : Background();
          // Colours within 6 count as equal. Only the first differing pixel's position, relative
          // to the rectangle, is kept for the message.
          if (!Near(moved.Pixel(x, y) & 0xFFFFFF, expected, 6) && ++differing == 1)
            first = std::to_string(x - dx) + "," + std::to_string(y - dy);
        }
      // Curves rasterise a shade apart at a few places; a misplaced part differs at hundreds.
      EXPECT_LE(differing, 3) << c.Name << (dark ? " dark" : " light") << ", first at " << first;
      // Without this check, a look that drew nothing would pass the comparison trivially.
      bool drew = false;
      for (int y = 0; y < h && !drew; ++y)
        for (int x = 0; x < w && !drew; ++x) drew = (atOrigin.Pixel(x, y) & 0xFFFFFF) != Background();
      EXPECT_TRUE(drew) << c.Name;
    }
  }
}

// With no glyph, no caption and untoggled, the button draws nothing. Toggled, the face is the
// accent with white (light) or black (dark) laid over it at alpha 0, 30 or 50 for rest, hover and
// press. The last case shows that a press shades the face even when the button is disabled.
TEST_F(PainterPickerTest, AToggleButtonDrawsOnlyWhenToggled) {
  const TZelGlyph none;
  Draw(100, 40, {0, 0, 100, 40},
       [&](TCanvas& c, const RECT& r) { Painter->DrawAppBarToggleButton(96, c, r, none, L"Pin", false, {}); });
  EXPECT_TRUE(Blank({0, 0, 100, 40}));

  const struct {
    bool Dark, Hovered, MouseDown, Enabled;
    uint8_t Shade;
  } cases[] = {
      {false, false, false, true, 0}, {false, true, false, true, 30}, {false, true, true, true, 50},
      {true, false, false, true, 0},  {true, true, false, true, 30},  {true, false, true, false, 50},
  };
  for (const auto& c : cases) {
    Painter->SetDarkMode(c.Dark);
    Draw(100, 40, {0, 0, 100, 40}, [&](TCanvas& canvas, const RECT& r) {
      Painter->DrawAppBarToggleButton(96, canvas, r, none, L"", true, {c.Enabled, c.Hovered, c.MouseDown});
    });
    // ChangeOpacity takes the alpha first and the colour second; at alpha 0 the expected face is
    // the plain accent.
    const uint32_t shade = TPainter::ChangeOpacity(c.Shade, c.Dark ? 0 : 0xFFFFFF);
    EXPECT_TRUE(Near(Rgb(50, 20), Over(Painter->FActiveColor, shade))) << std::hex << Rgb(50, 20);
    EXPECT_EQ(Rgb(1, 20), Background());  // the face is inset from the edges
  }
}

// Glyph ink is sought in x 9-33 and caption ink in x 36-80, over rows 9-33. Each region must
// contain at least one pixel of exactly the contrast colour, white in light mode and black in
// dark.
TEST_F(PainterPickerTest, AToggleButtonDrawsItsContentInTheColourThatStandsOutOnTheAccent) {
  TZelGlyph glyph;
  glyph.SetImageType(itSymbol);
  glyph.SetImageSource(L"Keyboard");
  for (bool dark : {false, true}) {
    Painter->SetDarkMode(dark);
    Draw(140, 42, {0, 0, 140, 42},
         [&](TCanvas& c, const RECT& r) { Painter->DrawAppBarToggleButton(96, c, r, glyph, L"Pin", true, {}); });
    const uint32_t content = dark ? 0x000000 : 0xFFFFFF;
    bool glyphInk = false, captionInk = false;
    for (int y = 9; y < 33; ++y) {
      for (int x = 9; x < 33; ++x) glyphInk |= Rgb(x, y) == content;
      for (int x = 36; x < 80; ++x) captionInk |= Rgb(x, y) == content;
    }
    EXPECT_TRUE(glyphInk) << dark;
    EXPECT_TRUE(captionInk) << dark;
  }
}

// inkOf draws the two-item bar with the given index and state and returns FurthestGrey over one
// item, where a higher value counts as dimmer than the plain 0x1A. Hover and press dim the indexed
// item, with press dimming more than hover. Neither touches another item, nor the last item even
// when it is the indexed one.
TEST_F(PainterPickerTest, ABreadcrumbBarDimsOnlyTheItemUnderThePointerAndNeverTheCurrentOne) {
  const std::vector<std::wstring> items{L"Home", L"Keys"};
  const std::vector<RECT> rects = CrumbRects({0, 0}, 2);
  const auto inkOf = [&](int itemIndex, TZelControlState state, size_t item) {
    Draw(200, 32, {0, 0, 200, 32}, [&](TCanvas& c, const RECT& r) {
      Painter->DrawBreadcrumbsBar(96, c, r, items, itemIndex, rects, tsBody, state);
    });
    return FurthestGrey(rects[item]);
  };
  const int plain = inkOf(0, {}, 0);
  EXPECT_EQ(plain, 0x1A);
  EXPECT_GT(inkOf(0, {true, true, false}, 0), plain);                            // hovered: dimmed
  EXPECT_GT(inkOf(0, {true, true, true}, 0), inkOf(0, {true, true, false}, 0));  // pressed: more
  EXPECT_EQ(inkOf(1, {true, true, true}, 1), plain);                             // the current location
  EXPECT_EQ(inkOf(0, {true, true, true}, 1), plain);                             // another item
}

// The 15 columns right after each item must hold a chevron, except after the last item, so a
// single item shows none. The bar is drawn from (10, 4) to match the item rectangles.
TEST_F(PainterPickerTest, ABreadcrumbBarPutsChevronsBetweenItemsOnly) {
  for (size_t count : {size_t(1), size_t(3)}) {
    const std::vector<std::wstring> items(count, L"Item");
    const std::vector<RECT> rects = CrumbRects({10, 4}, static_cast<int>(count));
    Draw(300, 40, {10, 4, 290, 36},
         [&](TCanvas& c, const RECT& r) { Painter->DrawBreadcrumbsBar(96, c, r, items, -1, rects, tsBody, {}); });
    for (size_t i = 0; i < count; ++i) {
      const RECT cell{rects[i].right, rects[i].top, rects[i].right + 15, rects[i].bottom};
      EXPECT_EQ(Blank(cell), i + 1 == count) << count << " items, after item " << i;
    }
  }
}

// Keyboard focus outlines the item the index names, and index -1 outlines the first item. An index
// past either end outlines nothing: Outlined -1 never equals an item number, so those cases expect
// every item's bottom row to stay background.
TEST_F(PainterPickerTest, ABreadcrumbBarWithKeyboardFocusOutlinesTheFocusedItem) {
  const std::vector<std::wstring> items{L"A", L"B", L"C"};
  const std::vector<RECT> rects = CrumbRects({5, 5}, 3);
  const struct { int ItemIndex, Outlined; } cases[] = {{-1, 0}, {2, 2}, {3, -1}, {-2, -1}};
  for (const auto& c : cases) {
    Draw(300, 45, {0, 0, 300, 45}, [&](TCanvas& canvas, const RECT& r) {
      Painter->DrawBreadcrumbsBar(96, canvas, r, items, c.ItemIndex, rects, tsBody, {true, false, false, fsKeyboard});
    });
    for (int i = 0; i < 3; ++i) {
      // The outline's bottom edge runs under the item, where no text reaches.
      const int midX = (rects[i].left + rects[i].right) / 2;
      EXPECT_EQ(Rgb(midX, rects[i].bottom - 1) != Background(), i == c.Outlined)
          << "index " << c.ItemIndex << ", item " << i;
    }
  }
}

// The cell spans 10-50, so x 30 is its centre column. Down that column, the checked rows separate
// the accent ring, the background gap, the accent disc and the background-coloured mark, with row
// 9 lying just outside the cell.
TEST_F(PainterPickerTest, TodaySelectedShowsADiscInsideARingWithTextAndMarkInTheBackground) {
  for (bool dark : {false, true}) {
    Painter->SetDarkMode(dark);
    const TZelCalendarDayLook today{true, true, true, true};
    Draw(60, 60, {10, 10, 50, 50}, [&](TCanvas& c, const RECT& r) {
      TCanvasGraphics gr(c);
      Painter->DrawCalendarItem(96, *gr, r, L"", today, {});
    });
    // The outline lies on the cell's first row as the pixel grid takes half offsets.
    EXPECT_EQ(Rgb(30, 11), Accent()) << "ring " << std::hex << Rgb(30, 11);
    EXPECT_EQ(Rgb(30, 12), Background()) << "gap " << std::hex << Rgb(30, 12);
    EXPECT_EQ(Rgb(30, 16), Accent()) << "disc";
    EXPECT_EQ(Rgb(30, 43), Background()) << "mark below the centre";  // dot from y 42 to 50
    EXPECT_EQ(Rgb(30, 9), Background()) << "nothing outside the cell";
  }
}

// The dot, read at (20, 32) within a tolerance of 2, is the accent when the day is enabled and the
// accent at alpha 128 over the background when disabled; it is absent when the day is unmarked.
TEST_F(PainterPickerTest, AMarkedDayShowsAnAccentDotBelowItsText) {
  const struct {
    bool Enabled, Marked;
    uint32_t Dot;
  } cases[] = {{true, true, Accent()},
               {false, true, Over(0xFF000000 | Background(), TPainter::ChangeOpacity(128, Painter->FActiveColor))},
               {true, false, Background()}};
  for (const auto& c : cases) {
    Draw(40, 40, {0, 0, 40, 40}, [&](TCanvas& canvas, const RECT& r) {
      TCanvasGraphics gr(canvas);
      Painter->DrawCalendarItem(96, *gr, r, L"7", {true, false, false, c.Marked}, {c.Enabled, false, false});
    });
    EXPECT_TRUE(Near(Rgb(20, 32), c.Dot, 2)) << c.Enabled << c.Marked << " " << std::hex << Rgb(20, 32);
  }
}

// At (17, 19) a pixel of the theme's dot grey shows the dot, and at (9, 19) accent shows the
// checked ring. Pressing shows the dot even when unchecked, while hover alone does not.
TEST_F(PainterPickerTest, ARadioButtonShowsItsDotWhenCheckedOrPressed) {
  const struct {
    bool Dark, Checked, Hovered, MouseDown, Dot;
  } cases[] = {
      {false, false, false, false, false},
      {false, false, true, true, true},
      {false, true, false, false, true},
      // Dark, the dot is the background's grey: it shows on the hover fill or the accent.
      {true, false, true, false, false},
      {true, true, true, false, true},
      {true, false, true, true, true},
  };
  for (const auto& c : cases) {
    Painter->SetDarkMode(c.Dark);
    Draw(160, 38, {0, 0, 160, 38}, [&](TCanvas& canvas, const RECT& r) {
      Painter->DrawRadioButton(96, canvas, r, L"Option", c.Checked, {true, c.Hovered, c.MouseDown});
    });
    const uint32_t dot = c.Dark ? 0x202020 : 0xF0F0F0;
    EXPECT_EQ(Rgb(17, 19) == dot, c.Dot) << c.Dark << c.Checked << c.MouseDown << " " << std::hex << Rgb(17, 19);
    // Checked, the ring between the dot's edge and the circle's is accent.
    EXPECT_EQ(Rgb(9, 19) == Accent(), c.Checked) << c.Dark << c.Checked << c.MouseDown;
  }
}

// Columns divide the 240-pixel field equally: hours and minutes split at 120, and with a third
// AM/PM column the boundaries move to 80 and 160. Row 16 must show a separator only at a boundary
// that exists, while (60, 8) is plain fill.
TEST_F(PainterPickerTest, ATimeFieldHasOneSeparatorPerColumnBoundary) {
  for (bool withAm : {false, true}) {
    Draw(240, 32, {0, 0, 240, 32},
         [&](TCanvas& c, const RECT& r) { Painter->DrawTimePicker(96, c, r, L"10", L"45", withAm ? L"PM" : L"", {}); });
    const uint32_t fill = 0xF9F9F9;
    EXPECT_EQ(Rgb(60, 8), fill);
    // A line at half a pixel before a column boundary lands on the boundary's pixel.
    EXPECT_EQ(Rgb(120, 16) != fill, !withAm) << withAm;
    EXPECT_EQ(Rgb(80, 16) != fill, withAm) << withAm;
    EXPECT_EQ(Rgb(160, 16) != fill, withAm) << withAm;
  }
}

// The state fields are enabled, hovered, mouse down and focus source, in the order the other tests
// pass them. Pointer focus gives white, while a disabled state overrides hover and focus. All
// texts are empty, so (40, 12) shows only the fill.
TEST_F(PainterPickerTest, ATimeFieldTakesTheTextFieldFillOfItsState) {
  const struct {
    TZelControlState State;
    bool Dark;
    uint32_t Fill;
  } cases[] = {
      {{}, false, 0xF9F9F9},
      {{true, true, false}, false, 0xF5F5F5},
      {{true, false, false, fsPointer}, false, 0xFFFFFF},
      {{false, true, false, fsPointer}, false, 0xF6F6F6},
      {{}, true, 0x2D2D2D},
      {{true, false, false, fsProgrammatic}, true, 0x1F1F1F},
  };
  for (const auto& c : cases) {
    Painter->SetDarkMode(c.Dark);
    Draw(160, 32, {0, 0, 160, 32},
         [&](TCanvas& canvas, const RECT& r) { Painter->DrawTimePicker(96, canvas, r, L"", L"", L"", c.State); });
    EXPECT_EQ(Rgb(40, 12), c.Fill) << std::hex << c.Fill;
  }
}

// The colours are checked in three places: the control's properties, the window's own default
// character format and background, and the painted pixel at (20, 20) inside the editor placed at
// (10, 10).
TEST_F(PainterPickerTest, ARichEditorTakesTheTextFieldColoursOfItsState) {
  auto* edit = new TRichEdit(Form);
  edit->SetBounds(10, 10, 150, 60);
  edit->SetParent(Form);
  edit->SetText(L"Notes");
  const struct {
    bool Dark;
    TZelControlState State;
    TColor Color, FontColor;
  } cases[] = {
      {false, {}, 0xF9F9F9, 0x1A1A1A},
      {false, {true, true, false}, 0xF5F5F5, 0x1A1A1A},
      {false, {true, false, false, fsKeyboard}, 0xFFFFFF, 0x1A1A1A},
      {false, {false, false, false}, 0xF6F6F6, 0x868686},
      {true, {}, 0x2D2D2D, 0xFFFFFF},
      {true, {false, false, false}, 0x202020, 0x888888},
  };
  for (const auto& c : cases) {
    Painter->SetDarkMode(c.Dark);
    Painter->ColorizeRichEditor(*edit, c.State);
    EXPECT_EQ(edit->Color(), c.Color);
    EXPECT_EQ(edit->Font.Color, c.FontColor);
    // The window takes both when it paints.
    Paint();
    // cbSize must be set so the control knows which CHARFORMAT version it is filling.
    CHARFORMAT2W format{};
    format.cbSize = sizeof(format);
    SendMessageW(edit->Handle(), EM_GETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(&format));
    EXPECT_EQ(format.crTextColor, c.FontColor);
    // EM_SETBKGNDCOLOR returns the previous background, so sending the expected colour again reads
    // the current one without changing it.
    const LRESULT background = SendMessageW(edit->Handle(), EM_SETBKGNDCOLOR, 0, static_cast<LPARAM>(c.Color));
    EXPECT_EQ(static_cast<TColor>(background), c.Color);
    EXPECT_EQ(Rgb(20, 20), static_cast<uint32_t>(c.Color));  // greys read the same either way round
  }
}

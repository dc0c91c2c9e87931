// Menu rows and separators: their widths from caption, glyph and right-hand text, and what they paint.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/forms/ActionList.h"
#include "platform/forms/Bitmap.h"
#include "platform/forms/Form.h"
#include "platform/forms/MenuItem.h"
#include "platform/rtl/Rounding.h"
#include "tests/toolkit/PainterFixture.h"
#include "toolkit/ZelAppBarSeparator.h"
#include "toolkit/ZelMenuItemButton.h"

namespace {

// Each test builds its controls on one form filled with 0x00F3F3F3, and the pixel scans below
// treat exactly that colour as "no ink", so the form colour and those comparisons must change
// together.
class ZelMenuItemButtonTest : public PainterTest {
protected:
  void SetUp() override {
    PainterTest::SetUp();
    Form = new TForm(nullptr);
    Form->SetColor(0x00F3F3F3);
    ShortcutAction = new TAction(Form);
    ShortcutAction->SetCaption(L"Settings...");
    ShortcutAction->SetShortCut(0x6074);  // Shift+Ctrl+F5
    Submenu = new TMenuItem(Form);
    // Giving Submenu one child makes it a menu with items, so a row that gets it through SetItems
    // takes the submenu layout.
    Submenu->Add(new TMenuItem(Form));
  }
  void TearDown() override {
    // The action, the submenu and every row from Row are created with Form as owner; the tests
    // delete none of them themselves.
    Form->Free();
    PainterTest::TearDown();
  }
  // Row applies every setting before SetDpi and then calls CalcSize, so Width() already holds the
  // automatic size when it returns.
  TZelMenuItemButton* Row(int dpi, TAction* action, TMenuItem* items, bool showCaption = true,
                          TZelImageType imageType = itNone) {
    auto* row = new TZelMenuItemButton(Form);
    row->SetParent(Form);
    row->SetItems(items);
    row->SetAction(action);
    row->SetImageType(imageType);
    row->SetShowCaption(showCaption);
    row->SetDpi(dpi);
    // Changes made after this call, like SetCaption on the plain row below, need a second CalcSize
    // before Width is read.
    row->CalcSize();
    return row;
  }
  // Each expected width is built from this, the text's width at font size 14 for the DPI, rounded
  // to whole pixels.
  static int Measured(int dpi, const std::wstring& text) {
    return static_cast<int>(Round(Painter->MeasureText(dpi, text, 14).Width));
  }
  static std::unique_ptr<TBitmap> Painted(TWinControl* control) {
    auto bitmap = std::make_unique<TBitmap>(control->Width(), control->Height());
    control->PaintTo(bitmap->Canvas().Handle(), 0, 0);
    return bitmap;
  }

  TForm* Form = nullptr;
  TAction* ShortcutAction = nullptr;
  TMenuItem* Submenu = nullptr;
};

TEST_F(ZelMenuItemButtonTest, TheWidthMakesRoomForTheShortcutOrTheSubmenuArrow) {
  const std::wstring caption = L"Settings...";
  const std::wstring shortcut = L"Shift+Ctrl+F5";
  for (int dpi : {96, 144}) {
    SCOPED_TRACE(dpi);
    // calc scales a 96-DPI length, for example calc(16) at 144 DPI is MulDiv(16, 144, 96) = 24.
    auto calc = [dpi](int n) { return MulDiv(n, dpi, 96); };
    // Every expected row width starts with this fixed part; at 96 DPI it is 3 + 16 = 19.
    const int frame = calc(3) + calc(16);
    // Without an image the caption starts after calc(8), then a calc(4) gap, then the shortcut
    // text.
    EXPECT_EQ(Row(dpi, ShortcutAction, nullptr)->Width(),
              frame + calc(8) + Measured(dpi, caption) + calc(4) + Measured(dpi, shortcut));
    // A font image takes calc(36) where an image-less row has calc(8).
    EXPECT_EQ(Row(dpi, ShortcutAction, nullptr, true, itFont)->Width(),
              frame + calc(36) + Measured(dpi, caption) + calc(4) + Measured(dpi, shortcut));
    // A submenu row reserves the arrow's room instead of its action's shortcut.
    EXPECT_EQ(Row(dpi, ShortcutAction, Submenu)->Width(), frame + calc(8) + Measured(dpi, caption) + calc(16));
    // With the caption hidden neither text is counted, but the calc(8) lead and the calc(4) gap
    // stay.
    EXPECT_EQ(Row(dpi, ShortcutAction, nullptr, false)->Width(), frame + calc(8) + calc(4));
    // Without an action there is no right part; an action without a shortcut keeps the gap.
    auto* plain = Row(dpi, nullptr, nullptr);
    plain->SetCaption(caption);
    plain->CalcSize();
    EXPECT_EQ(plain->Width(), frame + calc(8) + Measured(dpi, caption));
    // The fixture's action is shared by every DPI pass, so its shortcut is cleared only for this
    // row and put back at the end of the pass.
    ShortcutAction->SetShortCut(0);
    EXPECT_EQ(Row(dpi, ShortcutAction, nullptr)->Width(), frame + calc(8) + Measured(dpi, caption) + calc(4));
    ShortcutAction->SetShortCut(0x6074);
  }
}

// The columns, right of the caption, with ink in the secondary text colour.
std::pair<int, int> RightInk(const TBitmap& bitmap, int from) {
  // -1 in both means no column had ink; callers must check first before using either.
  int first = -1, last = -1;
  for (int x = from; x < bitmap.Width(); ++x)
    for (int y = 0; y < bitmap.Height(); ++y)
      if ((bitmap.Pixel(x, y) & 0xFFFFFF) != 0xF3F3F3) {
        if (first < 0)
          first = x;
        last = x;
        // One inked pixel is enough for a column, so the scan moves on to the next x.
        break;
      }
  return {first, last};
}

TEST_F(ZelMenuItemButtonTest, TheRightTextEndsAtTheRightMarginInTheSecondaryColour) {
  auto* row = Row(96, ShortcutAction, nullptr);
  // With AutoSize off, SetBounds keeps the 300-pixel width instead of the one CalcSize worked out.
  row->SetAutoSize(false);
  row->SetBounds(0, 0, 300, 42);
  const auto picture = Painted(row);
  // The scan starts past the caption and its 4-pixel gap, so only the right-hand text is measured.
  const int captionEnd = 8 + Measured(96, L"Settings...");
  const auto [first, last] = RightInk(*picture, captionEnd + 4);
  ASSERT_GE(first, 0) << "no shortcut text";
  // Right-aligned by its measured width, which holds a little room after the last letter.
  EXPECT_LE(last, 300 - 16);
  // With a 16-pixel right margin on a 300-pixel row, the last inked column must lie in 278..284.
  EXPECT_GE(last, 300 - 16 - 6);
  // The 8-pixel slack allows for the blank room inside the measured width and for anti-aliased
  // edges.
  EXPECT_NEAR(last + 1 - first, Measured(96, L"Shift+Ctrl+F5"), 8);
  // The darkest pixel is the disabled-text colour over the background, not the text colour.
  uint32_t darkest = 0xFFFFFF;
  for (int x = first; x <= last; ++x)
    for (int y = 0; y < 42; ++y) darkest = std::min(darkest, picture->Pixel(x, y) & 0xFF);
  EXPECT_GT(darkest, 0x1A + 20);

  // A submenu row shows ">" instead, at the same margin.
  auto* submenu = Row(96, ShortcutAction, Submenu);
  submenu->SetAutoSize(false);
  submenu->SetBounds(0, 0, 300, 42);
  const auto arrow = RightInk(*Painted(submenu), captionEnd + 4);
  EXPECT_LE(arrow.second, 300 - 16);
  EXPECT_GE(arrow.second, 300 - 16 - 6);
  // The arrow spans fewer than 12 columns, far narrower than the shortcut text it replaces.
  EXPECT_LT(arrow.second - arrow.first, 12);
}

TEST_F(ZelMenuItemButtonTest, AHorizontalSeparatorIsAThinLineAcrossItsRow) {
  struct TCase {
    int Dpi;
    int Height;
    int LineWidth;
  };
  // At 96 DPI the row is 5 high with a 1-pixel line; at 144 DPI it is 8 high with a 2-pixel line.
  for (const TCase& c : {TCase{96, 5, 1}, TCase{144, 8, 2}}) {
    SCOPED_TRACE(c.Dpi);
    auto* separator = new TZelAppBarSeparator(Form);
    separator->SetParent(Form);
    EXPECT_FALSE(separator->Enabled());
    EXPECT_FALSE(separator->TabStop());
    EXPECT_EQ(separator->Width(), 5);  // vertical at creation
    // The DPI-independent height is 5, the value the 96-DPI case keeps.
    EXPECT_EQ(separator->GetDpiIndependentHeight(), 5);
    separator->SetDpi(c.Dpi);
    separator->SetOrientation(TZelOrientation::Horizontal);
    EXPECT_EQ(separator->Height(), c.Height);
    separator->SetWidth(100);
    const auto picture = Painted(separator);
    int lineRows = 0;
    int lineRow = -1;
    // Column 50 is the middle of the 100-pixel-wide row.
    for (int y = 0; y < picture->Height(); ++y)
      if ((picture->Pixel(50, y) & 0xFFFFFF) != 0xF3F3F3) {
        ++lineRows;
        lineRow = y;
      }
    EXPECT_EQ(lineRows, c.LineWidth);
    ASSERT_GE(lineRow, 0);
    // Ink near both ends, at x 1 and 98, shows the line crosses almost the whole row.
    EXPECT_NE(picture->Pixel(1, lineRow) & 0xFFFFFF, 0xF3F3F3u);
    EXPECT_NE(picture->Pixel(98, lineRow) & 0xFFFFFF, 0xF3F3F3u);
  }
}

}  // namespace

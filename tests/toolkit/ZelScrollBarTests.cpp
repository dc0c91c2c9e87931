// The toolkit scroll bar: drag positions, the timing of its wide look, and where the painter puts the
// thumb and the track.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/forms/Bitmap.h"
#include "platform/forms/CanvasGraphics.h"
#include "platform/forms/Form.h"
#include "tests/common/InjectedInput.h"
#include "tests/common/PumpMessages.h"
#include "tests/toolkit/PainterFixture.h"
#include "toolkit/ScrollBarExpansion.h"
#include "toolkit/ZelScrollBar.h"

TEST(ZelScrollBarDrag, ThePositionMovesWithTheShareOfTheTrackAndStaysInTheRange) {
  struct TCase {
    TScrollRange Range;
    int DownPosition;
    int MovedDown;
    int TrackHeight;
    int Position;
  };
  const std::vector<TCase> cases = {
      {{0, 100, 20, 0}, 0, 50, 200, 25},       // a quarter of the track, a quarter of the range
      {{0, 100, 20, 0}, 0, 400, 200, 80},      // stops at the last page
      {{0, 100, 20, 0}, 40, -300, 200, 0},     // and at the top
      {{0, 100, 20, 0}, 80, -1, 200, 80},      // half a step rounds to even: 0.5 -> 0
      {{0, 100, 20, 0}, 80, -3, 200, 78},      // 1.5 -> 2
      {{0, 1000, 300, 0}, 0, 5000, 300, 700},  // the last pixel of a scroll box's content
      {{0, 50, 100, 0}, 0, 40, 200, 0},        // content that fits never scrolls, not even below Min
      {{0, 100, 20, 0}, 30, 50, 0, 30},        // a bar of no height does not move
  };
  for (const TCase& c : cases)
    EXPECT_EQ(TZelScrollBar::DragPosition(c.Range, c.DownPosition, 100, 100 + c.MovedDown, c.TrackHeight), c.Position)
        << c.DownPosition << " moved " << c.MovedDown;
}

TEST(ZelScrollBarExpansion, WidensAfterTheLastMoveAndNarrowsAfterLeaving) {
  enum TEvent { Move, Leave, Check };
  struct TStep {
    TEvent Event;
    uint64_t Now;
    bool Expanded;  // after the step (for Check: after Update at Now)
  };
  struct TCase {
    const char* Name;
    std::vector<TStep> Steps;
  };
  const std::vector<TCase> cases = {
      {"rests 300 ms", {{Move, 1000, false}, {Check, 1299, false}, {Check, 1300, true}}},
      {"each move starts the wait afresh",
       {{Move, 1000, false}, {Move, 1200, false}, {Check, 1400, false}, {Check, 1500, true}}},
      {"leaving before widening stays thin", {{Move, 1000, false}, {Leave, 1100, false}, {Check, 2000, false}}},
      {"narrows 300 ms after leaving",
       {{Move, 0, false}, {Check, 300, true}, {Leave, 500, true}, {Check, 799, true}, {Check, 800, false}}},
      {"coming back before narrowing stays wide",
       {{Move, 0, false}, {Check, 300, true}, {Leave, 500, true}, {Move, 600, true}, {Check, 2000, true}}},
  };
  for (const TCase& c : cases) {
    TScrollBarExpansion expansion;
    for (const TStep& step : c.Steps) {
      if (step.Event == Move)
        expansion.PointerMoved(step.Now);
      else if (step.Event == Leave)
        expansion.PointerLeft(step.Now);
      else
        expansion.Update(step.Now);
      EXPECT_EQ(expansion.Expanded(), step.Expanded) << c.Name << " at " << step.Now;
    }
  }
}

namespace {

class ZelScrollBarPaint : public PainterTest {
protected:
  // The columns with thumb or track ink in row y of a bar drawn on white.
  static std::vector<int> InkColumns(TBitmap& bitmap, int y) {
    std::vector<int> columns;
    for (int x = 0; x < bitmap.Width(); ++x)
      if ((bitmap.Pixel(x, y) & 0xFFFFFF) != 0xFFFFFF)
        columns.push_back(x);
    return columns;
  }
  static std::vector<int> Span(int first, int count) {
    std::vector<int> columns;
    for (int i = 0; i < count; ++i) columns.push_back(first + i);
    return columns;
  }
};

}  // namespace

TEST_F(ZelScrollBarPaint, TheThumbIsAThinLineOrAWideThumbOnATrackAgainstTheRightEdge) {
  struct TCase {
    int Dpi;
    bool Wide;
    std::vector<int> ThumbColumns;
    std::vector<int> TrackColumns;  // beside the thumb
  };
  // The bar is as wide as 12 pixels at 96 DPI; the thumb shows rows 50 to 99 of 200.
  const std::vector<TCase> cases = {
      {96, false, Span(7, 2), {}},         // 2 wide, its left side 5 from the right edge
      {96, true, Span(3, 6), Span(3, 6)},  // 6 wide on a 6-wide track, 9 from the right edge
      {144, false, Span(10, 3), {}},
      {144, true, Span(4, 9), Span(4, 9)},
  };
  for (const TCase& c : cases) {
    const int width = MulDiv(12, c.Dpi, 96);
    TBitmap bitmap(width, 200);
    bitmap.Fill(0xFFFFFFFF);
    {
      TCanvasGraphics graphics(bitmap.Canvas());
      graphics->SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
      graphics->SetPixelOffsetMode(Gdiplus::PixelOffsetModeHighQuality);
      Painter->DrawScrollBar(c.Dpi, graphics.Get(), Gdiplus::RectF(0, 0, static_cast<float>(width), 200),
                             {0, 200, 50, 50}, {true, c.Wide, false, fsUnfocused});
    }
    const std::string name = std::to_string(c.Dpi) + (c.Wide ? " wide" : " thin");
    EXPECT_EQ(InkColumns(bitmap, 75), c.ThumbColumns) << name;
    EXPECT_EQ(InkColumns(bitmap, 150), c.TrackColumns) << name;
    EXPECT_NE(bitmap.Pixel(c.ThumbColumns.front(), 75), bitmap.Pixel(c.ThumbColumns.front(), 150))
        << name << ": the thumb is darker than the track";
  }
}

TEST_F(ZelScrollBarPaint, TheThumbCoversTheShownPartOfTheRangeCountedFromMin) {
  // Rows 50 to 99 of a 200-pixel track show a quarter of the range, a quarter of the way down (the
  // faint outermost row of a round end may round away).
  std::vector<int> first;
  for (const TScrollRange& range :
       {TScrollRange{0, 200, 50, 50}, TScrollRange{100, 300, 50, 150}, TScrollRange{0, 400, 100, 100}}) {
    TBitmap bitmap(12, 200);
    bitmap.Fill(0xFFFFFFFF);
    {
      TCanvasGraphics graphics(bitmap.Canvas());
      graphics->SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
      graphics->SetPixelOffsetMode(Gdiplus::PixelOffsetModeHighQuality);
      Painter->DrawScrollBar(96, graphics.Get(), Gdiplus::RectF(0, 0, 12, 200), range, {});
    }
    std::vector<int> rows;
    for (int y = 0; y < 200; ++y)
      if ((bitmap.Pixel(7, y) & 0xFFFFFF) != 0xFFFFFF)
        rows.push_back(y);
    ASSERT_FALSE(rows.empty());
    EXPECT_LE(std::abs(rows.front() - 50), 1) << "Min " << range.Min << ", Max " << range.Max;
    EXPECT_LE(std::abs(rows.back() - 99), 1) << "Min " << range.Min << ", Max " << range.Max;
    if (first.empty())
      first = rows;
    EXPECT_EQ(rows, first) << "Min " << range.Min << ", Max " << range.Max;
  }
}

TEST_F(ZelScrollBarPaint, ABarWithNothingToScrollShowsOnlyItsBackground) {
  auto* form = new TForm(nullptr);
  form->SetBorderStyle(bsNone);
  form->SetBounds(0, 0, 20, 200);
  form->SetColor(0x00FFFFFF);
  auto* bar = new TZelScrollBar(form);
  bar->SetParent(form);
  for (int pageSize : {0, 100, 150}) {
    bar->SetPageSize(pageSize);
    TBitmap bitmap(20, 200);
    form->PaintTo(bitmap.Canvas().Handle(), 0, 0);
    for (int y : {0, 50, 199}) EXPECT_EQ(InkColumns(bitmap, y), std::vector<int>{}) << pageSize;
  }
  bar->SetPageSize(50);
  TBitmap bitmap(20, 200);
  form->PaintTo(bitmap.Canvas().Handle(), 0, 0);
  EXPECT_EQ(InkColumns(bitmap, 50), Span(7, 2));
  form->Free();
}

TEST_F(ZelScrollBarPaint, RestingThePointerWidensTheBarAndLeavingOrReleasingADragOutsideNarrowsIt) {
  auto* form = new TForm(nullptr);
  form->SetBorderStyle(bsNone);
  form->SetBounds(200, 200, 100, 220);
  auto* bar = new TZelScrollBar(form);
  bar->SetParent(form);
  form->Show();
  SetForegroundWindow(form->Handle());
  PumpMessagesUntil([&] { return GetForegroundWindow() == form->Handle(); }, 2000);
  PumpMessagesUntilIdle();
  MoveMouseTo(bar->ClientToScreen({6, 100}));
  PumpMessagesUntilIdle();
  EXPECT_FALSE(bar->Expanded()) << "not at once";
  EXPECT_TRUE(PumpMessagesUntil([&] { return bar->Expanded(); }, 2000));
  MoveMouseTo({20, 20});
  PumpMessagesUntilIdle();
  EXPECT_TRUE(bar->Expanded()) << "not at once";
  EXPECT_TRUE(PumpMessagesUntil([&] { return !bar->Expanded(); }, 2000));

  // A drag that strays off the bar keeps it wide until the release.
  MoveMouseTo(bar->ClientToScreen({6, 100}));
  ASSERT_TRUE(PumpMessagesUntil([&] { return bar->Expanded(); }, 2000));
  MouseButton(MOUSEEVENTF_LEFTDOWN);
  PumpMessagesUntilIdle();
  MoveMouseTo(bar->ClientToScreen({-60, 120}));
  PumpMessagesFor(2 * TScrollBarExpansion::Delay);
  EXPECT_TRUE(bar->Expanded());
  MouseButton(MOUSEEVENTF_LEFTUP);
  EXPECT_TRUE(PumpMessagesUntil([&] { return !bar->Expanded(); }, 2000));
  form->Free();
}

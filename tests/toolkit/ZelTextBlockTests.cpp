/*
 * Checks a text block's auto-size width, the effect of a text style change, and the text's alpha,
 * all on painted pixels at the given DPI. Each case adds a block, sets its properties, paints, and
 * measures the ink with InkBounds or FurthestGrey. calc turns a 96-DPI length into the block's
 * scale. calc(20) is the room expected after the caption, and calc(5) the slack allowed beyond it.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/toolkit/ControlPaintFixture.h"
#include "toolkit/ZelTextBlock.h"

namespace {

class ZelTextBlockTest : public ControlPaintTest {};

TEST_F(ZelTextBlockTest, AutoSizeMakesRoomForTheMarginAndTheCaptionAtEveryDpi) {
  const struct {
    const wchar_t* Caption;
    int Margin;
    int Dpi;
  } cases[] = {
      {L"", 10, 96},
      {L"", 10, 144},
      {L"Measured as drawn", 0, 96},
      {L"Measured as drawn", 6, 144},
      {L"Measured as drawn", 0, 192},
  };
  for (const auto& c : cases) {
    const std::string name = std::to_string(c.Dpi) + " dpi, margin " + std::to_string(c.Margin) + ", \"" +
                             std::string(c.Caption, c.Caption + wcslen(c.Caption)) + "\"";
    auto* block = Add<TZelTextBlock>({0, 0, 50, 60}, c.Dpi);
    block->SetTextMargin(c.Margin);
    block->SetCaption(c.Caption);
    block->SetAutoSize(true);
    const int room = block->calc(20);
    // With no caption nothing is drawn, so the width must be exactly margin plus room. At 144 DPI
    // with margin 10 that is calc(10) + calc(20).
    if (!*c.Caption) {
      EXPECT_EQ(block->Width(), block->calc(c.Margin) + room) << name;
    } else {
      // The measured text is as wide as the drawn one: what is drawn fits, with about the 20 pixels at
      // 96 DPI after it, and starts after the margin.
      Form->SetBounds(0, 0, block->Width() + 10, 60);
      Paint();
      const RECT ink = InkBounds({0, 0, block->Width() + 10, 60});
      // ink.right is inclusive, so the blank starts one pixel after it.
      const int blankAfter = block->Width() - (ink.right + 1);
      EXPECT_GE(blankAfter, room / 2) << name;
      EXPECT_LE(blankAfter, room + block->calc(5)) << name;
      EXPECT_GE(ink.left, block->calc(c.Margin)) << name;
      EXPECT_LE(ink.left, block->calc(c.Margin) + block->calc(5)) << name;
    }
    block->Free();
  }
}

TEST_F(ZelTextBlockTest, TextStyleChangesTheDrawingAtOnceAndTheWidthAtTheNextCaption) {
  auto* block = Add<TZelTextBlock>({0, 0, 50, 60});
  block->SetAutoSize(true);
  block->SetCaption(L"Wide");
  // The body-style width and ink height are taken before the style changes, as baselines.
  const int bodyWidth = block->Width();
  const LONG bodyHeight = [&] {
    Paint();
    const RECT ink = InkBounds({0, 0, 200, 60});
    return ink.bottom - ink.top;
  }();

  block->SetTextStyle(tsTitleLarge);
  // A style change alone leaves an auto-sized block's width as it was.
  EXPECT_EQ(block->Width(), bodyWidth);
  Paint();
  const RECT ink = InkBounds({0, 0, 200, 60});
  EXPECT_GT(ink.bottom - ink.top, bodyHeight * 3 / 2);

  block->SetCaption(L"Wider");
  // The next caption is measured in the new style. "Wider" is one letter longer yet must be over
  // 1.5 times the old width.
  EXPECT_GT(block->Width(), bodyWidth * 3 / 2);
}

TEST_F(ZelTextBlockTest, TextAlphaFollowsOpacityAndTheDisabledLookOnlyWithShowDisabled) {
  const struct {
    bool Dark;
    bool Enabled;
    bool ShowDisabled;
    uint8_t Opacity;
    int Alpha;
  } cases[] = {
      {false, true, false, 255, 255}, {false, false, false, 255, 255}, {false, false, true, 255, 127},
      {false, true, true, 255, 255},  {false, true, false, 100, 100},  {false, false, true, 100, 50},
      {true, true, false, 255, 255},  {true, false, true, 255, 127},
  };
  for (const auto& c : cases) {
    const std::string name = std::string(c.Dark ? "dark" : "light") + (c.Enabled ? " enabled" : " disabled") +
                             (c.ShowDisabled ? " ShowDisabled" : "") + " opacity " + std::to_string(c.Opacity);
    SetDarkMode(c.Dark);
    auto* block = Add<TZelTextBlock>({0, 0, 200, 60});
    block->SetTextStyle(tsTitleLarge);
    block->SetFontStyle(fsBold);
    block->SetCaption(L"HIM");
    block->SetOpacity(c.Opacity);
    block->SetShowDisabled(c.ShowDisabled);
    block->SetEnabled(c.Enabled);
    Paint();
    // The stems of large bold capitals hold fully covered pixels: their grey is the text colour at that
    // alpha over the background.
    const int bg = Background() & 0xFF, text = Painter->FTextColor & 0xFF;
    // Solves the blend for alpha: grey = bg + (text - bg) * alpha / 255. For example, with bg 255,
    // text 0 and a grey of 128, alpha is (128 - 255) * 255 / (0 - 255) = 127. The cases expect
    // half alpha only for disabled blocks with ShowDisabled, and Opacity scales it: 100 becomes
    // 50.
    const int alpha = (FurthestGrey({0, 0, 200, 60}) - bg) * 255 / (text - bg);
    EXPECT_NEAR(alpha, c.Alpha, 4) << name;
    // Freed so the next case paints on an empty form.
    block->Free();
  }
}

}  // namespace

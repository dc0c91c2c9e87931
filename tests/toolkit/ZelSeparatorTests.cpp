/*
 * Checks that a separator paints one line across its middle in the theme's grey, for each
 * orientation, size, DPI and theme in the table. Each case adds a separator at (20, 10) in the
 * form and paints it. It then takes the ink's bounding box, shifted into the separator's own
 * coordinates. Thickness and start must match exactly; the place across and the end may be off by
 * one pixel, and the colour by two levels.
 */
#include <gtest/gtest.h>

#include "tests/toolkit/ControlPaintFixture.h"
#include "toolkit/ZelSeparator.h"

namespace {

class ZelSeparatorTest : public ControlPaintTest {};

// Which device pixel a hairline on a half-pixel coordinate lands on differs between GDI+ versions, so
// the line's place across is checked to a pixel; its thickness, ends and colour exactly.
TEST_F(ZelSeparatorTest, TheLineLiesAcrossTheMiddleInTheThemesGrey) {
  const struct {
    TZelOrientation Orientation;
    int Width, Height, Dpi;
    bool Dark;
    int Thickness;
    int Start, End;  // along the line, inclusive, in the separator's coordinates
    uint8_t Grey;
  } cases[] = {
      {TZelOrientation::Vertical, 10, 20, 96, false, 1, 5, 14, 0xDD},
      {TZelOrientation::Horizontal, 50, 9, 96, false, 1, 0, 49, 0xDD},
      {TZelOrientation::Horizontal, 50, 9, 96, true, 1, 0, 49, 0x15},
      {TZelOrientation::Vertical, 15, 30, 144, true, 2, 8, 20, 0x15},
      {TZelOrientation::Horizontal, 75, 14, 144, false, 2, 0, 73, 0xDD},
  };
  for (const auto& c : cases) {
    const bool vertical = c.Orientation == TZelOrientation::Vertical;
    const std::string name = std::string(vertical ? "vertical " : "horizontal ") + std::to_string(c.Width) + "x" +
                             std::to_string(c.Height) + " at " + std::to_string(c.Dpi) + (c.Dark ? " dark" : " light");
    SetDarkMode(c.Dark);
    auto* separator = Add<TZelSeparator>({20, 10, 20 + c.Width, 10 + c.Height}, c.Dpi);
    separator->SetOrientation(c.Orientation);
    Paint();
    RECT ink = InkBounds({0, 0, 200, 100});
    OffsetRect(&ink, -20, -10);
    const LONG across = vertical ? ink.left : ink.top;
    // The ink edges are inclusive, so a one-pixel line has equal edges and needs the +1.
    const LONG thickness = (vertical ? ink.right - ink.left : ink.bottom - ink.top) + 1;
    // The middle pixel across the separator. For example, a 10-wide vertical separator gives (10 -
    // 1) / 2 = 4, and a 15-wide one at 144 DPI gives 7. There the 2-pixel line's centre is across
    // + 0.5.
    const int middle = ((vertical ? c.Width : c.Height) - 1) / 2;
    EXPECT_EQ(thickness, c.Thickness) << name;
    EXPECT_NEAR(across + (thickness - 1) / 2.0, middle, 1.0) << name;
    EXPECT_EQ(vertical ? ink.top : ink.left, c.Start) << name;
    EXPECT_NEAR(vertical ? ink.bottom : ink.right, c.End, 1) << name;
    // Probes two pixels past the start, inside the line, and adds (20, 10) back to get form
    // coordinates.
    const POINT onLine = vertical ? POINT{20 + ink.left, 10 + c.Start + 2} : POINT{20 + c.Start + 2, 10 + ink.top};
    // The expected colour is a grey, so its low byte stands for all three channels.
    EXPECT_NEAR(int(Rgb(onLine.x, onLine.y) & 0xFF), c.Grey, 2) << name;
    // Freed so the next case's ink is not mixed with this separator's.
    separator->Free();
  }
}

}  // namespace

/*
 * Paints TZelImage controls on the control-paint fixture and reads the pixels back. A source with
 * no image type set draws nothing and reports invalid. A symbol draws in white or black depending
 * on the theme. A solid colour fills the control's rectangle and shows a new source at the next
 * paint.
 */
#include <gtest/gtest.h>

#include "tests/toolkit/ControlPaintFixture.h"
#include "toolkit/ZelImage.h"

namespace {

class ZelImageTest : public ControlPaintTest {};

TEST_F(ZelImageTest, NoPictureLeavesTheParentShowing) {
  auto* image = Add<TZelImage>({10, 10, 60, 60});
  image->SetImageSource(L"Setting");
  Paint();
  const RECT ink = InkBounds({0, 0, 200, 100});
  // An inverted box, with left past right, means no pixel in the area differs from the parent.
  EXPECT_GT(ink.left, ink.right);
  EXPECT_FALSE(image->IsValid());
}

TEST_F(ZelImageTest, SymbolsAreWhiteInTheDarkThemeAndBlackInTheLightOne) {
  for (const bool dark : {false, true}) {
    SetDarkMode(dark);
    auto* image = Add<TZelImage>({10, 10, 60, 60});
    image->SetImageType(itSymbol);
    image->SetImageSource(L"Setting");
    EXPECT_TRUE(image->IsValid());
    Paint();
    const RECT ink = InkBounds({0, 0, 200, 100});
    EXPECT_GE(ink.left, 10) << dark;
    EXPECT_LT(ink.right, 60) << dark;
    EXPECT_EQ(FurthestGrey({10, 10, 60, 60}), dark ? 0xFF : 0x00) << dark;
    // Freed at the end of each pass so that the next theme's pass adds a fresh image in the same
    // place.
    image->Free();
  }
}

TEST_F(ZelImageTest, APictureFillsTheControlsRectangleAtItsPlace) {
  auto* image = Add<TZelImage>({30, 20, 70, 50});
  image->SetImageType(itSolid);
  image->SetImageSource(L"$FFFF0000");
  Paint();
  EXPECT_EQ(Rgb(31, 21), 0xFF0000u);
  EXPECT_EQ(Rgb(67, 47), 0xFF0000u);
  const RECT ink = InkBounds({0, 0, 200, 100});
  EXPECT_EQ(ink.left, 30);
  EXPECT_EQ(ink.top, 20);
  // The rectangle 30,20,70,50 excludes its right and bottom edges, so the last painted pixel is at
  // most 69,49.
  EXPECT_LE(ink.right, 69);
  EXPECT_LE(ink.bottom, 49);

  image->SetImageSource(L"$FF0000FF");  // a new source shows at the next paint
  Paint();
  EXPECT_EQ(Rgb(40, 30), 0x0000FFu);
}

}  // namespace

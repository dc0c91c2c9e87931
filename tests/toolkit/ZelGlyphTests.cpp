/*
 * Checks how TZelGlyph builds a drawer from its image type and source: which sources give one,
 * which give one that draws nothing, and how options, new sources and a change of type carry over
 * to the drawer.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "platform/rtl/Utf.h"
#include "tests/toolkit/PainterFixture.h"
#include "toolkit/ZelGlyph.h"

namespace {

class ZelGlyphTest : public PainterTest {};

// Whether the glyph put any ink into a 40 x 40 surface.
bool DrawsInk(const TZelGlyph& glyph) {
  TSurface surface(40, 40);
  glyph.Draw(surface.Graphics(), RECT{0, 0, 40, 40}, 0xFF000000, 96);
  return surface.MaxAlpha() > 0;
}

// Each case sets the source before the type. An empty source or itNone gives no drawer; a font
// source with a missing third field or a non-numeric size, or a resource that does not exist,
// gives none either, while an empty glyph field, a resource without its type or a missing file
// gives a drawer that is invalid and draws no ink.
TEST_F(ZelGlyphTest, EachSourceGivesADrawerOrNoneWithoutRaising) {
  const struct {
    TZelImageType Type;
    const wchar_t* Source;
    bool HasDrawer;
    bool Valid;  // and draws ink
  } cases[] = {
      {itNone, L"Setting", false, false},
      {itSymbol, L"", false, false},
      {itBitmap, L"", false, false},
      {itSolid, L"", false, false},
      {itSymbol, L"Setting", true, true},
      {itFont, L"Segoe MDL2 Assets,16,\xE115", true, true},
      {itBitmap, L"RES:LOGO,PNGDATA", true, true},
      {itSolid, L"not a number", true, true},
      // Drawers that cannot be built: the glyph has none.
      {itFont, L"Segoe MDL2 Assets,16", false, false},
      {itFont, L"Segoe MDL2 Assets,sixteen,\xE115", false, false},
      {itBitmap, L"res:NOSUCHPICTURE,PNGDATA", false, false},
      // Drawers with nothing to draw.
      {itFont, L"Segoe MDL2 Assets,16,", true, false},
      {itBitmap, L"res:LOGO", true, false},
      {itBitmap, L"C:\\no such folder\\picture.png", true, false},
  };
  for (const auto& c : cases) {
    const std::string name = std::to_string(c.Type) + " " + Utf16ToUtf8(c.Source);
    TZelGlyph glyph;
    ASSERT_NO_THROW(glyph.SetImageSource(c.Source)) << name;
    ASSERT_NO_THROW(glyph.SetImageType(c.Type)) << name;
    EXPECT_EQ(glyph.ImageDrawer() != nullptr, c.HasDrawer) << name;
    EXPECT_EQ(glyph.IsValid(), c.Valid) << name;
    EXPECT_EQ(glyph.IsValid(), c.Valid) << name << " (asked again)";
    EXPECT_EQ(DrawsInk(glyph), c.Valid) << name;
  }
}

TEST_F(ZelGlyphTest, NewOptionsKeepTheDrawerAndANewSourceGetsTheCurrentOptions) {
  TZelGlyph glyph;
  glyph.SetImageType(itSolid);
  glyph.SetImageSource(L"$FFFF0000");
  const TZelImageDrawer* drawer = glyph.ImageDrawer();
  ASSERT_NE(drawer, nullptr);
  const auto cornerAlpha = [&] {
    TSurface surface(40, 40);
    glyph.Draw(surface.Graphics(), RECT{0, 0, 40, 40}, 0, 96);
    // The alpha of pixel (1, 1), inside the corner a radius of 16 cuts away.
    return surface.Pixel(1, 1) >> 24;
  };
  EXPECT_GT(cornerAlpha(), 200u);

  glyph.SetImageOptions(L"CornerRadius=16");
  // The options change the existing drawer rather than building a new one.
  EXPECT_EQ(glyph.ImageDrawer(), drawer);
  EXPECT_EQ(cornerAlpha(), 0u);  // at the next paint

  glyph.SetImageSource(L"$FF00FF00");
  EXPECT_NE(glyph.ImageDrawer(), nullptr);
  EXPECT_EQ(cornerAlpha(), 0u);

  // Options given while there is no drawer reach the next one.
  glyph.SetImageType(itNone);
  glyph.SetImageOptions(L"CornerRadius=0");
  glyph.SetImageType(itSolid);
  // Radius 0, given while itNone held no drawer, squares the corner again once itSolid builds one.
  EXPECT_GT(cornerAlpha(), 200u);
}

TEST_F(ZelGlyphTest, ABadSourceAfterAGoodOneLeavesNoDrawer) {
  TZelGlyph glyph;
  glyph.SetImageType(itBitmap);
  glyph.SetImageSource(L"res:LOGO,PNGDATA");
  ASSERT_TRUE(glyph.IsValid());
  // A missing resource after a valid one leaves no drawer at all rather than keeping the old one.
  glyph.SetImageSource(L"res:NOSUCHPICTURE,PNGDATA");
  EXPECT_EQ(glyph.ImageDrawer(), nullptr);
  EXPECT_FALSE(DrawsInk(glyph));
  glyph.SetImageSource(L"res:LOGO,PNGDATA");
  EXPECT_TRUE(glyph.IsValid());
}

}  // namespace

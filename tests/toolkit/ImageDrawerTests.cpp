/*
 * Checks the image drawers by drawing onto transparent 32-bit surfaces and reading single pixels
 * back. The bitmap drawer is tested for stretch modes, resolution handling, file release,
 * re-reading after reduction, resource sources, invalid sources and clipping. The bitmap and solid
 * drawers are tested together for corner radius and option parsing, then the solid drawer's colour
 * parsing, the font drawer's source splitting and colour option, and the factory. Test pictures
 * are banded PNGs that SaveBandedPicture writes into a per-test temporary folder, so the letter
 * Ink returns for a probe tells which band landed at that pixel. Each test runs under the painter
 * fixture, which starts and stops the painter and font utilities around it.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/rtl/Errors.h"
#include "platform/rtl/Utf.h"
#include "tests/common/ImageEncoder.h"
#include "tests/common/TempFolder.h"
#include "tests/toolkit/PainterFixture.h"
#include "toolkit/ZelGlyph.h"
#include "toolkit/ZelImageDrawerBitmap.h"
#include "toolkit/ZelImageDrawerFactory.h"
#include "toolkit/ZelImageDrawerFont.h"
#include "toolkit/ZelImageDrawerSolid.h"

namespace {

// These are fully opaque primaries, and Ink compares pixels against exactly these values, so the
// bands must be drawn with them.
constexpr uint32_t Red = 0xFFFF0000, Green = 0xFF00FF00, Blue = 0xFF0000FF;

// A picture in three vertical bands (red a quarter, green half, blue a quarter), saved as PNG with the
// resolution given.
void SaveBandedPicture(const std::wstring& fileName, int width, int height, float dpi = 96) {
  Gdiplus::Bitmap picture(width, height, PixelFormat32bppARGB);
  // The resolution is stored in the PNG, which the resolution test reads back; it does not change
  // the pixel size.
  picture.SetResolution(dpi, dpi);
  {
    Gdiplus::Graphics g(&picture);
    Gdiplus::SolidBrush red{Gdiplus::Color(Red)}, green{Gdiplus::Color(Green)}, blue{Gdiplus::Color(Blue)};
    g.FillRectangle(&red, 0, 0, width / 4, height);
    // The three widths tile the picture for any width. For 41, red covers 0-10, green 10-31 (41 -
    // 20) and blue 31-41, with no gap left by rounding.
    g.FillRectangle(&green, width / 4, 0, width - width / 2, height);
    g.FillRectangle(&blue, width - width / 4, 0, width / 4, height);
  }
  const CLSID png = EncoderFor(L"image/png");
  ASSERT_EQ(picture.Save(fileName.c_str(), &png, nullptr), Gdiplus::Ok);
}

// What a pixel shows: '-' nothing, 'R', 'G' or 'B' for a clear primary, '?' otherwise.
char Ink(uint32_t argb) {
  // Pixels with alpha below 16 count as empty, so faint anti-aliasing outside the picture reads
  // '-'.
  if ((argb >> 24) < 16)
    return '-';
  // Setting the two low bits of every byte makes colours that differ only in those bits compare
  // equal. For example, 0xFFFE0001 becomes 0xFFFF0303, the same value as Red with the mask.
  switch (argb | 0x03030303) {  // a little filtering noise is fine
    case Red | 0x03030303:
      return 'R';
    case Green | 0x03030303:
      return 'G';
    case Blue | 0x03030303:
      return 'B';
  }
  return '?';
}

class ImageDrawerTest : public PainterTest {
protected:
  // Each test gets its own temporary folder for the pictures it writes.
  TTempFolder FFolder;
};

// A pixel to read and the letter Ink should return for it.
struct TProbe {
  int X, Y;
  char Expected;
};

// In the natural-smaller case, the 20 x 10 picture centred in 10..60 starts at (25, 30), so red
// covers x 25-30, green 30-40 and blue 40-45, matching the probes at 27, 35 and 42 on row 34.
// Uniform to fill scales the wide picture to 100 x 50 starting at x -15, so red ends at 10 and
// blue starts at 60, both outside the rectangle. The probes at 8 and 62 show that nothing is drawn
// past it.
TEST_F(ImageDrawerTest, StretchPlacesThePictureInTheRectangle) {
  const std::wstring wide = FFolder.File(L"wide.png"), small = FFolder.File(L"small.png");
  SaveBandedPicture(wide, 100, 50);
  SaveBandedPicture(small, 20, 10);
  const RECT rect{10, 10, 60, 60};  // 50 x 50
  const struct {
    const wchar_t* Name;
    // Refers to one of the two path strings above, which outlive the array.
    const std::wstring& File;
    const wchar_t* Options;
    std::vector<TProbe> Probes;
  } cases[] = {
      // Squeezed to 50 x 50: all three bands.
      {L"fill", wide, L"Stretch=Fill", {{12, 12, 'R'}, {35, 12, 'G'}, {57, 57, 'B'}}},
      // 50 x 25 at a vertical offset of 12.5.
      {L"uniform",
       wide,
       L"Stretch=Uniform",
       {{35, 20, '-'}, {12, 35, 'R'}, {35, 35, 'G'}, {57, 35, 'B'}, {35, 50, '-'}}},
      // 100 x 50 at a horizontal offset of -25, cut to the rectangle: only the green middle shows.
      {L"uniform to fill", wide, L"Stretch=UniformToFill", {{11, 12, 'G'}, {58, 57, 'G'}, {8, 35, '-'}, {62, 35, '-'}}},
      {L"natural, larger", wide, L"", {{11, 12, 'G'}, {58, 57, 'G'}, {8, 35, '-'}, {62, 35, '-'}}},
      // 20 x 10 at (25, 30).
      {L"natural, smaller", small, L"", {{27, 34, 'R'}, {35, 34, 'G'}, {42, 34, 'B'}, {35, 27, '-'}, {20, 34, '-'}}},
      {L"names compared exactly", small, L"Stretch=fill", {{35, 27, '-'}, {35, 34, 'G'}}},
      {L"uniform to fill, smaller", small, L"Stretch=UniformToFill", {{20, 12, 'G'}, {40, 57, 'G'}}},
  };
  // Each case gets a fresh drawer and surface, so it starts with default options and an empty
  // picture.
  for (const auto& c : cases) {
    TImageDrawerBitmap drawer(c.File);
    ASSERT_TRUE(drawer.IsValid()) << Utf16ToUtf8(c.Name);
    drawer.SetOptions(c.Options);
    TSurface surface(70, 70);
    drawer.Draw(surface.Graphics(), rect, 0xFF000000, 96);
    for (const auto& probe : c.Probes)
      EXPECT_EQ(Ink(surface.Pixel(probe.X, probe.Y)), probe.Expected)
          << Utf16ToUtf8(c.Name) << " at " << probe.X << "," << probe.Y << " " << std::hex
          << surface.Pixel(probe.X, probe.Y);
  }
}

// Each picture is 40 x 20 pixels with a different stored resolution. Drawn at natural size at 96
// DPI into 100 x 100, it must cover 40 x 20 in every case, centred, so its left edge is at (100 -
// 40) / 2 = 30.
TEST_F(ImageDrawerTest, AFileIsDrawnAtItsPixelSizeWhateverItsResolution) {
  for (float dpi : {48.0f, 96.0f, 192.0f}) {
    const std::wstring file = FFolder.File(L"dpi" + std::to_wstring(static_cast<int>(dpi)) + L".png");
    SaveBandedPicture(file, 40, 20, dpi);
    {
      Gdiplus::Bitmap saved(file.c_str());
      // Without a stored resolution the loop would check nothing about DPI, so the saved value is
      // confirmed first.
      ASSERT_NEAR(saved.GetHorizontalResolution(), dpi, 1) << "resolution not stored";
    }
    TImageDrawerBitmap drawer(file);
    TSurface surface(100, 100);
    drawer.Draw(surface.Graphics(), RECT{0, 0, 100, 100}, 0, 96);
    // Requiring alpha above 127 leaves out half-covered edge pixels from filtering, so the box
    // matches the picture's pixel size; the bounds are inclusive, hence the + 1.
    const RECT ink = surface.InkBounds(127);
    EXPECT_EQ(ink.right - ink.left + 1, 40) << dpi;
    EXPECT_EQ(ink.bottom - ink.top + 1, 20) << dpi;
    EXPECT_EQ(ink.left, 30) << dpi;
  }
}

// Deleting the file succeeds only if the drawer keeps no handle on it that blocks deletion. Drawn
// at natural size into 40 x 40, the 20 x 10 picture starts at (10, 15), so its green band spans x
// 15-25 and covers the centre (20, 20).
TEST_F(ImageDrawerTest, AFileIsNotKeptOpenAndItsPictureOutlivesIt) {
  const std::wstring file = FFolder.File(L"gone.png");
  SaveBandedPicture(file, 20, 10);
  TImageDrawerBitmap drawer(file);
  ASSERT_TRUE(DeleteFileW(file.c_str())) << GetLastError();
  EXPECT_TRUE(drawer.IsValid());
  TSurface surface(40, 40);
  drawer.Draw(surface.Graphics(), RECT{0, 0, 40, 40}, 0, 96);
  EXPECT_EQ(Ink(surface.Pixel(20, 20)), 'G');
}

// A file's picture drawn much smaller is kept at that size, and read again when it is drawn larger later
// (the window moved to a monitor of a higher DPI): it never shows coarser than its file allows. Once the
// file is gone, the copy kept is drawn.
TEST_F(ImageDrawerTest, AReducedPictureIsReadAgainWhenItIsDrawnLarger) {
  const std::wstring file = FFolder.File(L"large.png");
  SaveBandedPicture(file, 400, 200);
  TImageDrawerBitmap drawer(file);
  drawer.SetOptions(L"Stretch=Fill");
  // Kept is the picture width held after each draw. It follows the drawn size down to 40, up to
  // 100, stops at the file's 400 when drawn at 800, and falls back to 40. After the file is
  // deleted it stays at the 40-wide copy even when drawn at 200.
  const struct {
    int Width, Height;
    bool FileGone;
    LONG Kept;
  } steps[] = {
      {40, 20, false, 40}, {100, 50, false, 100}, {800, 400, false, 400}, {40, 20, false, 40}, {200, 100, true, 40}};
  for (const auto& step : steps) {
    SCOPED_TRACE(testing::Message() << "drawn at " << step.Width << " x " << step.Height);
    if (step.FileGone) {
      ASSERT_TRUE(DeleteFileW(file.c_str())) << GetLastError();
    }
    TSurface surface(step.Width, step.Height);
    drawer.Draw(surface.Graphics(), RECT{0, 0, step.Width, step.Height}, 0, 96);
    EXPECT_EQ(drawer.PictureSize().cx, step.Kept);
    // Every drawn size is 2:1 like the picture, so the kept height is always half the kept width.
    EXPECT_EQ(drawer.PictureSize().cy, step.Kept / 2);
    EXPECT_EQ(Ink(surface.Pixel(step.Width / 2, step.Height / 2)), 'G');
  }
}

// The res: prefix matches in any letter case, the name and type come from the next two comma
// fields, and any further field is ignored. Every form must give the same 64 x 64 picture, and a
// MaxAlpha above 200 shows that opaque pixels were drawn.
TEST_F(ImageDrawerTest, ResourcePicturesLoadWithThePrefixInAnyCase) {
  for (const wchar_t* source : {L"res:LOGO,PNGDATA", L"RES:LOGO,PNGDATA", L"Res:logo,pngdata,extra"}) {
    // The drawer decodes from a stream that is gone once it is made.
    TImageDrawerBitmap drawer(source);
    ASSERT_TRUE(drawer.IsValid()) << Utf16ToUtf8(source);
    EXPECT_EQ(drawer.PictureSize().cx, 64);
    EXPECT_EQ(drawer.PictureSize().cy, 64);
    TSurface surface(64, 64);
    drawer.Draw(surface.Graphics(), RECT{0, 0, 64, 64}, 0, 96);
    EXPECT_GT(surface.MaxAlpha(), 200) << Utf16ToUtf8(source);
  }
  // A resource that does not exist throws from the constructor, whereas a source with no type
  // field only makes the drawer invalid, as the next test shows.
  EXPECT_THROW(TImageDrawerBitmap(L"res:NOSUCHPICTURE,PNGDATA"), EResNotFound);
}

TEST_F(ImageDrawerTest, PicturesThatCannotBeHadAreInvalidAndDrawNothing) {
  const std::wstring notAPicture = FFolder.File(L"text.png");
  WriteFileBytes(notAPicture, "not a picture");
  // A missing file, a file whose bytes are not an image, and a resource source with no type all
  // give an invalid drawer. Drawing it with Fill and an opaque colour must still leave every pixel
  // transparent.
  for (const std::wstring& source : {FFolder.File(L"missing.png"), notAPicture, std::wstring(L"res:LOGO")}) {
    TImageDrawerBitmap drawer(source);
    // The answer is kept: asking twice gives the same.
    EXPECT_FALSE(drawer.IsValid()) << Utf16ToUtf8(source);
    EXPECT_FALSE(drawer.IsValid()) << Utf16ToUtf8(source);
    TSurface surface(20, 20);
    drawer.SetOptions(L"Stretch=Fill");
    drawer.Draw(surface.Graphics(), RECT{0, 0, 20, 20}, 0xFF000000, 96);
    EXPECT_EQ(surface.MaxAlpha(), 0) << Utf16ToUtf8(source);
  }
}

// Filled into 40 x 40, the 100 x 50 picture puts red at x 0-10, so (5, 20) is red inside the clip,
// while (35, 20), which would be blue without the clip, stays empty. The clip read back afterwards
// must still be 20 x 40, so whatever the drawer narrows it must restore.
TEST_F(ImageDrawerTest, APictureStaysInsideTheCallersClipAndLeavesItAsItWas) {
  const std::wstring file = FFolder.File(L"wide.png");
  SaveBandedPicture(file, 100, 50);
  TImageDrawerBitmap drawer(file);
  drawer.SetOptions(L"Stretch=Fill");
  TSurface surface(40, 40);
  surface.Graphics().SetClip(Gdiplus::Rect(0, 0, 20, 40));
  drawer.Draw(surface.Graphics(), RECT{0, 0, 40, 40}, 0, 96);
  EXPECT_EQ(Ink(surface.Pixel(5, 20)), 'R');
  EXPECT_EQ(Ink(surface.Pixel(35, 20)), '-');
  Gdiplus::Rect clip;
  surface.Graphics().GetClipBounds(&clip);
  EXPECT_EQ(clip.Width, 20);
  EXPECT_EQ(clip.Height, 40);
}

// Both drawers share the option parsing. A radius that is zero, negative, not a number or
// fractional counts as absent, so the corner pixel stays opaque. The option name matches in any
// case, and a $ value is hexadecimal, 16 here.
TEST_F(ImageDrawerTest, CornerRadiusRoundsTheFillAndTheClipAndABadOneIsTakenAsMissing) {
  const std::wstring file = FFolder.File(L"green.png");
  SaveBandedPicture(file, 100, 50);
  const struct {
    const wchar_t* Options;
    bool RoundCorner;
  } cases[] = {
      {L"", false},
      {L"CornerRadius=0", false},  // a box of 1: square
      {L"CornerRadius=-5", false},
      {L"CornerRadius=abc", false},
      {L"CornerRadius=1.5", false},
      {L"cornerradius=16", true},
      {L"CornerRadius=$10", true},
  };
  TImageDrawerSolid solid(L"$FF00FF00");
  TImageDrawerBitmap bitmap(file);
  for (const auto& c : cases) {
    for (TZelImageDrawer* drawer : {static_cast<TZelImageDrawer*>(&solid), static_cast<TZelImageDrawer*>(&bitmap)}) {
      // Options are separated by a space here. Uniform to fill scales the 100 x 50 picture to 80 x
      // 40 at x -20, so its green band covers the whole 40 x 40 surface and the middle reads green
      // for both drawers.
      drawer->SetOptions(std::wstring(L"Stretch=UniformToFill ") + c.Options);
      TSurface surface(40, 40);
      drawer->Draw(surface.Graphics(), RECT{0, 0, 40, 40}, 0, 96);
      const uint32_t corner = surface.Pixel(1, 1) >> 24, middle = surface.Pixel(20, 20);
      EXPECT_EQ(Ink(middle), 'G') << Utf16ToUtf8(c.Options);
      if (c.RoundCorner)
        EXPECT_EQ(corner, 0u) << Utf16ToUtf8(c.Options);
      else
        EXPECT_GT(corner, 200u) << Utf16ToUtf8(c.Options);
    }
  }
}

// Commas, blanks or both may separate options, and names match in any case. Natural size would
// centre the 100 x 50 picture at x -25 and show green at (2, 25), so red there proves Fill took
// effect, and the transparent corner proves the radius did.
TEST_F(ImageDrawerTest, OptionsReadTheSameWithCommasOrBlanks) {
  const std::wstring file = FFolder.File(L"wide.png");
  SaveBandedPicture(file, 100, 50);
  TImageDrawerBitmap drawer(file);
  // The first surface is kept through a pointer so it can be moved out of the loop and compared
  // pixel by pixel with the later ones.
  std::unique_ptr<TSurface> first;
  for (const wchar_t* options :
       {L"Stretch=Fill,CornerRadius=8", L"Stretch=Fill CornerRadius=8", L" stretch=Fill ,  CORNERRADIUS=8 "}) {
    drawer.SetOptions(options);
    auto surface = std::make_unique<TSurface>(50, 50);
    drawer.Draw(surface->Graphics(), RECT{0, 0, 50, 50}, 0, 96);
    EXPECT_EQ(Ink(surface->Pixel(2, 25)), 'R') << Utf16ToUtf8(options);  // filled, not natural size
    EXPECT_EQ(surface->Pixel(0, 0) >> 24, 0u) << Utf16ToUtf8(options);   // rounded
    if (first)
      EXPECT_TRUE(surface->SamePixels(*first)) << Utf16ToUtf8(options);
    else
      first = std::move(surface);
  }
}

// Sources may be decimal, $ hex or 0x hex; anything else, including signs and fractions, gives
// opaque black, and the drawer stays valid. A value wider than 32 bits keeps its low 32 bits, so
// 0x1FF00FF00 gives 0xFF00FF00, unlike the icon's Color option.
TEST_F(ImageDrawerTest, SolidSourcesAreUnsignedNumbersElseBlack) {
  const struct {
    const wchar_t* Source;
    uint32_t Color;
  } cases[] = {
      {L"4278190080", 0xFF000000},  {L"$FF0000FF", 0xFF0000FF}, {L"0xFFFF0000", 0xFFFF0000},
      {L"0x1FF00FF00", 0xFF00FF00},  // the low 32 bits
      {L"green", 0xFF000000},       {L"-1", 0xFF000000},        {L"12.5", 0xFF000000},
  };
  for (const auto& c : cases) {
    TImageDrawerSolid drawer(c.Source);
    EXPECT_EQ(drawer.FillColor(), c.Color) << Utf16ToUtf8(c.Source);
    EXPECT_TRUE(drawer.IsValid());
    TSurface surface(20, 20);
    drawer.Draw(surface.Graphics(), RECT{0, 0, 20, 20}, 0xFFFFFFFF, 96);  // the colour given plays no part
    EXPECT_EQ(surface.Pixel(10, 10), c.Color) << Utf16ToUtf8(c.Source);
  }
}

// The colour of the most opaque ink of an icon drawn by the font drawer with these options.
uint32_t IconInk(const wchar_t* options, uint32_t color) {
  TImageDrawerFont drawer(L"Segoe MDL2 Assets,16,\xE115");
  drawer.SetOptions(options);
  TSurface surface(40, 40);
  drawer.Draw(surface.Graphics(), RECT{0, 0, 40, 40}, color, 96);
  // Only a strictly higher alpha replaces the current pixel, so the first pixel of greatest alpha
  // is kept; a surface with no ink returns 0.
  uint32_t most = 0;
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 40; ++x)
      if ((surface.Pixel(x, y) >> 24) > (most >> 24))
        most = surface.Pixel(x, y);
  return most;
}

// A valid Color option replaces the colour passed to Draw. A name, a negative number or a value
// over 32 bits is ignored, so the passed colour shows. Option names match in any case.
TEST_F(ImageDrawerTest, IconColourOptionReplacesTheGivenColourAndABadOneIsTakenAsMissing) {
  const uint32_t given = 0xFF102030;
  const struct {
    const wchar_t* Options;
    uint32_t Expected;
  } cases[] = {
      {L"", given},
      {L"Color=$FFFF0000", 0xFFFF0000},
      {L"color=4278255360", 0xFF00FF00},
      {L"COLOR=0xFF0000FF", 0xFF0000FF},
      {L"Color=red", given},
      {L"Color=-1", given},
      {L"Color=$1FF0000FF", given},  // more than 32 bits is not a colour
  };
  for (const auto& c : cases) EXPECT_EQ(IconInk(c.Options, given), c.Expected) << Utf16ToUtf8(c.Options);
}

// The glyph is the first character of the third field, and the fourth field is ignored. An empty
// third field gives an invalid drawer that draws nothing; only a missing third field or a size
// that is not a number throws from the constructor.
TEST_F(ImageDrawerTest, IconSourcesAreSplitAtCommasOnly) {
  TImageDrawerFont drawer(L"Segoe MDL2 Assets,24,\xE115\xE116, more");
  EXPECT_EQ(drawer.FontFamily(), L"Segoe MDL2 Assets");
  EXPECT_EQ(drawer.Size(), 24);
  EXPECT_EQ(drawer.Glyph(), L"\xE115");
  EXPECT_TRUE(drawer.IsValid());

  TImageDrawerFont noGlyph(L"Segoe MDL2 Assets,16,");
  EXPECT_FALSE(noGlyph.IsValid());
  TSurface surface(40, 40);
  noGlyph.Draw(surface.Graphics(), RECT{0, 0, 40, 40}, 0xFF000000, 96);
  EXPECT_EQ(surface.MaxAlpha(), 0);

  EXPECT_THROW(TImageDrawerFont(L"Segoe MDL2 Assets,16"), EStringListError);
  EXPECT_THROW(TImageDrawerFont(L"Segoe MDL2 Assets,large,\xE115"), EConvertError);
}

// The factory returns null for itNone, and for an empty source of any other type. A symbol name
// resolves to a font drawer, here at size 16, while an unknown name gives a drawer whose glyph is
// a single space. Options are passed on, as the solid drawer's transparent corner shows, and
// constructor exceptions reach the caller.
TEST_F(ImageDrawerTest, TheFactoryMakesTheDrawerOfTheTypeWithItsOptions) {
  EXPECT_EQ(CreateImageDrawer(itNone, L"Setting", L"").get(), nullptr);
  for (TZelImageType type : {itSymbol, itFont, itBitmap, itSolid})
    EXPECT_EQ(CreateImageDrawer(type, L"", L"").get(), nullptr) << type;

  const auto symbol = CreateImageDrawer(itSymbol, L"setting", L"");
  const auto* font = dynamic_cast<const TImageDrawerFont*>(symbol.get());
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(font->Glyph(), L"\xE115");
  EXPECT_EQ(font->Size(), 16);
  const auto unknown = CreateImageDrawer(itSymbol, L"NoSuchIcon", L"");
  EXPECT_EQ(dynamic_cast<const TImageDrawerFont&>(*unknown).Glyph(), L" ");

  EXPECT_NE(dynamic_cast<const TImageDrawerBitmap*>(CreateImageDrawer(itBitmap, L"res:LOGO,PNGDATA", L"").get()),
            nullptr);
  const auto solid = CreateImageDrawer(itSolid, L"$FFFF0000", L"CornerRadius=16");
  TSurface surface(40, 40);
  solid->Draw(surface.Graphics(), RECT{0, 0, 40, 40}, 0, 96);
  EXPECT_EQ(surface.Pixel(1, 1) >> 24, 0u);  // the options were handed over

  // Sources no drawer can be made from raise from here; the glyph takes care of them.
  EXPECT_THROW(CreateImageDrawer(itFont, L"Segoe MDL2 Assets", L""), EStringListError);
  EXPECT_THROW(CreateImageDrawer(itBitmap, L"res:NOSUCHPICTURE,PNGDATA", L""), EResNotFound);
}

}  // namespace

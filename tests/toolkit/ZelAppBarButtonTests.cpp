// The app-bar button and the colour button: auto width, glyph and caption placement and the faces on
// pixels painted with PaintTo, and clicks by mouse on real windows with SendInput. Keys work as on the
// push button, whose tests (ZelButtonTests) cover both.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/forms/ActionList.h"
#include "platform/forms/Bitmap.h"
#include "platform/forms/Form.h"
#include "platform/rtl/Rounding.h"
#include "tests/toolkit/ControlPaintFixture.h"
#include "toolkit/ZelAppBarButton.h"
#include "toolkit/ZelAppBarColorButton.h"
#include "toolkit/ZelColorUtils.h"

namespace {

using TButtonProbe = TLookProbe<TZelAppBarButton>;
using TColorButtonProbe = TLookProbe<TZelAppBarColorButton>;

// ControlInputTest provides Form and the helpers used below for adding controls, painting, reading
// pixels and sending input.
class ZelAppBarButtonTest : public ControlInputTest {
protected:
  // A button at its size of creation (a content-sized one takes its own width on the form).
  template <class T>
  T* AddAt(int left, int top) {
    // 72 by 42 matches the size a new button has, so a button added here starts unchanged.
    return Add<T>({left, top, left + 72, top + 42});
  }
};

}  // namespace

// Created straight on the form, the button shows its defaults, including a 96-DPI height of 42.
TEST_F(ZelAppBarButtonTest, ANewButtonKeepsItsSizeUntilSomethingSizesIt) {
  auto* button = new TZelAppBarButton(Form);
  EXPECT_EQ(button->Width(), 72);
  EXPECT_EQ(button->Height(), 42);
  EXPECT_EQ(button->Caption(), L"Btn");
  EXPECT_TRUE(button->TabStop());
  EXPECT_EQ(button->GetDpiIndependentHeight(), 42);
}

// The auto width is 3, plus the image slot (8 without a glyph, 36 with one), plus the caption's
// measured width, plus 3, with each 96-DPI length passed through calc. A hidden caption takes 4
// instead of its width. At 144 DPI calc gives 5, 12, 6 and 54, so a hidden caption without a glyph
// gives 28.
TEST_F(ZelAppBarButtonTest, TheAutoWidthFollowsGlyphAndCaptionAtEveryDpi) {
  struct TCase {
    int Dpi;
    std::wstring Caption;
    bool ShowCaption;
    TZelImageType ImageType;
    int FixedWidth;  // without the caption's measured width; -1 when the caption is measured
  };
  const std::vector<TCase> cases = {
      {96, L"OK", true, itNone, -1},
      {144, L"OK", true, itNone, -1},
      {96, L"Start recording", true, itSymbol, -1},
      {144, L"Start recording", true, itSymbol, -1},
      {96, L"Hidden", false, itNone, 3 + 8 + 4 + 3},
      {96, L"Hidden", false, itSymbol, 3 + 36 + 4 + 3},
      {144, L"Hidden", false, itNone, 5 + 12 + 6 + 5},  // 4.5 pixels round up
      {144, L"Hidden", false, itSymbol, 5 + 54 + 6 + 5},
  };
  for (const TCase& c : cases) {
    auto* button = AddAt<TZelAppBarButton>(0, 0);
    button->SetImageType(c.ImageType);
    button->SetImageSource(L"Setting");
    button->SetShowCaption(c.ShowCaption);
    button->SetCaption(c.Caption);
    button->SetDpi(c.Dpi);
    int expected = c.FixedWidth;
    if (expected < 0) {
      // The caption is measured at the case's DPI with size 14, then Round gives whole pixels.
      const auto measured = static_cast<int>(Round(Painter->MeasureText(c.Dpi, c.Caption, 14).Width));
      expected = TPainter::calc(c.Dpi, 3) + TPainter::calc(c.Dpi, c.ImageType == itNone ? 8 : 36) + measured +
                 TPainter::calc(c.Dpi, 3);
    }
    EXPECT_EQ(button->Width(), expected) << c.Dpi << " " << std::string(c.Caption.begin(), c.Caption.end());
    EXPECT_EQ(button->Height(), 42);
    button->Free();
  }
}

// With AutoSize on, a hidden caption gives 3 + 8 + 4 + 3 = 18 and a symbol gives 3 + 36 + 4 + 3 =
// 46, and SetWidth is overridden back to 46. With AutoSize off, content and DPI changes leave the
// width alone and only SetWidth moves it.
TEST_F(ZelAppBarButtonTest, OnlyWritesThatChangeTheContentResize) {
  auto* button = AddAt<TZelAppBarButton>(0, 0);
  button->SetShowCaption(false);
  EXPECT_EQ(button->Width(), 18);
  button->SetImageSource(L"Setting");  // the source alone does not resize
  EXPECT_EQ(button->Width(), 18);
  button->SetImageType(itSymbol);
  EXPECT_EQ(button->Width(), 46);
  button->SetWidth(100);  // a resize sizes it by its content again
  EXPECT_EQ(button->Width(), 46);

  button->SetAutoSize(false);
  button->SetImageType(itNone);
  button->SetShowCaption(true);
  EXPECT_EQ(button->ImageType(), itNone);
  EXPECT_EQ(button->Width(), 46);
  button->SetWidth(100);
  EXPECT_EQ(button->Width(), 100);
  button->SetDpi(144);
  EXPECT_EQ(button->Width(), 100);

  auto* swatch = AddAt<TZelAppBarColorButton>(0, 50);  // keeps its form's size whatever AutoSize says
  swatch->SetCaption(L"A longer caption");
  swatch->SetImageType(itSymbol);
  swatch->SetDpi(144);
  EXPECT_EQ(swatch->Width(), 72);
}

// Binding copies the action's caption once and sizes the button to it. A click runs OnClicked,
// with the button as sender, before the action's OnExecute, and the setters call neither.
TEST_F(ZelAppBarButtonTest, BindingAnActionTakesItsCaptionAndAClickRunsItAfterOnClicked) {
  auto* button = AddAt<TZelAppBarButton>(0, 0);
  auto* action = new TAction(Form);
  action->SetCaption(L"Change shortcut");
  std::vector<std::string> calls;
  action->OnExecute = [&] { calls.push_back("action"); };
  button->OnClicked = [&](TComponent* sender) {
    EXPECT_EQ(sender, button);
    calls.push_back("clicked");
  };
  button->SetAction(action);
  EXPECT_EQ(button->Caption(), L"Change shortcut");
  EXPECT_EQ(button->Width(),
            3 + 8 + static_cast<int>(Round(Painter->MeasureText(96, L"Change shortcut", 14).Width)) + 3);
  action->SetCaption(L"Renamed");  // not followed
  EXPECT_EQ(button->Caption(), L"Change shortcut");
  EXPECT_TRUE(calls.empty());  // writes fire nothing
  button->Click();
  EXPECT_EQ(calls, (std::vector<std::string>{"clicked", "action"}));
}

TEST_F(ZelAppBarButtonTest, ANewParentStartsUnhovered) {
  auto* button = AddAt<TButtonProbe>(0, 0);
  // A mouse move sent to the probe marks it hovered, and changing the parent must clear that.
  button->Perform(WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
  ASSERT_TRUE(button->Hovered());
  auto* other = new TForm(nullptr);
  button->SetParent(other);
  EXPECT_FALSE(button->Hovered());
  // The button returns to Form before the other form is freed.
  button->SetParent(Form);
  other->Free();
}

// The face is the text colour at a low alpha over the background: 15 when hovered, 7 when pressed
// with or without hover, and none otherwise, so the unhovered case expects the plain background.
// (60, 21) lies in the face, while x = 1 lies in the 3-pixel inset.
TEST_F(ZelAppBarButtonTest, TheFaceShowsOnlyOnHoverAndPress) {
  struct TCase {
    bool Hovered;
    bool MouseDown;
    bool Dark;
    uint8_t Alpha;
  };
  const std::vector<TCase> cases = {
      {false, false, false, 0}, {true, false, false, 15}, {true, true, false, 7},
      {false, true, false, 7},  {true, false, true, 15},
  };
  for (const TCase& c : cases) {
    SetDarkMode(c.Dark);
    auto* button = AddAt<TButtonProbe>(0, 0);
    button->SetAutoSize(false);
    button->SetWidth(72);
    button->SetCaption(L"OK");
    button->SetLook(c.Hovered, c.MouseDown);
    Paint();
    const uint32_t background = c.Dark ? 0xFF202020 : 0xFFF3F3F3;
    const uint32_t face = Over(background, TPainter::ChangeOpacity(c.Alpha, Painter->FTextColor));
    EXPECT_TRUE(Near(Rgb(60, 21), face)) << c.Hovered << c.MouseDown << c.Dark << std::hex << " " << Rgb(60, 21) << " "
                                         << face;
    EXPECT_EQ(Rgb(1, 21), background & 0xFFFFFF) << "outside the face";  // inset 3
    button->Free();
  }
}

// The solid image source gives blue 0x0000FF pixels, so the glyph box can be read off the bitmap.
// The mid-edge pixels of the inclusive box must be blue and their outer neighbours must not. At 96
// DPI the square is 9..31 and the caption starts from 36; without a caption the glyph stretches to
// 61.
TEST_F(ZelAppBarButtonTest, TheGlyphSitsLeftOfTheCaptionOrFillsTheFaceWithoutOne) {
  struct TCase {
    int Dpi;
    bool ShowCaption;
    RECT Glyph;  // inclusive pixel box of the solid glyph
    int TextFrom;
  };
  // A solid glyph fills its rectangle less one pixel right and below.
  const std::vector<TCase> cases = {
      {96, true, {9, 9, 31, 31}, 36},
      {96, false, {9, 9, 61, 31}, -1},
      {144, true, {14, 14, 47, 47}, 54},
  };
  for (const TCase& c : cases) {
    auto* button = AddAt<TZelAppBarButton>(0, 0);
    button->SetAutoSize(false);
    button->SetDpi(c.Dpi);
    // The bounds scale too: at 144 DPI the button is 108 by 63 and the glyph box is 14..47.
    button->SetBounds(0, 0, TPainter::calc(c.Dpi, 72), TPainter::calc(c.Dpi, 42));
    button->SetImageType(itSolid);
    button->SetImageSource(L"$FF0000FF");
    button->SetShowCaption(c.ShowCaption);
    button->SetCaption(L"Go");
    Paint();
    const RECT& g = c.Glyph;
    const int midX = (g.left + g.right) / 2, midY = (g.top + g.bottom) / 2;
    for (POINT p : {POINT{g.left, midY}, POINT{g.right, midY}, POINT{midX, g.top}, POINT{midX, g.bottom}})
      EXPECT_EQ(Rgb(p.x, p.y), 0x0000FFu) << c.Dpi << " glyph at " << p.x << "," << p.y;
    for (POINT p :
         {POINT{g.left - 1, midY}, POINT{g.right + 1, midY}, POINT{midX, g.top - 1}, POINT{midX, g.bottom + 1}})
      EXPECT_NE(Rgb(p.x, p.y), 0x0000FFu) << c.Dpi << " beside the glyph at " << p.x << "," << p.y;
    if (c.TextFrom > 0) {
      const int middle = button->Height() / 2;
      // Only a 10-pixel band around the middle row, right of the glyph, is searched, so its first
      // ink column is the caption's left edge.
      const LONG first = InkBounds({g.right + 1, middle - 5, button->Width(), middle + 5}).left;
      EXPECT_GE(first, c.TextFrom) << c.Dpi;  // the caption starts after the glyph's square
      EXPECT_LE(first, c.TextFrom + TPainter::calc(c.Dpi, 6)) << c.Dpi;
    }
    button->Free();
  }
}

// Top plus bottom being near Height - 1 means centring in inclusive rows. For example, with height
// 42, rows 15..26 give 41.
TEST_F(ZelAppBarButtonTest, TheCaptionIsVerticallyCentredAndDimmedWhenDisabled) {
  auto* button = AddAt<TZelAppBarButton>(0, 0);
  button->SetCaption(L"Record");
  const RECT face{0, 0, button->Width(), button->Height()};
  Paint();
  const RECT ink = InkBounds(face);
  ASSERT_LE(ink.top, ink.bottom);
  EXPECT_LE(std::abs((ink.top + ink.bottom) - (button->Height() - 1)), 2) << ink.top << ".." << ink.bottom;
  EXPECT_LT(FurthestGrey(face), 0x30);
  // The caption must stay dark when enabled, under 0x30 by FurthestGrey, and go above 0x60 once
  // disabled.
  button->SetEnabled(false);
  Paint();
  EXPECT_GT(FurthestGrey(face), 0x60);  // half-transparent text over the light background
}

// Column 0 at mid-height lies in the inset, which shows the form's background unless an outline is
// drawn. Only fsKeyboard may draw the outline, for both buttons.
TEST_F(ZelAppBarButtonTest, TheFocusOutlineShowsOnlyForKeyboardFocus) {
  auto* button = AddAt<TZelAppBarButton>(0, 0);
  auto* swatch = AddAt<TZelAppBarColorButton>(0, 50);
  for (TZelAppBarButton* control : {button, static_cast<TZelAppBarButton*>(swatch)}) {
    for (TFocusState state : {fsKeyboard, fsPointer, fsProgrammatic, fsUnfocused}) {
      control->SetFocusState(state);
      Paint();
      const bool outline = Rgb(0, control->Top() + control->Height() / 2) != Background();
      EXPECT_EQ(outline, state == fsKeyboard) << state;
    }
  }
}

// Over light colours (the light background and a white swatch), the hovered overlay is 0x1A1A1A at
// alpha 15. Over dark ones (the dark background, black and red), it is white, so pure red counts
// as dark here. Colour 0 shows the background, and a second colour of 0 gives one flat fill, so
// both edges match.
TEST_F(ZelAppBarButtonTest, TheColourFaceIsPaintedOnceInTheColourThatStandsOutOnTheSwatch) {
  struct TCase {
    bool Dark;
    uint32_t Color;
    uint32_t Color2;
    uint32_t Left;   // the face near its left edge, hovered
    uint32_t Right;  // near its right edge
  };
  const uint32_t lightInk = TPainter::ChangeOpacity(15, 0xFF1A1A1A);
  const uint32_t darkInk = TPainter::ChangeOpacity(15, 0xFFFFFFFF);
  const std::vector<TCase> cases = {
      // A transparent swatch shows the background; the overlay is there once, not twice.
      {false, 0, 0, Over(0xFFF3F3F3, lightInk), Over(0xFFF3F3F3, lightInk)},
      {true, 0, 0, Over(0xFF202020, darkInk), Over(0xFF202020, darkInk)},
      {false, 0xFF000000, 0, Over(0xFF000000, darkInk), Over(0xFF000000, darkInk)},
      {true, 0xFFFFFFFF, 0, Over(0xFFFFFFFF, lightInk), Over(0xFFFFFFFF, lightInk)},
      {false, 0xFFFF0000, 0, Over(0xFFFF0000, darkInk), Over(0xFFFF0000, darkInk)},  // one colour: solid
  };
  for (const TCase& c : cases) {
    SetDarkMode(c.Dark);
    auto* swatch = AddAt<TColorButtonProbe>(0, 0);
    swatch->SetShowCaption(false);
    swatch->SetColorARGB(c.Color);
    swatch->SetColor2ARGB(c.Color2);
    swatch->SetLook(true, false);
    swatch->SetFocusState(fsKeyboard);
    Paint();
    EXPECT_TRUE(Near(Rgb(5, 21), c.Left, 2)) << std::hex << c.Color << " " << Rgb(5, 21);
    EXPECT_TRUE(Near(Rgb(66, 21), c.Right, 2)) << std::hex << c.Color << " " << Rgb(66, 21);
    swatch->Free();
  }
}

TEST_F(ZelAppBarButtonTest, AGradientSwatchRunsFromTheFirstColourAtTheLeftToTheSecondAtTheRight) {
  auto* swatch = AddAt<TZelAppBarColorButton>(0, 0);
  swatch->SetShowCaption(false);
  swatch->SetColorARGB(0xFFFF0000);
  swatch->SetColor2ARGB(0xFF0000FF);
  Paint();
  // Columns 4 and 67 are near the ends of the 72-pixel swatch, which must be mostly red at the
  // left and mostly blue at the right.
  const uint32_t left = Rgb(4, 21), right = Rgb(67, 21);
  EXPECT_GT(left >> 16, 0xE0u) << std::hex << left;  // red, also in the edge column
  EXPECT_LT(left & 0xFF, 0x20u) << std::hex << left;
  EXPECT_GT(right & 0xFF, 0xE0u) << std::hex << right;
  EXPECT_LT(right >> 16, 0x20u) << std::hex << right;
}

// The caption is white on black, 0x1A1A1A on white, and white at alpha 0x80 over black when
// disabled.
TEST_F(ZelAppBarButtonTest, TheColourButtonsCaptionTakesTheContrastColour) {
  struct TCase {
    uint32_t Color;
    bool Enabled;
    uint32_t Ink;  // the caption's strongest pixel
  };
  const std::vector<TCase> cases = {
      {0xFF000000, true, 0xFFFFFF},
      {0xFFFFFFFF, true, 0x1A1A1A},
      {0xFF000000, false, Over(0xFF000000, 0x80FFFFFF)},
  };
  for (const TCase& c : cases) {
    auto* swatch = AddAt<TZelAppBarColorButton>(0, 0);
    swatch->SetCaption(L"Key");
    swatch->SetColorARGB(c.Color);
    swatch->SetEnabled(c.Enabled);
    Paint();
    // The ink furthest from the swatch inside the caption's rectangle.
    uint32_t strongest = c.Color & 0xFFFFFF;
    int distance = 0;
    // The scan keeps the pixel whose blue byte is furthest from the swatch's. Starting from the
    // swatch colour makes a caption with no ink fail the check.
    for (int y = 10; y < 32; ++y)
      for (int x = 8; x < 60; ++x) {
        const uint32_t pixel = Rgb(x, y);
        const int d = std::abs(static_cast<int>(pixel & 0xFF) - static_cast<int>(c.Color & 0xFF));
        if (d > distance) {
          distance = d;
          strongest = pixel;
        }
      }
    EXPECT_TRUE(Near(strongest, c.Ink, 3)) << std::hex << c.Color << " " << strongest;
    swatch->Free();
  }
}

// Clicks by real input: the press captures the mouse, so the release reaches the button wherever it is.
TEST_F(ZelAppBarButtonTest, ALeftReleaseOverTheButtonClicksOnceEdgesIncluded) {
  // Turning AutoSize off keeps the width fixed for the release points computed from it.
  auto* button = AddAt<TZelAppBarButton>(10, 10);
  button->SetAutoSize(false);
  int clicks = 0;
  button->OnClicked = [&](TComponent*) { ++clicks; };
  ShowForm();
  struct TCase {
    const char* Name;
    DWORD Down, Up;
    POINT Release;  // client point of the button
    int Clicks;
  };
  // x = w and y = h, one past the last pixel, still click, while w + 1 and -1 do not. A
  // right-button press and release never clicks.
  const int w = button->Width(), h = button->Height();
  const std::vector<TCase> cases = {
      {"inside", MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP, {w / 2, h / 2}, 1},
      {"right edge", MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP, {w, h / 2}, 1},
      {"bottom edge", MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP, {w / 2, h}, 1},
      {"past the right edge", MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP, {w + 1, h / 2}, 0},
      {"left of it", MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP, {-1, h / 2}, 0},
      {"right button", MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP, {w / 2, h / 2}, 0},
  };
  for (const TCase& c : cases) {
    // The count is reset for each case, so each case expects only the clicks from its own press.
    clicks = 0;
    PressAndRelease(button, c.Down, c.Up, c.Release);
    EXPECT_EQ(clicks, c.Clicks) << c.Name;
  }
}

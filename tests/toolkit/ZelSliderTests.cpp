// The slider: its value rule, presses, drags, keys, wheel and pan gestures, and its rail, ticks and
// thumb on pixels painted with PaintTo; a thumb drag on a real window with SendInput.
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "platform/forms/Bitmap.h"
#include "platform/forms/Form.h"
#include "tests/common/InjectedInput.h"
#include "tests/common/PumpMessages.h"
#include "tests/toolkit/ControlPaintFixture.h"
#include "toolkit/ZelPanel.h"
#include "toolkit/ZelSlider.h"

namespace {

class ZelSliderTest : public ControlInputTest {
protected:
  void SetUp() override {
    ControlInputTest::SetUp();
    Form->SetWidth(500);
    Slider = NewSlider(Form, 200, 96);
  }
  TZelSlider* NewSlider(TWinControl* parent, int width, int dpi) {
    auto* slider = new TZelSlider(Form);
    slider->SetDpi(dpi);
    slider->SetBounds(10, 10, width, MulDiv(32, dpi, 96));
    slider->SetParent(parent);
    slider->OnValueChanged = [this](TComponent*) { ++Changes; };
    return slider;
  }
  // A press and release of a mouse button at a client point, as the window receives them.
  void Press(TZelSlider* slider, int x, UINT down = WM_LBUTTONDOWN) {
    SendMessageW(slider->Handle(), down, down == WM_LBUTTONDOWN ? MK_LBUTTON : MK_RBUTTON, MAKELPARAM(x, 16));
  }
  void Release(TZelSlider* slider, int x, UINT up = WM_LBUTTONUP) {
    SendMessageW(slider->Handle(), up, 0, MAKELPARAM(x, 16));
  }
  void Move(TZelSlider* slider, int x) { SendMessageW(slider->Handle(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x, 16)); }
  std::unique_ptr<TBitmap> Painted(TZelSlider* slider) {
    auto bitmap = std::make_unique<TBitmap>(slider->Width(), slider->Height());
    slider->PaintTo(bitmap->Canvas().Handle(), 0, 0);
    return bitmap;
  }

  TZelSlider* Slider = nullptr;
  int Changes = 0;
};

uint32_t RgbOf(uint32_t pixel) { return pixel & 0xFFFFFF; }

// The runs of pixels in a row that differ from the background.
int InkRuns(const TBitmap& bitmap, int y, uint32_t background = 0xF3F3F3) {
  int runs = 0;
  bool inRun = false;
  for (int x = 0; x < bitmap.Width(); ++x) {
    const bool ink = RgbOf(bitmap.Pixel(x, y)) != background;
    if (ink && !inRun)
      ++runs;
    inRun = ink;
  }
  return runs;
}

}  // namespace

TEST(SliderValue, IsTheNearestMultipleOfTheStepInsideTheRange) {
  struct TCase {
    int64_t Wanted;
    int Minimum, Maximum, Step;
    int Expected;
  };
  const std::vector<TCase> cases = {
      {13, 0, 100, 5, 10},  // snapped toward zero
      {14, 0, 100, 5, 10},
      {-7, -100, 100, 5, -5},  // toward zero below 0 too
      {250, 0, 100, 30, 90},   // clamped, then the multiple below the maximum
      {4, 3, 100, 5, 5},       // truncating would give 0, below the minimum
      {-4, -10, -3, 5, -5},    // truncating would give 0, above the maximum
      {-20, -10, -3, 5, -10},
      {2, 1, 4, 5, 2},      // no multiple inside: the range itself
      {50, 60, 40, 1, 60},  // the minimum wins over a lower maximum
      {int64_t{INT_MAX} + 10, INT_MIN, INT_MAX, 1000, 2147483000},
      {int64_t{INT_MIN} - 10, INT_MIN, INT_MAX, 1000, -2147483000},
      {7, 0, 100, 0, 7},  // a step below 1 counts as 1
  };
  for (const TCase& c : cases)
    EXPECT_EQ(SnapSliderValue(c.Wanted, c.Minimum, c.Maximum, c.Step), c.Expected)
        << c.Wanted << " in " << c.Minimum << ".." << c.Maximum << " step " << c.Step;
}

TEST_F(ZelSliderTest, OnlyAChangeOfTheStoredValueFiresTheEvent) {
  Slider->SetStepFrequency(5);
  Slider->SetValue(13);
  EXPECT_EQ(Slider->Value(), 10);
  EXPECT_EQ(Changes, 1);
  Slider->SetValue(14);
  EXPECT_EQ(Changes, 1);

  Slider->SetValue(80);
  Changes = 0;
  Slider->SetMaximum(50);  // drags the value along quietly
  EXPECT_EQ(Slider->Value(), 50);
  Slider->SetMinimum(60);
  EXPECT_EQ(Slider->Value(), 60);
  EXPECT_EQ(Changes, 0);

  Slider->SetStepFrequency(-3);
  EXPECT_EQ(Slider->StepFrequency(), 1);
}

TEST_F(ZelSliderTest, KeysStepTheValueAndShowTheFocusOutline) {
  ShowForm();
  Slider->SetFocus();
  struct TCase {
    WORD Key;
    int Expected;
  };
  const std::vector<TCase> cases = {{VK_RIGHT, 10}, {VK_RIGHT, 20}, {VK_LEFT, 10},   {VK_END, 100},
                                    {VK_UP, 100},   {VK_DOWN, 100}, {VK_PRIOR, 100}, {VK_HOME, 0}};
  for (const TCase& c : cases) {
    SendMessageW(Slider->Handle(), WM_KEYDOWN, c.Key, 0);
    EXPECT_EQ(Slider->Value(), c.Expected) << c.Key;
  }
  EXPECT_EQ(Slider->FocusState(), fsKeyboard);
  EXPECT_TRUE(Slider->Focused());  // the arrows were the slider's, not the form's navigation
  Changes = 0;
  SendMessageW(Slider->Handle(), WM_KEYDOWN, VK_LEFT, 0);  // at the minimum already
  EXPECT_EQ(Changes, 0);
  EXPECT_EQ(SendMessageW(Slider->Handle(), WM_GETDLGCODE, 0, 0), DLGC_WANTARROWS | DLGC_WANTCHARS);
}

TEST_F(ZelSliderTest, APressOnTheRailPutsTheThumbUnderThePointerAndTheDragGoesOnFromThere) {
  ShowForm();
  Press(Slider, 100);  // (100 - 7 - 11) * 100 / 164 = 50 %
  EXPECT_EQ(Slider->Value(), 50);
  EXPECT_EQ(Changes, 1);
  Move(Slider, 100 + 41);  // a quarter of the track further
  EXPECT_EQ(Slider->Value(), 75);
  Release(Slider, 141);
  EXPECT_EQ(Changes, 2);

  Press(Slider, 141);  // on the thumb: nothing until the pointer moves
  Release(Slider, 141);
  Press(Slider, 20, WM_RBUTTONDOWN);  // another button does not move it
  Release(Slider, 20, WM_RBUTTONUP);
  EXPECT_EQ(Slider->Value(), 75);
  EXPECT_EQ(Changes, 2);
}

TEST_F(ZelSliderTest, ASliderWithoutRoomForItsThumbIgnoresPressesAndDrawsNoTicks) {
  for (int width : {0, 20, 36}) {
    auto* narrow = NewSlider(Form, width, 96);
    narrow->SetTickPlacement(tpOutside);
    narrow->SetValue(40);
    Changes = 0;
    Press(narrow, 5);
    Move(narrow, 30);
    Release(narrow, 30);
    EXPECT_EQ(narrow->Value(), 40) << width;
    EXPECT_EQ(Changes, 0) << width;
    if (width > 0)
      Painted(narrow);
  }
  Slider->SetTickPlacement(tpOutside);
  Slider->SetTickFrequency(0);
  const auto bitmap = Painted(Slider);
  EXPECT_EQ(InkRuns(*bitmap, 9), 1);  // the thumb alone
}

TEST_F(ZelSliderTest, APressOnEitherEndOfTheDrawnThumbKeepsTheValue) {
  // The thumb is drawn and hit-tested on one track length; at 144 DPI two roundings of the inset
  // would put them a pixel apart.
  for (int dpi : {96, 144}) {
    auto* slider = NewSlider(Form, 300, dpi);
    ShowForm();
    for (int value : {0, 100}) {
      slider->SetValue(value);
      const auto bitmap = Painted(slider);
      const int row = MulDiv(5, dpi, 96) + MulDiv(22, dpi, 96) / 2 - 4;  // above the rail
      int left = -1, right = -1;
      for (int x = 0; x < bitmap->Width(); ++x)
        if (RgbOf(bitmap->Pixel(x, row)) != 0xF3F3F3u) {
          if (left < 0)
            left = x;
          right = x;
        }
      const int inset = MulDiv(7, dpi, 96), thumb = MulDiv(22, dpi, 96);
      const int thumbLeft = value == 0 ? inset : slider->Width() - inset - thumb;
      // The outline, calc(1) wide, may reach half its width past the thumb's box.
      EXPECT_GE(left, thumbLeft - 1) << dpi << " " << value;
      EXPECT_LE(right, thumbLeft + thumb) << dpi << " " << value;
      for (int x : {thumbLeft, thumbLeft + thumb}) {
        Changes = 0;
        Press(slider, x);
        Release(slider, x);
        EXPECT_EQ(slider->Value(), value) << dpi << " press at " << x;
        EXPECT_EQ(Changes, 0);
      }
    }
  }
}

TEST_F(ZelSliderTest, TicksAreDrawnAboveBelowOrBothOneTickFrequencyApart) {
  struct TCase {
    TZelTickPlacement Placement;
    int Above, Below;  // ink runs in a row through the upper and through the lower ticks
  };
  // 400 pixels wide: ticks 36.4 pixels apart, and at value 5 the thumb lies between the first two.
  const std::vector<TCase> cases = {{tpNone, 0, 0}, {tpTop, 11, 0}, {tpBottom, 0, 11}, {tpOutside, 11, 11}};
  auto* slider = NewSlider(Form, 400, 96);
  slider->SetValue(5);
  for (const TCase& c : cases) {
    slider->SetTickPlacement(c.Placement);
    const auto bitmap = Painted(slider);
    // Rows 9 and 24 cross the ticks (7..11, 22..26) but not the rail (15..18); the thumb is one run.
    EXPECT_EQ(InkRuns(*bitmap, 9) - 1, c.Above) << c.Placement;
    EXPECT_EQ(InkRuns(*bitmap, 24) - 1, c.Below) << c.Placement;
  }
}

TEST_F(ZelSliderTest, AnOwnerPaintedRailReplacesTheDefaultOneUnderTheThumb) {
  TComponent* sender = nullptr;
  Slider->OnBGPaint = [&](TComponent* s, TCanvas& canvas) {
    sender = s;
    canvas.Brush.Color = 0x0000FF;
    canvas.FillRect({0, 0, 200, 32});
  };
  Slider->SetValue(100);
  const auto bitmap = Painted(Slider);
  EXPECT_EQ(sender, Slider);
  EXPECT_EQ(RgbOf(bitmap->Pixel(50, 16)), 0xFF0000u);   // no accent rail over the owner's picture
  EXPECT_NE(RgbOf(bitmap->Pixel(182, 16)), 0xFF0000u);  // the thumb
}

TEST_F(ZelSliderTest, TheWheelIsLeftToTheParent) {
  auto* panel = new TZelPanel(Form);
  panel->SetBounds(0, 50, 400, 100);
  panel->SetParent(Form);
  auto* slider = NewSlider(panel, 200, 96);
  ShowForm();
  MoveMouseTo(slider->ClientToScreen({100, 16}));
  PumpMessagesUntilIdle();
  TurnWheel(WHEEL_DELTA);
  PumpMessagesUntilIdle();
  EXPECT_EQ(slider->Value(), 0);
  EXPECT_EQ(Changes, 0);
}

TEST_F(ZelSliderTest, WhileATouchPanLastsMouseMovesDoNotDrag) {
  class TGestureProbe : public TZelSlider {
  public:
    using TZelSlider::DoGesture;
    using TZelSlider::TZelSlider;
  };
  auto* slider = new TGestureProbe(Form);
  slider->SetBounds(10, 60, 200, 32);
  slider->SetParent(Form);
  slider->OnValueChanged = [this](TComponent*) { ++Changes; };
  ShowForm();
  Press(slider, 18);  // on the thumb
  bool handled = false;
  slider->DoGesture({igiPan, {20, 16}, gfBegin}, handled);
  EXPECT_TRUE(handled);
  Move(slider, 120);
  EXPECT_EQ(slider->Value(), 0);
  slider->DoGesture({igiPan, {120, 16}, gfEnd}, handled);
  Move(slider, 150);  // the pan ended the press too
  EXPECT_EQ(slider->Value(), 0);
  EXPECT_EQ(Changes, 0);
  handled = false;
  slider->DoGesture({igiFirst + 3 /* zoom */, {20, 16}, gfBegin}, handled);
  EXPECT_FALSE(handled);
}

TEST_F(ZelSliderTest, DraggingTheThumbWithTheMouseMovesTheValue) {
  ShowForm();
  MoveMouseTo(Slider->ClientToScreen({18, 16}));  // the thumb's middle at value 0
  MouseButton(MOUSEEVENTF_LEFTDOWN);
  PumpMessagesUntilIdle();
  MoveMouseTo(Slider->ClientToScreen({18 + 82, 16}));
  ASSERT_TRUE(PumpMessagesUntil([&] { return Slider->Value() == 50; }, 1000));
  MouseButton(MOUSEEVENTF_LEFTUP);
  PumpMessagesUntilIdle();
  EXPECT_EQ(Slider->Value(), 50);
  EXPECT_GE(Changes, 1);
}

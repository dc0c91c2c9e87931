// The windowed toolkit base, its panel and card: backgrounds and cards on pixels painted with PaintTo,
// and focus, hover and press state on real windows with input injected by SendInput.
#include <gtest/gtest.h>

#include <vector>

#include "platform/forms/Bitmap.h"
#include "platform/forms/Form.h"
#include "platform/forms/PaintBox.h"
#include "tests/common/InjectedInput.h"
#include "tests/common/PumpMessages.h"
#include "tests/toolkit/PainterFixture.h"
#include "toolkit/ZelBorder.h"
#include "toolkit/ZelColorUtils.h"
#include "toolkit/ZelControl.h"
#include "toolkit/ZelPanel.h"

namespace {

// Shows what the base keeps to itself, and counts the presses that reach it.
class TProbe : public TZelControl {
public:
  using TZelControl::TZelControl;
  // Exposes the base's pressed flag, which the tests read after injected input.
  bool MouseIsDown() const { return FMouseDown; }
  bool Hovered() const { return FHovered; }
  using TZelControl::CopyParentBackground;
  // Counts every MouseDown call, whatever the button, so a right press counts too.
  int Presses = 0;
  int Clicks = 0;

protected:
  // Counts and then runs the base, so the click still goes through.
  void Click() override {
    ++Clicks;
    TZelControl::Click();
  }

public:
  std::vector<const char*> Seen;  // the enter and leave hooks and events, in order

protected:
  // The count comes first, so a press is counted even if the base ignores it.
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override {
    ++Presses;
    TZelControl::MouseDown(Button, Shift, X, Y);
  }
  // Records without calling the base. The test below still expects the enter event right after
  // this, so the event does not depend on the base hook.
  void DoMouseEnter() override { Seen.push_back("enter hook"); }
  void DoMouseLeave() override {
    Seen.push_back("leave hook");
    TZelControl::DoMouseLeave();
  }
};

class ZelControlTest : public PainterTest {
protected:
  // The form is borderless and never shown here. The paint tests draw it off screen, and the input
  // tests call ShowForm. 0x00F3F3F3 is the colour every background check compares against.
  void SetUp() override {
    PainterTest::SetUp();
    Form = new TForm(nullptr);
    Form->SetBorderStyle(bsNone);
    Form->SetBounds(200, 200, 400, 300);
    Form->SetColor(0x00F3F3F3);
  }
  void TearDown() override {
    Form->Free();
    // The pointer is parked away from the next test's controls, so no hover state leaks.
    MoveMouseTo({20, 20});
    PumpMessagesUntilIdle();
    PainterTest::TearDown();
  }
  void ShowForm() {
    Form->Show();
    SetForegroundWindow(Form->Handle());
    PumpMessagesUntil([&] { return GetForegroundWindow() == Form->Handle(); }, 2000);
    PumpMessagesUntilIdle();
  }
  // Controls are owned by Form and freed with it. Bounds are set before the parent.
  template <class T>
  T* Add(TWinControl* parent, RECT bounds) {
    T* control = new T(Form);
    control->SetBoundsRect(bounds);
    control->SetParent(parent);
    return control;
  }
  // The form painted off screen, over a canvas first filled with `under`.
  std::unique_ptr<TBitmap> Painted(uint32_t under = 0xFF123456) {
    // The canvas is prefilled with an opaque colour unlike any the controls paint, so an unpainted
    // pixel would show it.
    auto bitmap = std::make_unique<TBitmap>(Form->Width(), Form->Height());
    bitmap->Fill(under);
    Form->PaintTo(bitmap->Canvas().Handle(), 0, 0);
    return bitmap;
  }

  TForm* Form = nullptr;
};

// Drops the alpha byte, leaving the RGB a pixel check compares.
uint32_t Rgb(uint32_t pixel) { return pixel & 0xFFFFFF; }

}  // namespace

TEST_F(ZelControlTest, BackgroundsBlendOverTheNearestToolkitAncestorOrTheForm) {
  auto* plain = Add<TZelControl>(Form, {0, 0, 50, 50});
  auto* tinted = Add<TZelControl>(Form, {60, 0, 110, 50});
  // Half-transparent black, blended over the form's colour.
  tinted->SetColorARGB(0x80000000);
  auto* card = Add<TZelBorder>(Form, {0, 60, 200, 260});
  // The child lies at form (50..100, 110..160), so pixel (75, 135) is inside it and must show the
  // card's fill.
  auto* onCard = Add<TZelControl>(card, {50, 50, 100, 100});
  const auto bitmap = Painted();

  EXPECT_EQ(Rgb(bitmap->Pixel(25, 25)), 0xF3F3F3u);  // a transparent tint shows the form's colour
  EXPECT_EQ(Rgb(bitmap->Pixel(85, 25)), ARGBToTColor(BlendARGB(0xFFF3F3F3, 0x80000000)) & 0xFFFFFF);
  const uint32_t cardFill = BlendARGB(0xFFF3F3F3, 0x80FFFFFF);
  EXPECT_EQ(onCard->GetParentBackgroundColor(), cardFill);
  EXPECT_EQ(Rgb(bitmap->Pixel(75, 135)), ARGBToTColor(cardFill) & 0xFFFFFF);
  EXPECT_EQ(plain->GetParentBackgroundColor(), 0xFFF3F3F3u);

  // The parent background is queried again without a repaint, and already gives the card's dark
  // fill.
  Painter->SetDarkMode(true);  // the card takes its dark fill, and so do its children
  EXPECT_EQ(onCard->GetParentBackgroundColor(), BlendARGB(0xFFF3F3F3, 0x0FFFFFFF));
}

TEST_F(ZelControlTest, OnGlassTheBackgroundIsClearedTransparent) {
  auto* glass = Add<TZelControl>(Form, {0, 0, 50, 50});
  glass->SetDrawOnGlass(true);
  EXPECT_EQ(glass->GetParentBackgroundColor(), 0x00FFFFFFu);
  const auto bitmap = Painted();
  // The canvas was filled opaque first, so alpha 0 here means the control cleared its area rather
  // than painting over it.
  EXPECT_EQ(bitmap->Pixel(25, 25) >> 24, 0u);
}

TEST_F(ZelControlTest, TheCardIsPlacedByItsExtentsAtEveryDpi) {
  struct TCase {
    int Dpi;
    int Height;
    int ExtendTop;
    int ExtendBottom;
    std::vector<int> OutlineRows;
    std::vector<int> FillRows;
    std::vector<int> BackgroundRows;  // the form's colour: outside the card
  };
  // The outline is Round(Dpi / 96) pixels wide; the card spans the control plus its extents, less the
  // pen. (At 96 DPI the one-pixel outline sits on a half pixel that GDI+ implementations round apart.)
  const std::vector<TCase> cases = {
      {96, 40, 0, 0, {}, {3, 36}, {}},
      {144, 60, 0, 0, {0, 59}, {3, 56}, {}},
      {192, 73, 0, -3, {0, 66}, {3, 63}, {68, 72}},  // a settings row: 3 pixels left free below
      {144, 60, 5, 0, {59}, {0, 3, 56}, {}},         // a dialog body: the top edge lies above the control
  };
  // The card's fill as the test computes it: 0x80FFFFFF blended over the form's colour, then
  // reduced to RGB.
  const uint32_t fill = ARGBToTColor(BlendARGB(0xFFF3F3F3, 0x80FFFFFF)) & 0xFFFFFF;
  for (const TCase& c : cases) {
    // Each case rebuilds a small form, so one card's paint cannot show in the next.
    Form->Free();
    Form = new TForm(nullptr);
    Form->SetBorderStyle(bsNone);
    Form->SetBounds(0, 0, 120, 100);
    Form->SetColor(0x00F3F3F3);
    // The card is 100 pixels wide, so column 50 runs down its middle.
    auto* card = Add<TZelBorder>(Form, {0, 0, 100, c.Height});
    card->SetDpi(c.Dpi);
    card->SetExtendTop(c.ExtendTop);
    card->SetExtendBottom(c.ExtendBottom);
    const auto bitmap = Painted();
    for (int y : c.OutlineRows) {
      const uint32_t pixel = Rgb(bitmap->Pixel(50, y));
      EXPECT_TRUE(pixel != fill && pixel != 0xF3F3F3u) << c.Dpi << " outline row " << y;
    }
    for (int y : c.FillRows) EXPECT_EQ(Rgb(bitmap->Pixel(50, y)), fill) << c.Dpi << " fill row " << y;
    for (int y : c.BackgroundRows) EXPECT_EQ(Rgb(bitmap->Pixel(50, y)), 0xF3F3F3u) << c.Dpi << " row " << y;
    const auto isOutline = [&](int y) {
      const uint32_t pixel = Rgb(bitmap->Pixel(50, y));
      return pixel != fill && pixel != 0xF3F3F3u;
    };
    // With a top extent, the card's top edge lies above the control and row 0 is fill. The edge is
    // only sought in the first two rows otherwise, since a one-pixel outline may round to either.
    if (c.ExtendTop == 0) {
      EXPECT_TRUE(isOutline(0) || isOutline(1)) << c.Dpi << ": a top edge in the first two rows";
    }
  }
}

TEST_F(ZelControlTest, ACardWithoutFillShowsWhatIsBehindIt) {
  auto* card = Add<TZelBorder>(Form, {0, 0, 100, 100});
  card->SetNoFill(true);
  // With no fill, the card reports the form's colour as its own background.
  EXPECT_EQ(card->GetBackgroundColor(), 0xFFF3F3F3u);
  const auto bitmap = Painted();
  EXPECT_EQ(Rgb(bitmap->Pixel(50, 50)), 0xF3F3F3u);
}

TEST_F(ZelControlTest, MatchHeightToContentCountsOnlyVisibleChildren) {
  auto* panel = Add<TZelPanel>(Form, {0, 0, 300, 50});
  // This child lies below the panel's 50-pixel height, so the panel must grow to reach it.
  auto* low = Add<TZelControl>(panel, {0, 100, 50, 140});
  Add<TZelControl>(panel, {0, 10, 50, 30});
  panel->SetDpi(144);
  panel->MatchHeightToContent();
  // At 144 DPI the height is the lowest visible child's bottom plus 23. The bottom is 140 here,
  // then 30 once that child hides, and with none visible only the 23 remains.
  EXPECT_EQ(panel->Height(), 140 + 23);
  low->Hide();
  panel->MatchHeightToContent();
  EXPECT_EQ(panel->Height(), 30 + 23);
  for (int i = 0; i < panel->ControlCount(); ++i) panel->Controls(i)->Hide();
  panel->MatchHeightToContent();
  EXPECT_EQ(panel->Height(), 23);
}

TEST_F(ZelControlTest, TabGivesKeyboardFocusAndAClickPointerFocus) {
  auto* first = Add<TProbe>(Form, {10, 10, 60, 40});
  auto* second = Add<TProbe>(Form, {70, 10, 120, 40});
  for (TZelControl* control : {first, second}) control->SetTabStop(true);
  ShowForm();
  TapKeys({VK_TAB});
  ASSERT_TRUE(PumpMessagesUntil([&] { return first->Focused(); }, 1000));
  EXPECT_EQ(first->FocusState(), fsKeyboard);
  ClickAt(second->ClientToScreen({5, 5}));
  // Waiting for the press to clear too ensures the whole click, release included, has landed
  // before the state is read.
  ASSERT_TRUE(PumpMessagesUntil([&] { return second->Focused() && !second->MouseIsDown(); }, 1000));
  EXPECT_EQ(second->FocusState(), fsPointer);
  EXPECT_EQ(first->FocusState(), fsUnfocused);
  // Changes only the recorded state; the focus stays where it is.
  second->SetFocusState(fsKeyboard);  // written from code: no focus move
  EXPECT_TRUE(second->Focused());
  first->SetFocusProgramatically();
  EXPECT_EQ(first->FocusState(), fsProgrammatic);
}

TEST_F(ZelControlTest, ThePointerEnteringRunsTheEnterHookOnceBeforeTheEvent) {
  auto* probe = Add<TProbe>(Form, {10, 10, 60, 40});
  probe->OnMouseEnter = [&](TComponent*) { probe->Seen.push_back("enter event"); };
  probe->OnMouseLeave = [&](TComponent*) { probe->Seen.push_back("leave event"); };
  ShowForm();
  // Three moves inside the control: the enter hook and event must still appear once.
  for (POINT p : {POINT{5, 5}, POINT{30, 20}, POINT{45, 25}}) {
    MoveMouseTo(probe->ClientToScreen(p));
    PumpMessagesUntilIdle();
  }
  MoveMouseTo(probe->ClientToScreen({100, 100}));
  // The wait needs all four entries, and the extra idle pump would reveal any duplicate.
  ASSERT_TRUE(PumpMessagesUntil([&] { return probe->Seen.size() >= 4; }, 1000));
  PumpMessagesUntilIdle();
  EXPECT_EQ(probe->Seen, (std::vector<const char*>{"enter hook", "enter event", "leave hook", "leave event"}));
}

TEST_F(ZelControlTest, ARightPressNeitherPressesNorFocusesAndAnyReleaseClearsThePress) {
  auto* probe = Add<TProbe>(Form, {10, 10, 60, 40});
  ShowForm();
  MoveMouseTo(probe->ClientToScreen({5, 5}));
  MouseButton(MOUSEEVENTF_RIGHTDOWN);
  // The right press reaches MouseDown, but the control neither marks itself pressed nor takes the
  // focus.
  ASSERT_TRUE(PumpMessagesUntil([&] { return probe->Presses == 1; }, 1000));
  EXPECT_FALSE(probe->MouseIsDown());
  EXPECT_FALSE(probe->Focused());
  EXPECT_TRUE(probe->Hovered());
  MouseButton(MOUSEEVENTF_RIGHTUP);
  MouseButton(MOUSEEVENTF_LEFTDOWN);
  ASSERT_TRUE(PumpMessagesUntil([&] { return probe->MouseIsDown(); }, 1000));
  MouseButton(MOUSEEVENTF_LEFTUP);
  EXPECT_TRUE(PumpMessagesUntil([&] { return !probe->MouseIsDown(); }, 1000));
}

TEST_F(ZelControlTest, ATouchPressReachesMouseDownOnceAtTheTouchPoint) {
  auto* probe = Add<TProbe>(Form, {10, 10, 60, 40});
  ShowForm();
  const POINT touch = probe->ClientToScreen({7, 9});
  // Windows sends the pointer message first, then a left press it makes from the same touch.
  SendMessageW(probe->Handle(), 0x0246 /* WM_POINTERDOWN */, 0, MAKELPARAM(touch.x, touch.y));
  EXPECT_EQ(probe->Presses, 1);
  EXPECT_TRUE(probe->MouseIsDown());
  EXPECT_FALSE(probe->Hovered());
  // Injected mouse input without a move flag acts at the cursor, so the cursor is placed on the
  // touch point first.
  SetCursorPos(touch.x, touch.y);
  INPUT input{};
  input.type = INPUT_MOUSE;
  input.mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
  input.mi.dwExtraInfo = 0xFF515701;  // from touch
  SendInput(1, &input, sizeof(input));
  input.mi.dwFlags = MOUSEEVENTF_LEFTUP;
  SendInput(1, &input, sizeof(input));
  ASSERT_TRUE(PumpMessagesUntil([&] { return !probe->MouseIsDown(); }, 1000));
  // The touch-made left press that follows is not counted as a second press, yet the release still
  // clicks.
  EXPECT_EQ(probe->Presses, 1);
  EXPECT_EQ(probe->Clicks, 1);  // the tap still clicks
}

TEST_F(ZelControlTest, AControlDisabledWhilePressedIsNoLongerPressed) {
  auto* probe = Add<TProbe>(Form, {10, 10, 60, 40});
  ShowForm();
  MoveMouseTo(probe->ClientToScreen({5, 5}));
  MouseButton(MOUSEEVENTF_LEFTDOWN);
  ASSERT_TRUE(PumpMessagesUntil([&] { return probe->MouseIsDown(); }, 1000));
  // Disabling mid-press clears the pressed flag at once, so the later release must not click.
  probe->SetEnabled(false);
  EXPECT_FALSE(probe->MouseIsDown());
  MouseButton(MOUSEEVENTF_LEFTUP);
  PumpMessagesUntilIdle();
  EXPECT_EQ(probe->Clicks, 0);
}

TEST_F(ZelControlTest, TheParentBackgroundIsCopiedFromAnOffScreenPaintWithoutTheControl) {
  // A red paint box under the probe's left part. Brush colours are COLORREF, so 0x0000FF is red,
  // read back from the bitmap as 0xFF0000.
  auto* sibling = new TPaintBox(Form);
  sibling->SetBoundsRect({0, 0, 30, 100});
  sibling->OnPaint = [sibling](TComponent*) {
    sibling->Canvas().Brush.Color = 0x0000FF;
    sibling->Canvas().FillRect({0, 0, 30, 100});
  };
  sibling->SetParent(Form);
  // The probe covers form x 20..60 and y 10..40, giving a 40x30 copy. Copy x 5 is form x 25, on
  // the sibling; copy x 20 is form x 40, on bare form.
  auto* probe = Add<TProbe>(Form, {20, 10, 60, 40});
  probe->SetColorARGB(0xFF00FF00);  // its own face, which the copy must not show
  TBitmap copy;
  // The form is never shown, so the copy comes from an off-screen paint of the parent with the
  // probe left out.
  probe->CopyParentBackground(copy);
  EXPECT_EQ(copy.Width(), 40);
  EXPECT_EQ(copy.Height(), 30);
  EXPECT_EQ(Rgb(copy.Pixel(5, 5)), 0xFF0000u);    // the sibling under its left part
  EXPECT_EQ(Rgb(copy.Pixel(20, 5)), 0xF3F3F3u);   // the form elsewhere
}

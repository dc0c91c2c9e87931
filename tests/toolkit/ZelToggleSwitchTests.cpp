// The toggle switch and the check box: knob, box and mark on pixels painted with PaintTo, at 96 and
// 144 DPI, and flips by mouse and keys on real windows with SendInput; which mouse releases make every
// clicking control act.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "tests/common/InjectedInput.h"
#include "tests/common/PumpMessages.h"
#include "tests/toolkit/ControlPaintFixture.h"
#include "toolkit/ZelAppBarButton.h"
#include "toolkit/ZelButton.h"
#include "toolkit/ZelCheckBox.h"
#include "toolkit/ZelColorUtils.h"
#include "toolkit/ZelExpander.h"
#include "toolkit/ZelHyperlinkButton.h"
#include "toolkit/ZelPanel.h"
#include "toolkit/ZelSystemButton.h"
#include "toolkit/ZelToggleSwitch.h"

namespace {

class ZelToggleTest : public ControlInputTest {
protected:
  // Box (left, top, right, bottom inclusive) of the pixels within one step of a colour, left of the text.
  RECT PixelsOf(uint32_t color, int dpi) const {
    RECT box{1000, 1000, -1, -1};
    // The box starts inverted, with left and top at 1000 and right and bottom at -1, so the first
    // matching pixel sets every edge; if nothing matches, the box stays inverted and its width
    // comes out negative. Only columns left of 58 pixels at 96 DPI are scanned, scaled by MulDiv
    // (87 at 144 DPI), so text of the same colour to the right cannot widen the box.
    for (int y = 0; y < Picture.Height(); ++y)
      for (int x = 0; x < MulDiv(58, dpi, 96); ++x)
        if (Near(Rgb(x, y), color, 1)) {
          box.left = std::min<LONG>(box.left, x);
          box.top = std::min<LONG>(box.top, y);
          box.right = std::max<LONG>(box.right, x);
          box.bottom = std::max<LONG>(box.bottom, y);
        }
    return box;
  }
  // Flips a control by a click and by Space, counting the events; Enter never flips.
  void ExpectUserFlips(TZelControl* control, const std::function<bool()>& state) {
    // SendInput reaches only a window on screen, so the form is shown before any injected click or
    // key.
    ShowForm();
    const bool before = state();
    // (20, 18) is measured from the control, as the far-corner case of the release test also takes
    // the control's own Width and Height; it lies inside both the 86 by 36 switch and the check
    // box.
    PressAndRelease(control, MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP, {20, 18});
    // Injected input arrives through the message queue, so messages are pumped until the handler
    // has run once, giving up after 1000 ms.
    EXPECT_TRUE(PumpMessagesUntil([&] { return Events == 1; }, 1000));
    EXPECT_NE(state(), before);
    // The handler copies the control's state into SeenInEvent, so equality shows that the state
    // already changed before the event fired.
    EXPECT_EQ(SeenInEvent, state()) << "the handler reads the new state";
    control->SetFocus();
    // Focus moves through messages, and Space goes only to the focused control, so the test waits
    // until Focused reports true.
    ASSERT_TRUE(PumpMessagesUntil([&] { return control->Focused(); }, 1000));
    // Keeps the count after the click as the baseline for both key checks.
    const int events = Events;
    HoldKey(VK_SPACE);
    // Pumping to idle while Space is still held, then comparing, shows that key-down alone fires
    // nothing.
    PumpMessagesUntilIdle();
    EXPECT_EQ(Events, events) << "Space flips on its release";
    ReleaseKey(VK_SPACE);
    EXPECT_TRUE(PumpMessagesUntil([&] { return Events == events + 1; }, 1000));
    TapKeys({VK_RETURN});
    PumpMessagesUntilIdle();
    // Enter, tapped on the same focused control, leaves the count where the Space release put it.
    EXPECT_EQ(Events, events + 1) << "Enter never flips";
  }

  // A control of the class that declares `event`, which counts in Events.
  template <class T>
  T* AddCounted(TNotifyEvent T::*event) {
    // Every counted control gets the same rectangle as the expander and the cover panel of the
    // release test, so a cover lies exactly over it.
    T* control = Add<T>({10, 10, 170, 48});
    // The pointer to member lets one helper hook OnToggled or OnClicked. The handler captures
    // this, so the fixture must outlive the control.
    control->*event = [this](TComponent*) { ++Events; };
    return control;
  }

  // Reset to 0 before each case of the release test; other tests start from the fixture's 0.
  int Events = 0;
  bool SeenInEvent = false;
};

}  // namespace

TEST_F(ZelToggleTest, TheKnobSitsAtItsStatesPlaceAndSizeAtEveryDpi) {
  // CentreX and Width are in 96 DPI pixels and are scaled by Dpi / 96 before comparing; for
  // example, centre 37 at 144 DPI is expected at 55.5.
  struct TCase {
    int Dpi;
    bool IsOn, Hovered, MouseDown;
    double CentreX, Width;  // at 96 DPI
    bool Enabled = true;
  };
  // Hover widens the knob from 12 to 14 and a press to 17, while the knob moves inward: off goes
  // 17, 18, 19.5 and on goes 37, 36, 34.5. The last two cases repeat the plain ones disabled, at
  // both DPIs.
  const std::vector<TCase> cases = {
      {96, false, false, false, 17, 12},        {96, true, false, false, 37, 12},
      {96, false, true, false, 18, 14},         {96, true, true, false, 36, 14},
      {96, false, true, true, 19.5, 17},        {96, true, true, true, 34.5, 17},
      {144, false, false, false, 17, 12},       {144, true, false, false, 37, 12},
      {96, false, false, false, 17, 12, false}, {144, true, false, false, 37, 12, false},
  };
  for (const TCase& c : cases) {
    // The 86 by 36 size is scaled to the DPI (129 by 54 at 144). TLookProbe lets SetLook force
    // hover and press without a mouse.
    auto* toggle = Add<TLookProbe<TZelToggleSwitch>>({0, 0, MulDiv(86, c.Dpi, 96), MulDiv(36, c.Dpi, 96)}, c.Dpi);
    toggle->SetIsOn(c.IsOn);
    toggle->SetEnabled(c.Enabled);
    toggle->SetLook(c.Hovered, c.MouseDown);
    Paint();
    // The knob's solid pixels: grey 93 on the open track, grey 240 on the accent; half transparent
    // when disabled.
    const uint8_t alpha = c.Enabled ? 255 : 128;
    // When on, the knob sits on the accent composited over the opaque background at the same
    // alpha; when off, it sits on the background alone.
    const uint32_t under =
        c.IsOn ? BlendARGB(0xFF000000 | Background(), TPainter::ChangeOpacity(alpha, Painter->FActiveColor))
               : 0xFF000000 | Background();
    // The knob's grey is composited over that colour, and the alpha is dropped because Rgb yields
    // 24-bit values; enabled and off, grey 93 is opaque and gives 0x5D5D5D.
    const uint32_t color = BlendARGB(under, TPainter::MakeGray(alpha, c.IsOn ? 240 : 93)) & 0xFFFFFF;
    const RECT knob = PixelsOf(color, c.Dpi);
    const double scale = c.Dpi / 96.0;
    // The centre of an inclusive box is (left + right + 1) / 2; for example, left 11 and right 22
    // give 17.
    EXPECT_NEAR((knob.left + knob.right + 1) / 2.0, c.CentreX * scale, 1.5)
        << c.Dpi << c.IsOn << c.Hovered << c.MouseDown << c.Enabled;
    // At 96 DPI the knob is always centred at 18, half of the 36-pixel height, whatever the state.
    EXPECT_NEAR((knob.top + knob.bottom + 1) / 2.0, 18 * scale, 1.5) << c.Dpi << c.IsOn;
    EXPECT_NEAR(knob.right - knob.left + 1, c.Width * scale, 2) << c.Dpi << c.IsOn << c.Hovered << c.MouseDown;
    // Each case frees its control, so the next probe is alone in the picture.
    toggle->Free();
  }
}

TEST_F(ZelToggleTest, TheTrackIsOpenWhenOffAndFilledWithTheAccentWhenOnFadedWhenDisabled) {
  for (bool enabled : {true, false}) {
    auto* toggle = Add<TZelToggleSwitch>({0, 0, 86, 36});
    toggle->SetEnabled(enabled);
    Paint();
    // Off, the track's inside shows the plain background, whether the switch is enabled or
    // disabled.
    EXPECT_EQ(Rgb(38, 18), Background()) << enabled;  // inside the track, right of the knob
    // The outline keeps the same colour when disabled, so only the on fill fades.
    EXPECT_EQ(Rgb(27, 8), 0x858585u) << enabled;      // the top of the outline, opaque
    toggle->SetIsOn(true);
    Paint();
    // The on fill is the accent over the background, at opacity 128 when disabled.
    const uint32_t fill =
        BlendARGB(0xFF000000 | Background(), TPainter::ChangeOpacity(enabled ? 255 : 128, Painter->FActiveColor));
    EXPECT_TRUE(Near(Rgb(18, 18), fill & 0xFFFFFF, 2)) << enabled;  // left of the knob
    toggle->Free();
  }
}

TEST_F(ZelToggleTest, TheCheckBoxTakesTheColoursOfItsState) {
  struct TCase {
    int Dpi;
    bool Dark, Checked, Enabled, Hovered, MouseDown;
    // Expected builds the colour from the current theme's background and accent, since both change
    // with dark mode.
    std::function<uint32_t(uint32_t background, uint32_t accent)> Expected;
  };
  // Composites a translucent ARGB colour over an opaque background and drops the alpha.
  const auto over = [](uint32_t back, uint32_t fore) { return BlendARGB(0xFF000000 | back, fore) & 0xFFFFFF; };
  // Unchecked boxes show the background, with an overlay when hovered or pressed. Checked ones
  // show the accent, with an overlay when hovered, or a half-opacity accent over the background
  // when disabled.
  const std::vector<TCase> cases = {
      {96, false, false, true, false, false, [&](uint32_t bg, uint32_t) { return bg; }},
      {96, false, false, true, true, false, [&](uint32_t bg, uint32_t) { return over(bg, 0x14212121); }},
      {144, true, false, true, false, true, [&](uint32_t bg, uint32_t) { return over(bg, 0x3CF0F0F0); }},
      {96, false, true, true, false, false, [&](uint32_t, uint32_t accent) { return accent & 0xFFFFFF; }},
      {144, false, true, false, false, false,
       [&](uint32_t bg, uint32_t accent) { return over(bg, TPainter::ChangeOpacity(128, accent)); }},
      {96, true, true, true, true, false, [&](uint32_t, uint32_t accent) { return over(accent, 0x1EF0F0F0); }},
      {144, true, true, false, false, false,
       [&](uint32_t bg, uint32_t accent) { return over(bg, TPainter::ChangeOpacity(128, accent)); }},
  };
  for (const TCase& c : cases) {
    SetDarkMode(c.Dark);
    auto* box = Add<TLookProbe<TZelCheckBox>>({0, 0, MulDiv(167, c.Dpi, 96), MulDiv(38, c.Dpi, 96)}, c.Dpi);
    box->SetChecked(c.Checked);
    box->SetEnabled(c.Enabled);
    box->SetLook(c.Hovered, c.MouseDown);
    Paint();
    const uint32_t expected = c.Expected(Background(), Painter->FActiveColor);
    // The sample point (10, 14) at 96 DPI, (15, 21) at 144, lies inside the box.
    const uint32_t inside = Rgb(MulDiv(10, c.Dpi, 96), MulDiv(14, c.Dpi, 96));
    EXPECT_TRUE(Near(inside, expected, 2)) << c.Dpi << c.Dark << c.Checked << c.Enabled << c.Hovered << c.MouseDown
                                           << std::hex << " " << inside << " " << expected;
    box->Free();
  }
}

TEST_F(ZelToggleTest, ADisabledCheckMarkIsHalfTransparentAndScalesWithTheDpi) {
  // At 144 DPI the mark is two pixels wide, so its middle pixels are fully covered.
  auto* box = Add<TZelCheckBox>({0, 0, 250, 57}, 144);
  box->SetChecked(true);
  box->SetEnabled(false);
  Paint();
  const auto over = [](uint32_t back, uint32_t fore) { return BlendARGB(0xFF000000 | back, fore) & 0xFFFFFF; };
  const uint32_t fill = over(Background(), TPainter::ChangeOpacity(128, Painter->FActiveColor));
  // The mark is composited over the disabled fill, not over the background.
  const uint32_t mark = over(fill, 0x80F0F0F0);
  // The long stroke runs from (21, 33) to (33, 21): its middle is at (27, 27).
  bool found = false;
  // A 3 by 3 neighbourhood is searched, because rasterising can move the stroke's fully covered
  // pixels by one pixel.
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx) found = found || Near(Rgb(27 + dx, 27 + dy), mark, 2);
  EXPECT_TRUE(found);
  // (27, 33) lies below the stroke's middle, still inside the box, so it shows only the fill.
  EXPECT_TRUE(Near(Rgb(27, 33), fill, 2));  // below the stroke
}

TEST_F(ZelToggleTest, SettingTheStateFromCodeFiresNothing) {
  auto* toggle = Add<TZelToggleSwitch>({10, 10, 96, 46});
  auto* box = Add<TZelCheckBox>({10, 60, 177, 98});
  toggle->OnToggled = [&](TComponent*) { ++Events; };
  box->OnClicked = [&](TComponent*) { ++Events; };
  toggle->SetIsOn(true);
  box->SetChecked(true);
  EXPECT_TRUE(toggle->IsOn());
  EXPECT_TRUE(box->Checked());
  // Both setters changed the state, yet neither handler ran.
  EXPECT_EQ(Events, 0);
}

TEST_F(ZelToggleTest, TheUserFlipsTheSwitchByAClickAndBySpace) {
  auto* toggle = Add<TZelToggleSwitch>({10, 10, 96, 46});
  toggle->OnToggled = [&](TComponent*) {
    ++Events;
    // Records the state at the moment the event fires, for ExpectUserFlips to compare.
    SeenInEvent = toggle->IsOn();
  };
  ExpectUserFlips(toggle, [&] { return toggle->IsOn(); });
}

TEST_F(ZelToggleTest, TheUserFlipsTheCheckBoxByAClickAndBySpace) {
  auto* box = Add<TZelCheckBox>({10, 10, 177, 48});
  box->OnClicked = [&](TComponent*) {
    ++Events;
    SeenInEvent = box->Checked();
  };
  ExpectUserFlips(box, [&] { return box->Checked(); });
}

TEST_F(ZelToggleTest, ControlsActOnlyOnALeftReleaseOverThemAfterALeftPressOnThem) {
  struct TControlCase {
    const char* Name;
    std::function<TZelControl*()> Make;  // hooks its event to Events
  };
  const TControlCase controls[] = {
      {"switch", [&] { return AddCounted(&TZelToggleSwitch::OnToggled); }},
      {"check box", [&] { return AddCounted(&TZelCheckBox::OnClicked); }},
      {"link", [&] { return AddCounted(&TZelHyperlinkButton::OnClicked); }},
      {"button", [&] { return AddCounted(&TZelButton::OnClicked); }},
      {"app-bar button",
       [&] {
         auto* button = AddCounted(&TZelAppBarButton::OnClicked);
         button->SetAutoSize(false);
         return button;
       }},
      {"caption button",
       [&] {
         auto* button = AddCounted(&TZelSystemButton::OnClicked);
         button->SetButtonType(sbClose);
         return button;
       }},
      {"expander header",  // the card no higher than its header, the chevron off the pointer's way
       [&] {
         // The expander is not made with AddCounted, so its handler is hooked here, on the same
         // rectangle.
         auto* card = Add<TZelExpander>({10, 10, 170, 48});
         card->OnClicked = [this](TComponent*) { ++Events; };
         return card;
       }},
  };
  struct TCase {
    const char* Name;
    DWORD Down, Up;
    POINT Release;           // (-1, -1): the far corner, (Width, Height)
    bool PressClosesACover;  // the press lands on a cover that hides itself: the release comes alone
    // The number of events the case must fire.
    int Acts;
  };
  // Only a left press followed by a left release inside the control acts, and the far corner
  // (Width, Height) still counts as inside. A release outside, the right button, or a release
  // whose press went to a cover all act 0 times.
  const TCase cases[] = {
      {"left release inside", MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP, {20, 18}, false, 1},
      {"left release on the far corner", MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP, {-1, -1}, false, 1},
      {"left release outside after a press inside", MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP, {250, 120}, false, 0},
      {"right release inside", MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP, {20, 18}, false, 0},
      {"release without a press", MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP, {20, 18}, true, 0},
  };
  // The form is shown once for all 35 pairs of control and case.
  ShowForm();
  for (const TControlCase& control : controls)
    for (const TCase& c : cases) {
      // A new control for each case, so no press or hover state carries over.
      TZelControl* target = control.Make();
      TZelPanel* cover = nullptr;
      if (c.PressClosesACover) {
        cover = Add<TZelPanel>({10, 10, 170, 48});
        cover->BringToFront();
        // The cover hides itself on the press, so the target receives only the release.
        cover->OnMouseDown = [cover](TComponent*, TMouseButton, TShiftState, int, int) { cover->Hide(); };
      }
      // Messages left over from creating the controls are handled before the count is reset.
      PumpMessagesUntilIdle();
      Events = 0;
      const bool farCorner = c.Release.x < 0;
      PressAndRelease(target, c.Down, c.Up, farCorner ? POINT{target->Width(), target->Height()} : c.Release);
      // ASSERT stops here, because if the cover did not take the press, the case would not test a
      // lone release.
      ASSERT_TRUE(!cover || !cover->Visible()) << control.Name << ", " << c.Name << ": the press missed the cover";
      EXPECT_EQ(Events, c.Acts) << control.Name << ", " << c.Name;
      // After every case, including releases outside and releases without a press, the control
      // must not stay in its pressed look.
      EXPECT_FALSE(target->LookState().MouseDown) << control.Name << ", " << c.Name;
      if (cover)
        cover->Free();
      target->Free();
    }
}

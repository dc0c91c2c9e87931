// The application's hint on real windows with the pointer moved by SendInput: when it shows and goes,
// which window class shows it, and the painter's hint window as it looks on the screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/forms/Application.h"
#include "platform/forms/Form.h"
#include "tests/common/InjectedInput.h"
#include "tests/common/PumpMessages.h"
#include "tests/common/RecordingSystemCalls.h"
#include "tests/common/ScreenShot.h"
#include "tests/toolkit/PainterFixture.h"
#include "toolkit/ZelHint.h"
#include "toolkit/ZelPanel.h"

namespace {

class HintTest : public PainterTest {
protected:
  void SetUp() override {
    PainterTest::SetUp();
    // Short pauses keep the waits brief; TearDown sets them back, along with the hint window class
    // and ShowHint, since Application is shared by every test.
    Application.HintPause = 50;
    Application.HintShortPause = 20;
    Form = new TForm(nullptr);
    Form->SetBorderStyle(bsNone);
    Form->SetBounds(300, 300, 300, 120);
    Form->SetColor(0x00F3F3F3);
    WithHint = Add(10, L"Show the keys you press");
    WithoutHint = Add(150, L"");
    Form->Show();
    // The form is brought to the foreground and the queue drained before any test moves the
    // pointer.
    SetForegroundWindow(Form->Handle());
    PumpMessagesUntil([&] { return GetForegroundWindow() == Form->Handle(); }, 2000);
    PumpMessagesUntilIdle();
  }
  void TearDown() override {
    // The pointer is moved off the panels first so no hint is pending when the form is freed.
    MoveMouseTo({5, 5});
    PumpMessagesUntilIdle();
    Form->Free();
    Application.CancelHint();
    Application.SetHintWindowClass(nullptr);
    Application.SetShowHint(true);
    Application.HintPause = 500;
    Application.HintShortPause = 50;
    Application.HintHidePause = 2500;
    PainterTest::TearDown();
  }
  // Adds a 120 x 100 panel at the given left edge with its own hint text and ShowHint on; an empty
  // text makes the panel with no hint.
  TZelPanel* Add(int left, const std::wstring& hint) {
    auto* panel = new TZelPanel(Form);
    panel->SetBounds(left, 10, 120, 100);
    panel->SetParent(Form);
    panel->SetHint(hint);
    panel->SetShowHint(true);
    return panel;
  }
  // Points at (60, 50) in the control's client area, inside either panel.
  void PointAt(TControl* control) { MoveMouseTo(control->ClientToScreen({60, 50})); }
  static bool HintShowing() { return Application.HintWindow() && Application.HintWindow()->Showing(); }
  // Returns whether the hint reached the wanted state within timeout milliseconds; false for
  // showing == true means no hint appeared in that time.
  static bool WaitForHint(bool showing, unsigned timeout = 1000) {
    return PumpMessagesUntil([&] { return HintShowing() == showing; }, timeout);
  }

  TForm* Form = nullptr;
  TZelPanel* WithHint = nullptr;
  TZelPanel* WithoutHint = nullptr;
};

}  // namespace

TEST_F(HintTest, ShowsAfterAPauseOnlyOverAControlWithAHintAndGoesAfterTheHidePause) {
  Application.HintHidePause = 300;
  PointAt(WithoutHint);
  // With no hint text nothing shows within 300 ms, six times the 50 ms pause.
  EXPECT_FALSE(WaitForHint(true, 300));
  PointAt(WithHint);
  ASSERT_TRUE(WaitForHint(true));
  EXPECT_EQ(Application.HintWindow()->Caption(), L"Show the keys you press");
  // Below the pointer, on screen.
  const RECT bounds = Application.HintWindow()->BoundsRect();
  const POINT pointer = WithHint->ClientToScreen({60, 50});
  EXPECT_GT(bounds.top, pointer.y);
  EXPECT_GT(bounds.right - bounds.left, 40);
  EXPECT_TRUE(WaitForHint(false));  // the hide pause
  EXPECT_FALSE(WaitForHint(true, 150));  // not again while the pointer stays on the same control
}

TEST_F(HintTest, APressLeavingTheControlOrTurningHintsOffCancelsIt) {
  PointAt(WithHint);
  ASSERT_TRUE(WaitForHint(true));
  // A click while the hint shows hides it.
  MouseButton(MOUSEEVENTF_LEFTDOWN);
  MouseButton(MOUSEEVENTF_LEFTUP);
  EXPECT_TRUE(WaitForHint(false));

  // Moving to the other panel and back starts a new hint; leaving for the panel without a hint
  // then hides it.
  PointAt(WithoutHint);
  PumpMessagesUntilIdle();
  PointAt(WithHint);
  ASSERT_TRUE(WaitForHint(true));
  PointAt(WithoutHint);
  EXPECT_TRUE(WaitForHint(false));

  PointAt(WithHint);
  ASSERT_TRUE(WaitForHint(true));
  // Turning hints off hides the showing one at once and keeps later hints from appearing.
  Application.SetShowHint(false);
  EXPECT_FALSE(HintShowing());
  PointAt(WithoutHint);
  PumpMessagesUntilIdle();
  PointAt(WithHint);
  EXPECT_FALSE(WaitForHint(true, 300));
}

TEST_F(HintTest, ANewHintWindowClassTakesEffectFromTheNextHint) {
  PointAt(WithHint);
  ASSERT_TRUE(WaitForHint(true));
  THintWindow* first = Application.HintWindow();
  EXPECT_EQ(dynamic_cast<TZelHint*>(first), nullptr);
  // The new class is only recorded: the showing hint keeps its window until the pointer leaves and
  // comes back, and the next hint is a TZelHint.
  Application.SetHintWindowClass(&MakeHintWindow<TZelHint>);
  PumpMessagesUntilIdle();
  EXPECT_EQ(Application.HintWindow(), first);  // the hint showing keeps its window
  EXPECT_TRUE(first->Showing());
  PointAt(WithoutHint);
  ASSERT_TRUE(WaitForHint(false));
  PointAt(WithHint);
  ASSERT_TRUE(WaitForHint(true));
  EXPECT_NE(dynamic_cast<TZelHint*>(Application.HintWindow()), nullptr);
}

// Rounded corners cannot be seen under Wine: what the window asks of the system is checked instead.
TEST_F(HintTest, ThePaintersHintAsksForRoundCorners) {
  TRecordingSystemCalls calls;
  THintWindow* hint = MakeHintWindow<TZelHint>(nullptr);
  hint->HandleNeeded();
  // Making the handle is the only step, and exactly one attribute write is recorded.
  EXPECT_EQ(calls.Calls, std::vector<std::string>{"attribute 33 = 2"});
  hint->Free();
}

TEST_F(HintTest, ThePaintersHintShowsInItsColours) {
  Application.SetHintWindowClass(&MakeHintWindow<TZelHint>);
  // For each theme the pointer leaves and returns so a new hint is shown in the painter's current
  // colours.
  for (bool dark : {false, true}) {
    Painter->SetDarkMode(dark);
    PointAt(WithoutHint);
    PumpMessagesUntilIdle();
    PointAt(WithHint);
    ASSERT_TRUE(WaitForHint(true)) << dark;
    const RECT bounds = Application.HintWindow()->BoundsRect();
    const uint32_t border = ColorToRGB(Painter->FBorderCol);
    const uint32_t background = ColorToRGB(Painter->FBGCol);
    const uint32_t text = ColorToRGB(Painter->FTextCol);
    // TColor is 0x00BBGGRR, the screen 0x00RRGGBB; the greys of the painter read the same both ways.
    EXPECT_TRUE(WaitForScreen(bounds,
                              [&](const TScreenShot& shot) {
                                // Some pixel inside a three-pixel margin must be the text colour;
                                // the top-left and bottom-right corner pixels must be the border
                                // colour, and the pixels one step inward the background.
                                bool inked = false;
                                for (int y = bounds.top + 3; y < bounds.bottom - 3; ++y)
                                  for (int x = bounds.left + 3; x < bounds.right - 3; ++x)
                                    inked = inked || shot.Pixel(x, y) == text;
                                return shot.Pixel(bounds.left, bounds.top) == border &&
                                       shot.Pixel(bounds.right - 1, bounds.bottom - 1) == border &&
                                       shot.Pixel(bounds.left + 1, bounds.top + 1) == background &&
                                       shot.Pixel(bounds.right - 2, bounds.bottom - 2) == background && inked;
                              }))
        << "dark " << dark;
  }
}

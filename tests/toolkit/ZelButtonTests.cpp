// The push button and the link: their faces on pixels painted with PaintTo, and clicks by mouse and
// keys on real windows with SendInput; the link's address goes to a recording shell.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/common/InjectedInput.h"
#include "tests/common/PumpMessages.h"
#include "tests/common/RecordingSystemCalls.h"
#include "tests/toolkit/ControlPaintFixture.h"
#include "toolkit/ZelAppBarButton.h"
#include "toolkit/ZelButton.h"
#include "toolkit/ZelColorUtils.h"
#include "toolkit/ZelHyperlinkButton.h"

namespace {

// Fixture with nothing of its own: every helper these tests call on it, such as Add, Paint, Rgb,
// Background, ShowForm and PressAndRelease, comes from ControlInputTest.
class ZelButtonTest : public ControlInputTest {};

}  // namespace

TEST_F(ZelButtonTest, TheStandardFaceFillsWithWhiteAtTheAlphaOfItsState) {
  // Each case forces one look of the face and gives the alpha of white expected over the
  // background at the sample pixel.
  struct TCase {
    bool Dark, Enabled, Hovered, MouseDown;
    uint8_t Alpha;
  };
  // In light mode the hovered and pressed faces are expected to be fainter than the resting one
  // (50 against 150), while in dark mode hover is the strongest look (20) and pressed the weakest
  // (5).
  const std::vector<TCase> cases = {
      {false, true, false, false, 150}, {false, true, true, false, 50}, {false, true, false, true, 50},
      {false, false, true, false, 25},  {true, true, false, false, 15}, {true, true, true, false, 20},
      {true, true, true, true, 5},      {true, false, false, false, 7},
  };
  for (const TCase& c : cases) {
    SetDarkMode(c.Dark);
    // A fresh probe for every case, so no look or enabled state carries over from the previous
    // case; the probe is what offers SetLook, so the look is forced without any mouse input.
    auto* button = Add<TLookProbe<TZelButton>>({0, 0, 150, 38});
    button->SetEnabled(c.Enabled);
    button->SetLook(c.Hovered, c.MouseDown);
    Paint();
    // Background() is an RGB value without alpha, as the comparisons with Rgb elsewhere show, so
    // the opaque alpha byte is added before it is blended with Over.
    const uint32_t background = 0xFF000000 | Background();
    // Pixel (15, 19) is on the vertical middle of the 38-pixel face, left of the caption; the
    // expected colour is the MakeGray value for the case's alpha composited over the opaque
    // background.
    EXPECT_TRUE(Near(Rgb(15, 19), Over(background, TPainter::MakeGray(c.Alpha, 255))))
        << c.Dark << c.Enabled << c.Hovered << c.MouseDown << " " << std::hex << Rgb(15, 19);
    // Freed before the next case, so only one button is painted at a time.
    button->Free();
  }
}

TEST_F(ZelButtonTest, PressedFacesLoseTheirDoubledEdgeAndDimTheCaption) {
  struct TCase {
    bool Active, Dark;
    int EdgeRow;  // the standard face's doubled edge (bottom in light, top in dark), the accent's shadow
  };
  // (The accent's shadow in dark mode, 0x212121 at a fifth over 0x202020, cannot be seen.)
  const std::vector<TCase> cases = {{false, false, 35}, {false, true, 4}, {true, false, 35}};
  for (const TCase& c : cases) {
    SetDarkMode(c.Dark);
    int strength[2] = {};  // how far the edge row lies from the background, not pressed and pressed
    // The button is painted twice with the same state, only the pressed flag differing, so any
    // change in edge strength comes from pressing alone.
    for (bool pressed : {false, true}) {
      auto* button = Add<TLookProbe<TZelButton>>({0, 0, 150, 38});
      button->SetActive(c.Active);
      button->SetLook(true, pressed);
      Paint();
      // Only the low (blue) byte is compared, and abs makes an edge darker or lighter than the
      // background count the same.
      strength[pressed] = std::abs(static_cast<int>(Rgb(15, c.EdgeRow) & 0xFF) - static_cast<int>(Background() & 0xFF));
      button->Free();
    }
    // The edge must fade by more than 8 levels when pressed: 20 against 10 passes, 15 against 10
    // fails.
    EXPECT_GT(strength[0], strength[1] + 8) << c.Active << c.Dark;
  }
  // The accent caption: white at alpha 170 over the pressed accent face (alpha 200).
  SetDarkMode(false);
  auto* button = Add<TLookProbe<TZelButton>>({0, 0, 150, 38});
  button->SetActive(true);
  button->SetLook(true, true);
  Paint();
  // The expected face is the active colour at opacity 200 over the opaque background.
  const uint32_t face = Over(0xFF000000 | Background(), TPainter::ChangeOpacity(200, Painter->FActiveColor));
  EXPECT_TRUE(Near(Rgb(15, 19), face, 2));
  int brightest = 0;
  // Scans x 40 to 109 and y 10 to 27, the middle of the button where the caption lies, for the
  // brightest blue byte; that value is the caption at full coverage.
  for (int y = 10; y < 28; ++y)
    for (int x = 40; x < 110; ++x) brightest = std::max<int>(brightest, Rgb(x, y) & 0xFF);
  // 0xAA is the alpha 170 named above; the tolerance of 3 allows for rounding in the blend.
  EXPECT_NEAR(brightest, Over(0xFF000000 | face, 0xAAFFFFFF) & 0xFF, 3);
}

TEST_F(ZelButtonTest, TheFocusOutlineShowsOnlyForKeyboardFocus) {
  for (bool active : {false, true}) {
    for (TFocusState focus : {fsKeyboard, fsPointer}) {
      // A plain button, with the focus kind set directly through SetFocusState instead of moving
      // the real focus.
      auto* button = Add<TZelButton>({0, 0, 150, 38});
      button->SetActive(active);
      button->SetFocusState(focus);
      Paint();
      // The outline runs along the last column, which the faces leave free.
      EXPECT_EQ(Rgb(149, 19) != Background(), focus == fsKeyboard) << active << focus;
      button->Free();
    }
  }
}

TEST_F(ZelButtonTest, ALeftReleaseOverTheButtonClicksEdgesIncluded) {
  // The button is 150 by 38, so in its own coordinates x 150 and y 38 lie one past its last column
  // and row; the cases expect those releases to click, while x -1 does not.
  auto* button = Add<TZelButton>({10, 10, 160, 48});
  int clicks = 0;
  button->OnClicked = [&](TComponent*) { ++clicks; };
  // The form must be on screen because the presses are injected as real input.
  ShowForm();
  struct TCase {
    const char* Name;
    DWORD Down, Up;
    POINT Release;
    int Clicks;
  };
  const std::vector<TCase> cases = {
      {"inside", MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP, {75, 19}, 1},
      {"on the right edge", MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP, {150, 19}, 1},
      {"on the bottom edge", MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP, {75, 38}, 1},
      {"dragged off to the left", MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP, {-1, 19}, 0},
      {"dragged far off", MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP, {75, 120}, 0},
      {"right button", MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP, {75, 19}, 0},
  };
  for (const TCase& c : cases) {
    // Reset for every case, since the handler keeps counting across them.
    clicks = 0;
    PressAndRelease(button, c.Down, c.Up, c.Release);
    EXPECT_EQ(clicks, c.Clicks) << c.Name;
    // Whether or not a case clicks, the release must clear the pressed look.
    EXPECT_EQ(button->LookState().MouseDown, false) << c.Name << ": the pressed look ends at the release";
  }
}

TEST_F(ZelButtonTest, EnterAndSpaceClickOnTheReleaseOfAPressOnTheButton) {
  // The first button matters only in the second half, where its key-down handler moves the focus
  // to the tested button.
  auto* first = Add<TZelButton>({10, 10, 160, 48});
  auto* button = Add<TZelButton>({10, 60, 160, 98});
  int clicks = 0;
  button->OnClicked = [&](TComponent*) { ++clicks; };
  ShowForm();
  button->SetFocus();
  // Focus changes arrive through window messages, so the test pumps until the button reports
  // focus, for at most 1000 ms.
  ASSERT_TRUE(PumpMessagesUntil([&] { return button->Focused(); }, 1000));
  for (WORD key : {VK_SPACE, VK_RETURN}) {
    clicks = 0;
    // Key down only; no click may come before the release.
    HoldKey(key);
    PumpMessagesUntilIdle();
    EXPECT_EQ(clicks, 0) << key << " clicks before its release";
    // A second key-down before the release acts as a repeat; the click must still come once, as
    // the final check after the idle pump shows.
    HoldKey(key);
    ReleaseKey(key);
    EXPECT_TRUE(PumpMessagesUntil([&] { return clicks == 1; }, 1000)) << key;
    PumpMessagesUntilIdle();
    EXPECT_EQ(clicks, 1) << key;
  }
  // A key pressed on another control, which moved the focus here, is no click when released here.
  first->OnKeyDown = [&](TComponent*, WORD&, TShiftState) { button->SetFocus(); };
  for (WORD key : {VK_SPACE, VK_RETURN}) {
    clicks = 0;
    first->SetFocus();
    ASSERT_TRUE(PumpMessagesUntil([&] { return first->Focused(); }, 1000));
    TapKeys({key});
    ASSERT_TRUE(PumpMessagesUntil([&] { return button->Focused(); }, 1000));
    PumpMessagesUntilIdle();
    EXPECT_EQ(clicks, 0) << key;
  }
  // The button still has the focus from the loop above, so the space below reaches the disabled
  // button.
  button->SetEnabled(false);  // a disabled button takes no keys
  clicks = 0;
  TapKeys({VK_SPACE});
  PumpMessagesUntilIdle();
  EXPECT_EQ(clicks, 0);
}

TEST_F(ZelButtonTest, AnAppBarButtonTooTakesOnlyTheReleaseOfAKeyPressedOnIt) {
  auto* first = Add<TZelButton>({10, 10, 160, 48});
  auto* button = Add<TZelAppBarButton>({10, 60, 160, 102});
  int clicks = 0;
  button->OnClicked = [&](TComponent*) { ++clicks; };
  // Same focus-moving handler as in the previous test, now in front of an app bar button.
  first->OnKeyDown = [&](TComponent*, WORD&, TShiftState) { button->SetFocus(); };
  ShowForm();
  for (WORD key : {VK_SPACE, VK_RETURN}) {
    first->SetFocus();
    ASSERT_TRUE(PumpMessagesUntil([&] { return first->Focused(); }, 1000));
    TapKeys({key});
    ASSERT_TRUE(PumpMessagesUntil([&] { return button->Focused(); }, 1000));
    PumpMessagesUntilIdle();
    // The key went down on the first button, so its release on the app bar button is no click.
    EXPECT_EQ(clicks, 0) << key;
    TapKeys({key});  // pressed and released on the button
    EXPECT_TRUE(PumpMessagesUntil([&] { return clicks == 1; }, 1000)) << key;
    // Reset so the next key is counted on its own.
    clicks = 0;
  }
}

TEST_F(ZelButtonTest, TheLinkOpensItsAddressOnAClickAndOnSpaceButNotOnEnter) {
  // The recording object collects every address the link asks to open, as "open" followed by the
  // address, in Opened.
  TRecordingSystemCalls shell;
  auto* link = Add<TZelHyperlinkButton>({10, 10, 210, 48});
  link->SetUrl(L"https://tapglow.example/help");
  int clicks = 0;
  link->OnClicked = [&](TComponent*) { ++clicks; };
  ShowForm();
  // Neither a right click nor a left press released far outside the link may open anything.
  PressAndRelease(link, MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP, {20, 20});
  PressAndRelease(link, MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP, {300, 120});  // released far off
  EXPECT_TRUE(shell.Opened.empty());
  PressAndRelease(link, MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP, {20, 20});
  EXPECT_EQ(shell.Opened, (std::vector<std::wstring>{L"open https://tapglow.example/help"}));
  EXPECT_EQ(clicks, 1);

  shell.Opened.clear();
  link->SetFocus();
  ASSERT_TRUE(PumpMessagesUntil([&] { return link->Focused(); }, 1000));
  // Enter on a focused link opens nothing, unlike a plain button, where Enter clicks.
  TapKeys({VK_RETURN});
  PumpMessagesUntilIdle();
  EXPECT_TRUE(shell.Opened.empty());
  TapKeys({VK_SPACE});
  // Space does open the address; the test waits for exactly one recorded open.
  EXPECT_TRUE(PumpMessagesUntil([&] { return shell.Opened.size() == 1; }, 1000));

  link->SetUrl(L"");  // no address: nothing opens, the event still fires
  shell.Opened.clear();
  clicks = 0;
  PressAndRelease(link, MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP, {20, 20});
  EXPECT_TRUE(shell.Opened.empty());
  // With an empty address the click event still fires once, without any open request.
  EXPECT_EQ(clicks, 1);
}

TEST_F(ZelButtonTest, TheLinkShowsTheHandOverIt) {
  auto* link = Add<TZelHyperlinkButton>({10, 10, 210, 48});
  ShowForm();
  // MoveMouseTo takes screen coordinates, so the point inside the link is converted first.
  MoveMouseTo(link->ClientToScreen({20, 20}));
  // The cursor is set while messages are handled, so the test pumps until the system hand cursor
  // is current.
  EXPECT_TRUE(PumpMessagesUntil([] { return GetCursor() == LoadCursorW(nullptr, IDC_HAND); }, 1000));
}

TEST_F(ZelButtonTest, TheLinkCaptionTakesTheAccentTextColourAndItsAlignment) {
  struct TCase {
    TZelAlignment Alignment;
    bool Enabled;
    int InkLeft, InkRight;  // bounds the caption's ink must lie within
  };
  // The link is 200 wide; the centred case is also the disabled one, so it checks the disabled
  // caption alpha as well.
  const std::vector<TCase> cases = {
      {TZelAlignment::Left, true, 8, 100},
      {TZelAlignment::Right, true, 100, 191},
      {TZelAlignment::Center, false, 50, 150},
  };
  for (const TCase& c : cases) {
    auto* link = Add<TZelHyperlinkButton>({0, 0, 200, 38});
    link->SetCaption(L"Help");
    link->SetHorizAlignment(c.Alignment);
    link->SetEnabled(c.Enabled);
    Paint();
    const RECT ink = InkBounds({0, 0, 200, 38});
    EXPECT_GE(ink.left, c.InkLeft) << static_cast<int>(c.Alignment);
    EXPECT_LE(ink.right, c.InkRight) << static_cast<int>(c.Alignment);
    // The most covered caption pixel is the accent text colour at the caption's alpha.
    const uint32_t expected =
        Over(0xFF000000 | Background(), TPainter::ChangeOpacity(c.Enabled ? 255 : 100, Painter->FActiveTextColor));
    bool found = false;
    // The search stops at the first pixel within 2 of the expected colour; antialiased stroke
    // edges are paler, so only fully covered pixels match.
    for (int y = ink.top; y <= ink.bottom && !found; ++y)
      for (int x = ink.left; x <= ink.right && !found; ++x) found = Near(Rgb(x, y), expected, 2);
    EXPECT_TRUE(found) << static_cast<int>(c.Alignment);
    // Freed so the next case paints its own link alone.
    link->Free();
  }
}

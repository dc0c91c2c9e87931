// The toolkit scroll box on real windows: pages in the control tree, the wheel step by DPI, the bar
// dragged to the last pixel, and no native scroll bar ever.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/forms/Form.h"
#include "tests/common/InjectedInput.h"
#include "tests/common/PumpMessages.h"
#include "tests/toolkit/ControlPaintFixture.h"
#include "toolkit/ZelBorder.h"
#include "toolkit/ZelScrollBox.h"

namespace {

// A 300 x 200 scroll box on a form, with two pages: the first 600 pixels of content high, the second
// short.
class ZelScrollBoxTest : public ControlPaintTest {
protected:
  // The box is 300 x 200, and its first page, with a card ending at 585, is 600 high.
  void SetUp() override {
    ControlPaintTest::SetUp();
    Form->SetBounds(200, 200, 400, 300);
    Box = new TZelScrollBox(Form);
    Box->SetBounds(10, 10, 300, 200);
    Box->SetParent(Form);
    Page = AddPage(585);
  }
  // The pointer is moved off the box before the fixture tears down.
  void TearDown() override {
    MoveMouseTo({20, 20});
    PumpMessagesUntilIdle();
    ControlPaintTest::TearDown();
  }
  // A page whose card ends at `bottom`; with the page's margin below, it is bottom + 15 high.
  TZelPanel* AddPage(int bottom) {
    auto* page = new TZelPanel(Form);
    auto* card = new TZelBorder(Form);
    // The card starts at 10 and is bottom - 10 high, so its lower edge lands at bottom.
    card->SetBounds(10, 10, 200, bottom - 10);
    card->SetParent(page);
    Box->AddPanel(page);
    return page;
  }
  // With 600 pixels of content in a 200-pixel view this is 400, the value the drag test checks.
  int Largest() const { return Box->ScrollBox()->VertScrollRange().LargestPosition(); }

  TZelScrollBox* Box = nullptr;
  TZelPanel* Page = nullptr;
};

// Depth first: each control is visited before its children, and the walk goes down only through
// windowed controls.
void ForEachControl(TWinControl& parent, const std::function<void(TControl&)>& visit) {
  for (int i = 0; i < parent.ControlCount(); ++i) {
    TControl* control = parent.Controls(i);
    visit(*control);
    if (auto* windowed = dynamic_cast<TWinControl*>(control))
      ForEachControl(*windowed, visit);
  }
}

}  // namespace

TEST_F(ZelScrollBoxTest, PagesAreChildrenOfTheScrollAreaThatAWalkOverTheFormReaches) {
  // Scrolling first shows where a page added while scrolled ends up.
  Box->ScrollBox()->SetVertPosition(100);
  TZelPanel* second = AddPage(40);
  EXPECT_EQ(Page->BoundsRect().left, 0);
  EXPECT_EQ(Page->Width(), Box->ScrollBox()->ClientWidth());
  // 585 for the card plus the page's 15-pixel margin.
  EXPECT_EQ(Page->Height(), 600);
  EXPECT_EQ(second->Top(), -100) << "a page added while scrolled goes to the top of the content";
  EXPECT_EQ(Box->ScrollBox()->Parent(), Box);
  // The bar sits beside the scroll area rather than over it, so their widths add up to the box's
  // width.
  EXPECT_EQ(Box->ScrollBox()->Width() + Box->ScrollBar()->Width(), Box->Width());

  // What the window backdrop does to a form: every toolkit control gets the DPI.
  std::vector<TControl*> reached;
  ForEachControl(*Form, [&](TControl& control) {
    reached.push_back(&control);
    // Only toolkit controls get the new DPI; other controls are only recorded.
    if (auto* toolkit = dynamic_cast<TZelControl*>(&control))
      toolkit->SetDpi(144);
  });
  for (TControl* control : {static_cast<TControl*>(Page), static_cast<TControl*>(second), Page->Controls(0),
                            static_cast<TControl*>(Box->ScrollBar())})
    EXPECT_NE(std::find(reached.begin(), reached.end(), control), reached.end());
  // The card, reached only by going through the page, took the DPI.
  EXPECT_EQ(dynamic_cast<TZelControl*>(Page->Controls(0))->Dpi(), 144);
}

TEST_F(ZelScrollBoxTest, AWheelNotchScrollsMoreAtHigherDpiAndStopsAtBothEnds) {
  ShowForm();
  const POINT over = Page->ClientToScreen({50, 50});
  const POINT overBar = Box->ScrollBar()->ClientToScreen({6, 50});
  // The message goes straight to the scroll area's window with the screen point in lParam, so the
  // real pointer position does not matter here.
  auto notch = [&](int delta, POINT at) {
    SendMessageW(Box->ScrollBox()->Handle(), WM_MOUSEWHEEL, MAKEWPARAM(0, delta), MAKELPARAM(at.x, at.y));
  };
  struct TCase {
    int Dpi;
    int Step;
  };
  // 600 pixels of content in a 200-pixel page.
  for (const TCase& c : std::vector<TCase>{{96, 24}, {120, 30}, {144, 36}, {192, 48}}) {
    Box->SetDpi(c.Dpi);
    Box->ScrollBox()->SetVertPosition(0);
    // A notch up at position 0 stays at 0.
    notch(WHEEL_DELTA, over);
    EXPECT_EQ(Box->ScrollBox()->VertPosition(), 0) << c.Dpi << ": up at the top";
    notch(-WHEEL_DELTA, over);
    EXPECT_EQ(Box->ScrollBox()->VertPosition(), c.Step) << c.Dpi;
    // The point lies over the bar, yet the area still scrolls by one step.
    notch(-WHEEL_DELTA, overBar);
    EXPECT_EQ(Box->ScrollBox()->VertPosition(), 2 * c.Step) << c.Dpi << ": over the bar";
    // Thirty notches go past 400 at every DPI (30 x 24 = 720 at 96 DPI), so the position must
    // clamp at the last page.
    for (int i = 0; i < 30; ++i) notch(-WHEEL_DELTA, over);
    EXPECT_EQ(Box->ScrollBox()->VertPosition(), 400) << c.Dpi << ": down to the last page";
    EXPECT_EQ(Box->ScrollBar()->Position(), 400);
  }
}

TEST_F(ZelScrollBoxTest, AWheelNotchOverTheBoxScrollsIt) {
  ShowForm();
  MoveMouseTo(Page->ClientToScreen({50, 50}));
  PumpMessagesUntilIdle();
  TurnWheel(-WHEEL_DELTA);
  // Injected input arrives through the message queue, so the test pumps until one 96-DPI step of
  // 24 shows.
  ASSERT_TRUE(PumpMessagesUntil([&] { return Box->ScrollBox()->VertPosition() == 24; }, 1000));
  EXPECT_EQ(Page->Top(), -24);
  EXPECT_EQ(Box->ScrollBar()->Position(), 24);
}

TEST_F(ZelScrollBoxTest, DraggingTheBarToTheEndShowsTheLastPixel) {
  ShowForm();
  TZelScrollBar* bar = Box->ScrollBar();
  // The range runs from 0 to the 600-pixel content with the 200-pixel view as its third field.
  EXPECT_EQ(bar->Range(), (TScrollRange{0, 600, 200, 0}));
  MoveMouseTo(bar->ClientToScreen({6, 20}));
  MouseButton(MOUSEEVENTF_LEFTDOWN);
  PumpMessagesUntilIdle();
  // 100 pixels is half of the 200-pixel track, hence half of the 600-pixel content: 300.
  MoveMouseTo(bar->ClientToScreen({6, 20 + 100}));  // half the track: half the content
  ASSERT_TRUE(PumpMessagesUntil([&] { return Box->ScrollBox()->VertPosition() == 300; }, 1000));
  MoveMouseTo(bar->ClientToScreen({6, 190}));
  PumpMessagesUntilIdle();
  // Far past the bar's bottom the position must stop at Largest, not go beyond it.
  MoveMouseTo(bar->ClientToScreen({6, 400}));  // far below the bar
  ASSERT_TRUE(PumpMessagesUntil([&] { return Box->ScrollBox()->VertPosition() == Largest(); }, 1000));
  MouseButton(MOUSEEVENTF_LEFTUP);
  PumpMessagesUntilIdle();
  EXPECT_EQ(Largest(), 400);
  // With the page's bottom at the client bottom, its last pixel is on screen.
  EXPECT_EQ(Page->Top() + Page->Height(), Box->ScrollBox()->ClientHeight()) << "the page's bottom shows";
  EXPECT_EQ(bar->Position(), 400);
}

TEST_F(ZelScrollBoxTest, TheBoxNeverShowsANativeScrollBar) {
  ShowForm();
  // A native bar shows either as WS_VSCROLL or WS_HSCROLL in the style, or as a non-client strip
  // that makes the client rectangle smaller than the window.
  auto hasNativeBar = [](TWinControl* control) {
    const HWND window = control->Handle();
    RECT client{}, outer{};
    GetClientRect(window, &client);
    GetWindowRect(window, &outer);
    const bool styled = (GetWindowLongPtrW(window, GWL_STYLE) & (WS_VSCROLL | WS_HSCROLL)) != 0;
    return styled || client.right != outer.right - outer.left || client.bottom != outer.bottom - outer.top;
  };
  // The checks run after no change, a scroll, a resize and a switch to dark mode.
  const std::vector<std::function<void()>> changes = {
      [] {},
      [&] { Box->ScrollBox()->SetVertPosition(150); },
      [&] { Box->SetBounds(10, 10, 200, 120); },
      [&] {
        Painter->SetDarkMode(true);
        Box->Invalidate();
        // WM_SETTINGCHANGE with "ImmersiveColorSet" is the message Windows sends when its colour
        // theme changes.
        SendMessageW(Form->Handle(), WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"ImmersiveColorSet"));
      },
  };
  for (size_t i = 0; i < changes.size(); ++i) {
    changes[i]();
    PumpMessagesUntilIdle();
    EXPECT_FALSE(hasNativeBar(Box->ScrollBox())) << "after change " << i;
    EXPECT_FALSE(hasNativeBar(Box)) << "after change " << i;
  }
}

TEST_F(ZelScrollBoxTest, TheScrollAreaShowsTheBoxBackground) {
  // Hiding the page leaves the box background at the sampled point (100, 100).
  Page->Hide();
  Box->SetColorARGB(0x40000000);
  Paint();
  // The expected colour is black with alpha 0x40 blended over the form's 0xF3F3F3.
  const uint32_t expected = ARGBToTColor(BlendARGB(0xFFF3F3F3, 0x40000000)) & 0xFFFFFF;
  EXPECT_EQ(Rgb(100, 100), expected);
  // On glass, the background for the scroll area comes from ToolkitParentBackground and must equal
  // the same blend.
  Box->ScrollBox()->SetDrawOnGlass(true);
  EXPECT_EQ(ToolkitParentBackground(*Box->ScrollBox(), true), BlendARGB(0xFFF3F3F3, 0x40000000))
      << "the toolkit box answers, not the form";
}

// The toolkit splitter: its grip by size and DPI, its background, hover, and a drag with the mouse.
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cstdlib>
#include <vector>

#include "platform/forms/Form.h"
#include "tests/common/InjectedInput.h"
#include "tests/common/PumpMessages.h"
#include "tests/toolkit/ControlPaintFixture.h"
#include "toolkit/ZelPanel.h"
#include "toolkit/ZelSplitter.h"

namespace {

class ZelSplitterTest : public ControlPaintTest {
protected:
  void SetUp() override {
    ControlPaintTest::SetUp();
    Form->SetBounds(200, 200, 400, 300);
  }
  void TearDown() override {
    MoveMouseTo({20, 20});
    PumpMessagesUntilIdle();
    ControlPaintTest::TearDown();
  }
  // A splitter placed by hand (not aligned) at (0, 0).
  TZelSplitter* AddSplitter(int width, int height) {
    auto* splitter = new TZelSplitter(Form);
    splitter->SetAlign(alNone);
    splitter->SetBounds(0, 0, width, height);
    splitter->SetParent(Form);
    return splitter;
  }
};

std::array<LONG, 4> Edges(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }

}  // namespace

TEST_F(ZelSplitterTest, TheGripRunsAlongTheSplitterAndNeedsRoomAndADpi) {
  const RECT NoInk{LONG_MAX, LONG_MAX, -1, -1};
  struct TCase {
    int Width;
    int Height;
    int Dpi;
    RECT Grip;  // inclusive edges; left > right: no grip
  };
  const std::vector<TCase> cases = {
      {10, 200, 96, {1, 80, 8, 119}},   // vertical: 8 x 40, centred, 1 from the left edge
      {10, 200, 144, {1, 70, 8, 129}},  // 60 long
      {200, 10, 96, {80, 1, 119, 8}},   // horizontal
      {60, 60, 96, {10, 1, 49, 58}},    // a square one lies down
      {10, 200, 0, NoInk},              // no DPI yet (no backdrop on the form)
      {2, 200, 96, NoInk},              // no room beside the one-pixel margins
      {1, 200, 96, NoInk},
  };
  for (const TCase& c : cases) {
    TZelSplitter* splitter = AddSplitter(c.Width, c.Height);
    splitter->SetDpi(c.Dpi);
    splitter->SetShowDragIndicator(true);
    Paint();
    const RECT ink = InkBounds({0, 0, c.Width, c.Height});
    const bool vertical = c.Width < c.Height;
    std::array<LONG, 4> expected = Edges(c.Grip);
    // Across the grip exactly; along it the faint outermost row of a round end may round away.
    const std::array<LONG, 4> tolerance = vertical ? std::array<LONG, 4>{0, 1, 0, 1} : std::array<LONG, 4>{1, 0, 1, 0};
    for (size_t i = 0; i < 4; ++i)
      EXPECT_LE(std::abs(Edges(ink)[i] - expected[i]), tolerance[i])
          << c.Width << " x " << c.Height << " at " << c.Dpi << ", edge " << i << ": " << Edges(ink)[i];
    splitter->Free();
  }
}

TEST_F(ZelSplitterTest, ItShowsTheFormsColourAndTintsOnHoverOnlyWhenAskedTo) {
  Form->SetColor(clBtnFace);
  TZelSplitter* splitter = AddSplitter(10, 200);
  splitter->SetDpi(96);
  splitter->SetBounds(100, 0, 10, 200);
  ShowForm();
  const uint32_t face = ColorToRGB(clBtnFace);
  const uint32_t faceInBitmap = ((face & 0xFF) << 16) | (face & 0xFF00) | ((face >> 16) & 0xFF);
  Paint();
  EXPECT_EQ(Rgb(105, 10), faceInBitmap);

  MoveMouseTo(splitter->ClientToScreen({5, 100}));
  ASSERT_TRUE(PumpMessagesUntil([&] { return splitter->Hovered(); }, 1000));
  Paint();
  EXPECT_EQ(Rgb(105, 10), faceInBitmap) << "no highlight by default";
  splitter->SetHighlightOnMouseHover(true);
  Paint();
  EXPECT_NE(Rgb(105, 10), faceInBitmap);
  MoveMouseTo({20, 20});
  // The leave comes with Wine's hover timer, some 400 ms later.
  EXPECT_TRUE(PumpMessagesUntil([&] { return !splitter->Hovered(); }, 2000));
}

TEST_F(ZelSplitterTest, DraggingTheSplitterResizesItsNeighbour) {
  auto* left = new TZelPanel(Form);
  left->SetBounds(0, 0, 100, 300);
  left->SetAlign(alLeft);
  left->SetParent(Form);
  auto* splitter = new TZelSplitter(Form);
  splitter->SetBounds(150, 0, 10, 300);
  splitter->SetParent(Form);
  auto* right = new TZelPanel(Form);
  right->SetAlign(alClient);
  right->SetParent(Form);
  ShowForm();
  ASSERT_EQ(splitter->Left(), 100);

  MoveMouseTo(splitter->ClientToScreen({5, 150}));
  PumpMessagesUntilIdle();
  MouseButton(MOUSEEVENTF_LEFTDOWN);
  PumpMessagesUntilIdle();
  MoveMouseTo(splitter->ClientToScreen({5 + 30, 150}));
  PumpMessagesUntilIdle();
  MoveMouseTo(Form->ClientToScreen({165, 150}));
  ASSERT_TRUE(PumpMessagesUntil([&] { return left->Width() == 160; }, 1000));
  MouseButton(MOUSEEVENTF_LEFTUP);
  PumpMessagesUntilIdle();
  EXPECT_EQ(splitter->Left(), 160);
  EXPECT_EQ(right->Left(), 170);
  EXPECT_EQ(right->Width(), 400 - 170);
}

TEST_F(ZelSplitterTest, OnGlassItClearsItsOwnRectangleOnly) {
  TZelSplitter* splitter = AddSplitter(10, 200);
  splitter->SetBounds(100, 20, 10, 200);
  splitter->SetDrawOnGlass(true);
  splitter->SetColorARGB(0xFFFF0000);
  Paint();
  EXPECT_EQ(Rgb(100, 20), 0xFF0000u);
  EXPECT_EQ(Rgb(109, 219), 0xFF0000u);
  for (POINT outside : {POINT{99, 50}, POINT{110, 50}, POINT{105, 19}, POINT{105, 220}})
    EXPECT_NE(Rgb(outside.x, outside.y), 0xFF0000u) << outside.x << ", " << outside.y;
}

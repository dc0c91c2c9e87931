// The toolkit splitter: its grip by size and DPI, its background, hover, and a drag with the mouse.
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cstdlib>
#include <vector>

#include "platform/forms/Bitmap.h"
#include "platform/forms/Form.h"
#include "tests/common/InjectedInput.h"
#include "tests/common/PumpMessages.h"
#include "tests/toolkit/PainterFixture.h"
#include "toolkit/ZelPanel.h"
#include "toolkit/ZelSplitter.h"

namespace {

class ZelSplitterTest : public PainterTest {
protected:
  void SetUp() override {
    PainterTest::SetUp();
    Form = new TForm(nullptr);
    Form->SetBorderStyle(bsNone);
    Form->SetBounds(200, 200, 400, 300);
  }
  void TearDown() override {
    Form->Free();
    MoveMouseTo({20, 20});
    PumpMessagesFor(20);
    PainterTest::TearDown();
  }
  // A splitter placed by hand (not aligned) at (0, 0).
  TZelSplitter* AddSplitter(int width, int height) {
    auto* splitter = new TZelSplitter(Form);
    splitter->SetAlign(alNone);
    splitter->SetBounds(0, 0, width, height);
    splitter->SetParent(Form);
    return splitter;
  }
  std::unique_ptr<TBitmap> Painted() {
    auto bitmap = std::make_unique<TBitmap>(Form->Width(), Form->Height());
    Form->PaintTo(bitmap->Canvas().Handle(), 0, 0);
    return bitmap;
  }
  // The box of pixels inside `area` that differ from the pixel at its top left corner; empty when none.
  static RECT InkBox(TBitmap& bitmap, RECT area) {
    const uint32_t background = bitmap.Pixel(area.left, area.top);
    RECT box{LONG_MAX, LONG_MAX, -1, -1};
    for (int y = area.top; y < area.bottom; ++y)
      for (int x = area.left; x < area.right; ++x)
        if (bitmap.Pixel(x, y) != background) {
          box = {std::min<LONG>(box.left, x), std::min<LONG>(box.top, y), std::max<LONG>(box.right, x + 1),
                 std::max<LONG>(box.bottom, y + 1)};
        }
    return box.right < 0 ? RECT{} : box;
  }

  TForm* Form = nullptr;
};

std::array<LONG, 4> Edges(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }

}  // namespace

TEST_F(ZelSplitterTest, TheGripRunsAlongTheSplitterAndNeedsRoomAndADpi) {
  struct TCase {
    int Width;
    int Height;
    int Dpi;
    RECT Grip;  // empty: no grip
  };
  const std::vector<TCase> cases = {
      {10, 200, 96, {1, 80, 9, 120}},   // vertical: 8 x 40, centred, 1 from the left edge
      {10, 200, 144, {1, 70, 9, 130}},  // 60 long
      {200, 10, 96, {80, 1, 120, 9}},   // horizontal
      {60, 60, 96, {10, 1, 50, 59}},    // a square one lies down
      {10, 200, 0, {}},                 // no DPI yet (no backdrop on the form)
      {2, 200, 96, {}},                 // no room beside the one-pixel margins
      {1, 200, 96, {}},
  };
  for (const TCase& c : cases) {
    TZelSplitter* splitter = AddSplitter(c.Width, c.Height);
    splitter->SetDpi(c.Dpi);
    splitter->SetShowDragIndicator(true);
    const auto bitmap = Painted();
    const RECT ink = InkBox(*bitmap, {0, 0, c.Width, c.Height});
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
  Form->Show();
  SetForegroundWindow(Form->Handle());
  PumpMessagesFor(50);
  const uint32_t face = ColorToRGB(clBtnFace);
  const uint32_t faceInBitmap = ((face & 0xFF) << 16) | (face & 0xFF00) | ((face >> 16) & 0xFF);
  EXPECT_EQ(Painted()->Pixel(105, 10) & 0xFFFFFF, faceInBitmap);

  MoveMouseTo(splitter->ClientToScreen({5, 100}));
  ASSERT_TRUE(PumpMessagesUntil([&] { return splitter->Hovered(); }, 1000));
  EXPECT_EQ(Painted()->Pixel(105, 10) & 0xFFFFFF, faceInBitmap) << "no highlight by default";
  splitter->SetHighlightOnMouseHover(true);
  EXPECT_NE(Painted()->Pixel(105, 10) & 0xFFFFFF, faceInBitmap);
  MoveMouseTo({20, 20});
  EXPECT_TRUE(PumpMessagesUntil([&] { return !splitter->Hovered(); }, 1000));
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
  Form->Show();
  SetForegroundWindow(Form->Handle());
  PumpMessagesFor(50);
  ASSERT_EQ(splitter->Left(), 100);

  MoveMouseTo(splitter->ClientToScreen({5, 150}));
  PumpMessagesFor(30);
  MouseButton(MOUSEEVENTF_LEFTDOWN);
  PumpMessagesFor(30);
  MoveMouseTo(splitter->ClientToScreen({5 + 30, 150}));
  PumpMessagesFor(30);
  MoveMouseTo(Form->ClientToScreen({165, 150}));
  ASSERT_TRUE(PumpMessagesUntil([&] { return left->Width() == 160; }, 1000));
  MouseButton(MOUSEEVENTF_LEFTUP);
  PumpMessagesFor(30);
  EXPECT_EQ(splitter->Left(), 160);
  EXPECT_EQ(right->Left(), 170);
  EXPECT_EQ(right->Width(), 400 - 170);
}

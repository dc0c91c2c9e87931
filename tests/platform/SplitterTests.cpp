// The splitter resizes the neighbour it is aligned beside, within the limits that keep both sides.
#include <gtest/gtest.h>

#include <windowsx.h>

#include <vector>

#include "platform/forms/CustomControl.h"
#include "platform/forms/Form.h"
#include "platform/forms/Splitter.h"

namespace {

class SplitterTest : public testing::Test {
protected:
  void SetUp() override {
    Form = new TForm(nullptr);
    Form->SetBorderStyle(bsNone);
    Form->SetBounds(200, 200, 400, 300);
  }
  void TearDown() override { Form->Free(); }
  // A press on the splitter's middle, a move by (dx, dy) with the button held, and the release, as the
  // form's window gets them.
  void Drag(TSplitter& splitter, int dx, int dy) {
    const POINT from{splitter.Left() + splitter.Width() / 2, splitter.Top() + splitter.Height() / 2};
    const HWND window = Form->Handle();
    SendMessageW(window, WM_MOUSEMOVE, 0, MAKELPARAM(from.x, from.y));
    SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(from.x, from.y));
    SendMessageW(window, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(from.x + dx, from.y + dy));
    SendMessageW(window, WM_LBUTTONUP, 0, MAKELPARAM(from.x + dx, from.y + dy));
  }

  TForm* Form = nullptr;
};

}  // namespace

TEST_F(SplitterTest, DraggingResizesTheNeighbourWithinTheLimits) {
  struct TCase {
    TAlign Align;
    int Dx;
    int Dy;
    int Size;  // the neighbour's width (left, right) or height (top, bottom) after the drag
  };
  // The client is 400 x 300, the splitter 3 pixels thick, the neighbour 100 at first, MinSize 30.
  const std::vector<TCase> cases = {
      {alLeft, 50, 0, 150}, {alLeft, -200, 0, 30}, {alLeft, 1000, 0, 400 - 3 - 30}, {alRight, -50, 0, 150},
      {alRight, 60, 0, 40}, {alTop, 0, 20, 120},   {alBottom, 0, -20, 120},         {alBottom, 0, -500, 300 - 3 - 30},
  };
  for (const TCase& c : cases) {
    Form->Free();
    SetUp();
    auto* neighbour = new TCustomControl(Form);
    neighbour->SetBounds(0, 0, 100, 100);
    neighbour->SetAlign(c.Align);
    neighbour->SetParent(Form);
    auto* rest = new TCustomControl(Form);
    rest->SetAlign(alClient);
    rest->SetParent(Form);
    auto* splitter = new TSplitter(Form);
    const bool horizontal = c.Align == alTop || c.Align == alBottom;
    // Placed beyond the neighbour, so the layout puts it right beside it.
    splitter->SetBounds(horizontal ? 0 : (c.Align == alLeft ? 150 : 0), horizontal ? (c.Align == alTop ? 150 : 0) : 0,
                        3, 3);
    splitter->SetAlign(c.Align);
    splitter->SetParent(Form);
    ASSERT_EQ(splitter->FindNeighbour(), neighbour) << c.Align;
    EXPECT_EQ(splitter->Cursor(), horizontal ? crSizeNS : crSizeWE);
    Drag(*splitter, c.Dx, c.Dy);
    EXPECT_EQ(horizontal ? neighbour->Height() : neighbour->Width(), c.Size) << c.Align << " " << c.Dx << c.Dy;
    EXPECT_EQ(splitter->FindNeighbour(), neighbour) << "the splitter stays beside it";
  }
}

TEST_F(SplitterTest, WithoutANeighbourADragMovesNothing) {
  auto* splitter = new TSplitter(Form);
  splitter->SetParent(Form);
  auto* other = new TCustomControl(Form);
  other->SetBounds(200, 0, 100, 100);
  other->SetParent(Form);
  EXPECT_EQ(splitter->FindNeighbour(), nullptr);
  Drag(*splitter, 50, 0);
  EXPECT_EQ(splitter->Left(), 0);
  EXPECT_EQ(other->BoundsRect().left, 200);
}

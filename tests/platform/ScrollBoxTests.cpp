// The scroll box that scrolls its children itself: positions kept inside the range, the range following
// the children and the box, notifications, touch pans and DPI scaling.
#include <gtest/gtest.h>

#include <vector>

#include "platform/forms/CustomControl.h"
#include "platform/forms/Form.h"
#include "platform/forms/ScrollBox.h"

namespace {

// Exposes the protected DoGesture so tests can feed gestures in directly, and keeps the base
// constructors.
class TPannedScrollBox : public TScrollBox {
public:
  using TScrollBox::DoGesture;
  using TScrollBox::TScrollBox;
};

// A 200 x 100 scroll area with a header aligned to its top and 250 pixels of content below it.
class ScrollBoxTest : public testing::Test {
protected:
  void SetUp() override {
    Form = new TForm(nullptr);
    Form->SetBorderStyle(bsNone);
    Form->SetBounds(200, 200, 400, 300);
    Box = new TPannedScrollBox(Form);
    Box->SetBounds(0, 0, 200, 100);
    Box->SetParent(Form);
    Content = Add({0, 0, 180, 250});
    // Each scroll notification records the vertical range at that moment, so tests can check every
    // intermediate state in order.
    Box->OnScrollVert = [this](TComponent*) { Reports.push_back(Box->VertScrollRange()); };
  }
  void TearDown() override { Form->Free(); }
  TCustomControl* Add(RECT bounds) {
    auto* child = new TCustomControl(Form);
    child->SetBoundsRect(bounds);
    child->SetParent(Box);
    return child;
  }

  TForm* Form = nullptr;
  TPannedScrollBox* Box = nullptr;
  TCustomControl* Content = nullptr;
  std::vector<TScrollRange> Reports;
};

}  // namespace

TEST_F(ScrollBoxTest, ThePositionStaysBetweenTheTopAndTheLastPage) {
  auto* header = Add({0, 0, 200, 20});
  header->SetAlign(alTop);
  struct TCase {
    int Asked;
    int Position;
  };
  // 250 pixels of content in a 100-pixel page: the last page starts at 150.
  for (const TCase& c : std::vector<TCase>{{50, 50}, {-10, 0}, {150, 150}, {151, 150}, {1000, 150}, {0, 0}}) {
    Box->SetVertPosition(c.Asked);
    EXPECT_EQ(Box->VertPosition(), c.Position) << c.Asked;
    EXPECT_EQ(Content->Top(), -c.Position) << c.Asked;
    EXPECT_EQ(header->Top(), 0) << "an aligned child stays in place";
  }
  EXPECT_EQ(Box->VertScrollRange(), (TScrollRange{0, 250, 100, 0}));
}

TEST_F(ScrollBoxTest, ShrinkingContentOrAGrowingBoxBringsThePositionBackAndTellsEachChange) {
  Box->SetVertPosition(150);
  Content->SetHeight(200);
  EXPECT_EQ(Box->VertPosition(), 100);
  EXPECT_EQ(Content->Top(), -100);
  Box->SetHeight(300);
  EXPECT_EQ(Box->VertPosition(), 0);
  EXPECT_EQ(Content->Top(), 0);
  Content->Hide();
  // One report per change: setting 150; shrinking the content to 200 pulls the position back to
  // 100; growing the box to 300 pulls it to 0; hiding the content empties the range. Positions
  // forced by clamping are reported as well.
  const std::vector<TScrollRange> expected = {{0, 250, 100, 150}, {0, 200, 100, 100}, {0, 200, 300, 0}, {0, 0, 300, 0}};
  EXPECT_EQ(Reports, expected);
}

TEST_F(ScrollBoxTest, AVerticalPanScrollsWithTheFinger) {
  struct TStep {
    int Y;
    TGestureFlags Flags;
    int Position;
  };
  // The view moves against the finger. From the start at 80, the finger at 50 scrolls to 30 and at
  // 20 to 60. Going back to 90 would give -10, which clamps to 0. Inertia steps apply like
  // ordinary ones.
  const std::vector<TStep> steps = {{80, gfBegin, 0}, {50, 0, 30}, {20, gfInertia, 60}, {90, 0, 0}, {90, gfEnd, 0}};
  for (const TStep& step : steps) {
    bool handled = false;
    Box->DoGesture({igiPan, {10, step.Y}, step.Flags}, handled);
    EXPECT_TRUE(handled);
    EXPECT_EQ(Box->VertPosition(), step.Position) << step.Y;
  }
  bool handled = false;
  Box->DoGesture({igiFirst + 3 /* zoom */, {10, 10}, gfBegin}, handled);
  EXPECT_FALSE(handled);
}

TEST_F(ScrollBoxTest, ScalingKeepsTheSameContentAtTheTop) {
  Box->SetVertPosition(40);
  // Scaling by 2/1 doubles the content to 500 and the position from 40 to 80, so the same content
  // stays at the top.
  Box->ScaleBy(2, 1);
  EXPECT_EQ(Box->VertPosition(), 80);
  EXPECT_EQ(Content->Top(), -80);
  EXPECT_EQ(Box->VertRange(), 500);
}

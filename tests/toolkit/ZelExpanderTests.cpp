// The expander: collapse and expand heights at 96 and 144 DPI, the body controls' own enabled states,
// the parent panel refitted, the header as a button, and the chevron clicked on a real window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/common/InjectedInput.h"
#include "tests/common/PumpMessages.h"
#include "tests/toolkit/ControlPaintFixture.h"
#include "toolkit/ZelButton.h"
#include "toolkit/ZelExpander.h"
#include "toolkit/ZelPanel.h"

namespace {

class ZelExpanderTest : public ControlInputTest {
protected:
  void SetUp() override {
    ControlInputTest::SetUp();
    Form->SetBounds(200, 100, 500, 600);
    Panel = Add<TZelPanel>({0, 0, 480, 500});
    Card = Put<TZelExpander>(Panel, {10, 10, 410, 160});
    Card->OnCollapsed = [this](TComponent* sender) { Events.push_back(sender == Card ? L"collapsed" : L"?"); };
    Card->OnExpanded = [this](TComponent* sender) { Events.push_back(sender == Card ? L"expanded" : L"?"); };
    Card->OnClicked = [this](TComponent* sender) { Events.push_back(sender == Card ? L"clicked" : L"?"); };
  }
  template <class T>
  T* Put(TWinControl* parent, RECT bounds) {
    T* control = new T(Form);
    control->SetBoundsRect(bounds);
    control->SetParent(parent);
    return control;
  }
  std::wstring Glyph() const { return Card->Button()->ImageSource().substr(Card->Button()->ImageSource().size() - 1); }

  TZelPanel* Panel = nullptr;
  TZelExpander* Card = nullptr;
  std::vector<std::wstring> Events;
};

}  // namespace

TEST_F(ZelExpanderTest, CollapsingKeepsTheHeaderAndExpandingGivesTheHeightBack) {
  struct TCase {
    int Dpi, Height;
    int ExpandDpi;  // the monitor's DPI when the card opens again
    int Collapsed, Expanded;
  };
  const std::vector<TCase> cases = {
      {96, 150, 96, 70, 150},    {144, 300, 144, 105, 300},
      {144, 301, 144, 105, 301},  // no pixel lost to a 96-DPI rounding
      {144, 300, 96, 105, 200},  {120, 233, 120, 88, 233},
  };
  for (const TCase& c : cases) {
    Card->Expand();
    Card->SetDpi(c.Dpi);
    Card->SetHeight(c.Height);
    for (int cycle = 0; cycle < 3; ++cycle) {
      Card->SetDpi(c.Dpi);
      Card->Collapse();
      EXPECT_EQ(Card->Height(), c.Collapsed) << c.Dpi << " " << c.Height;
      EXPECT_FALSE(Card->IsExpanded());
      Card->SetDpi(c.ExpandDpi);
      Card->Expand();
      EXPECT_EQ(Card->Height(), c.Expanded) << c.Dpi << " " << c.Height << " cycle " << cycle;
      if (c.ExpandDpi != c.Dpi)
        break;
    }
  }
}

TEST_F(ZelExpanderTest, TheBodyIsDisabledWhileCollapsedAndEachControlGetsItsOwnStateBack) {
  auto* header = Put<TZelButton>(Card, {10, 10, 100, 48});  // in the header: not part of the body
  auto* enabled = Put<TZelButton>(Card, {10, 80, 100, 118});
  auto* disabled = Put<TZelButton>(Card, {110, 80, 200, 118});
  auto* unnamedWindowless = Put<TZelSeparator>(Card, {210, 90, 300, 93});
  auto* returning = Put<TZelButton>(Card, {310, 80, 400, 118});
  disabled->SetEnabled(false);
  Card->Collapse();
  for (TControl* control : std::vector<TControl*>{enabled, disabled, unnamedWindowless})
    EXPECT_FALSE(control->Enabled());
  EXPECT_TRUE(header->Enabled());
  EXPECT_TRUE(Card->Button()->Enabled());
  // Added while collapsed: its own state stands.
  auto* addedEnabled = Put<TZelButton>(Card, {10, 120, 100, 148});
  auto* addedDisabled = Put<TZelButton>(Card, {110, 120, 200, 148});
  addedDisabled->SetEnabled(false);
  // A control that left the card and came back takes no state from before (its saved one was enabled).
  returning->SetParent(Panel);
  returning->SetParent(Card);
  Card->Expand();
  EXPECT_FALSE(returning->Enabled());
  EXPECT_TRUE(enabled->Enabled());
  EXPECT_FALSE(disabled->Enabled());
  EXPECT_TRUE(unnamedWindowless->Enabled());
  EXPECT_TRUE(addedEnabled->Enabled());
  EXPECT_FALSE(addedDisabled->Enabled());

  // The states are dropped once given back: a later expand without a collapse changes nothing.
  disabled->SetEnabled(true);
  Card->SetIsExpandable(false);
  Card->SetIsExpandable(true);
  EXPECT_TRUE(disabled->Enabled());
}

TEST_F(ZelExpanderTest, TheParentPanelFitsTheCardAfterEachChange) {
  Card->SetDpi(144);
  Panel->SetDpi(144);
  Card->SetHeight(300);
  Card->Collapse();
  EXPECT_EQ(Panel->Height(), 10 + 105 + 23);
  Card->Expand();
  EXPECT_EQ(Panel->Height(), 10 + 300 + 23);
}

TEST_F(ZelExpanderTest, ExpandAndCollapseFireOnlyWhenTheyChangeSomething) {
  Card->Expand();
  EXPECT_TRUE(Events.empty());
  Card->Collapse();
  Card->Collapse();
  EXPECT_EQ(Glyph(), L"\xE0E5");
  Card->Expand();
  EXPECT_EQ(Glyph(), L"\xE0E4");
  EXPECT_EQ(Events, (std::vector<std::wstring>{L"collapsed", L"expanded"}));
}

TEST_F(ZelExpanderTest, ANotExpandableCardShowsItsHeaderAndComesBackWhole) {
  auto* body = Put<TZelButton>(Card, {10, 80, 100, 118});
  Card->Collapse();
  Card->SetIsExpandable(false);
  EXPECT_EQ(Glyph(), L"\xE0E3");
  EXPECT_EQ(Card->Height(), 70);
  Events.clear();
  Card->Button()->Click();  // only the click is told
  EXPECT_EQ(Events, std::vector<std::wstring>{L"clicked"});
  EXPECT_EQ(Card->Height(), 70);

  Card->SetIsExpandable(true);  // after a collapse: the body and the panel come back with the card
  EXPECT_TRUE(Card->IsExpanded());
  EXPECT_EQ(Card->Height(), 150);
  EXPECT_TRUE(body->Enabled());
  EXPECT_EQ(Panel->Height(), 10 + 150 + 15);

  Card->SetIsExpandable(false);  // from expanded: the panel follows too
  EXPECT_EQ(Panel->Height(), 10 + 70 + 15);
}

TEST_F(ZelExpanderTest, OnlyALeftClickBegunAndEndedInTheHeaderTogglesTheCard) {
  ShowForm();
  struct TCase {
    UINT Down, Up;
    int DownY, UpY;
    bool Toggles;
  };
  const std::vector<TCase> cases = {
      {WM_LBUTTONDOWN, WM_LBUTTONUP, 30, 69, true},     // a left click in the header
      {WM_RBUTTONDOWN, WM_RBUTTONUP, 30, 30, false},    // the right button
      {WM_MBUTTONDOWN, WM_MBUTTONUP, 69, 69, false},    // the middle button
      {WM_LBUTTONDOWN, WM_LBUTTONUP, 100, 100, false},  // in the body
      {WM_LBUTTONDOWN, WM_LBUTTONUP, 100, 30, false},   // pressed in the body
      {WM_LBUTTONDOWN, WM_LBUTTONUP, 30, 100, false},   // released in the body
  };
  for (const TCase& c : cases) {
    Card->Expand();
    Events.clear();
    SendMessageW(Card->Handle(), c.Down, 0, MAKELPARAM(50, c.DownY));
    SendMessageW(Card->Handle(), c.Up, 0, MAKELPARAM(50, c.UpY));
    const std::string label = "case " + std::to_string(&c - cases.data());
    EXPECT_EQ(!Card->IsExpanded(), c.Toggles) << label;
    EXPECT_EQ(Events.size(), c.Toggles ? 2u : 0u) << label;
  }
}

TEST_F(ZelExpanderTest, TheChevronCollapsesAndExpandsTheCard) {
  ShowForm();
  const POINT chevron = Card->Button()->ClientToScreen({19, 19});
  EXPECT_EQ(Card->Button()->Left(), 400 - 38 - 6);
  ClickAt(chevron);
  ASSERT_TRUE(PumpMessagesUntil([&] { return !Card->IsExpanded(); }, 1000));
  EXPECT_EQ(Card->Height(), 70);
  MoveMouseTo({20, 20});
  PumpMessagesUntilIdle();
  ClickAt(chevron);
  ASSERT_TRUE(PumpMessagesUntil([&] { return Card->IsExpanded(); }, 1000));
  EXPECT_EQ(Card->Height(), 150);
  EXPECT_EQ(Events, (std::vector<std::wstring>{L"collapsed", L"clicked", L"expanded", L"clicked"}));
}

// The text box and the number box: the integer formatter, the press-and-hold repeat in stepped time,
// the value rule (clamped on every change, the text rewritten only on commit) typed for real with
// SendInput, the step keys, the wheel, the buttons and the capture loss that ends a repeat.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/forms/Form.h"
#include "tests/common/InjectedInput.h"
#include "tests/common/PumpMessages.h"
#include "tests/toolkit/ControlPaintFixture.h"
#include "toolkit/NumberFormatter.h"
#include "toolkit/PressRepeat.h"
#include "toolkit/ZelBorder.h"
#include "toolkit/ZelNumberBox.h"
#include "toolkit/ZelPanel.h"
#include "toolkit/ZelScrollBox.h"
#include "toolkit/ZelTextBox.h"

namespace {

TEST(IntegerFormatterTest, WritesTheValueRoundedHalvesToEven) {
  const TIntegerFormatter formatter;
  const std::vector<std::pair<double, std::wstring>> cases = {
      {0, L"0"}, {12.4, L"12"}, {12.5, L"12"}, {13.5, L"14"}, {-0.4, L"0"}, {-7, L"-7"}, {10000, L"10000"}};
  for (const auto& [value, text] : cases) EXPECT_EQ(formatter.FormatDouble(value), text) << value;
}

TEST(IntegerFormatterTest, TakesDigitsBackspaceAndOneLeadingMinus) {
  const TIntegerFormatter formatter;
  struct Case {
    wchar_t C;
    const wchar_t* Text;
    int SelStart;
    int SelLen;
    bool Allowed;
  };
  const Case cases[] = {
      {L'7', L"12", 2, 0, true},    {L'\b', L"12", 2, 0, true}, {L'-', L"12", 0, 0, true},   {L'-', L"12", 1, 0, false},
      {L'-', L"-12", 0, 0, false},  {L'5', L"-5", 0, 0, false}, {L'5', L"-5", 1, 0, true},   {L'5', L"-5", 0, 2, true},
      {L'a', L"", 0, 0, false},     {L'+', L"", 0, 0, false},   {L'.', L"1", 1, 0, false},   {L'\r', L"1", 1, 0, false},
      {L'\x16', L"1", 1, 0, false}, {L'-', L"-12", 0, 3, true}, {L'-', L"-12", 1, 2, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(formatter.IsCharAllowed(c.C, c.Text, c.SelStart, c.SelLen), c.Allowed)
        << int(c.C) << " into \"" << std::string(c.Text, c.Text + wcslen(c.Text)) << "\" at " << c.SelStart;
}

TEST(PressRepeatTest, StepsAtThePressThenAfter400ThenEvery50) {
  TPressRepeat repeat;
  ASSERT_TRUE(repeat.Press(1000));
  EXPECT_FALSE(repeat.Press(1010));  // a second press while held starts nothing
  std::vector<uint32_t> steps;
  for (uint32_t t = 1000; t <= 1560; t += 10)
    if (repeat.Tick(t))
      steps.push_back(t - 1000);
  EXPECT_EQ(steps, (std::vector<uint32_t>{400, 450, 500, 550}));
  EXPECT_EQ(repeat.Wait(1560), 40u);
  repeat.Stop();
  EXPECT_FALSE(repeat.Tick(5000));
  EXPECT_EQ(repeat.Wait(5000), 0u);
}

class NumberBoxTest : public ControlPaintTest {
protected:
  void SetUp() override {
    ControlPaintTest::SetUp();
    Form->SetBorderStyle(bsSizeable);
    Form->SetBounds(200, 200, 400, 200);
    Box = Add<TZelNumberBox>({20, 20, 170, 58});
    Other = Add<TZelTextBox>({20, 80, 170, 118});
    Box->OnChange = [this](TComponent* sender) {
      Senders.push_back(sender);
      Values.push_back(Box->Value());
    };
  }
  void TearDown() override {
    MouseButton(MOUSEEVENTF_LEFTUP);
    MoveMouseTo({20, 20});
    PumpMessagesUntilIdle();
    ControlPaintTest::TearDown();
  }
  // Focuses the box's editor with all its text selected, types the keys and pumps.
  void TypeOver(const std::wstring& keys) {
    Box->Editor()->SetFocus();
    Box->Editor()->SelectAll();
    if (keys.empty())
      TapKeys({VK_DELETE});
    for (wchar_t c : keys) TapKeys({c == L'-' ? WORD{VK_OEM_MINUS} : WORD(c)});
    PumpMessagesUntilIdle();
  }
  void Leave() {
    TapKeys({VK_TAB});
    PumpMessagesUntilIdle();
  }
  POINT ScreenCenter(TControl* control) {
    return control->ClientToScreen({control->Width() / 2, control->Height() / 2});
  }
  std::wstring Text() const { return Box->Text(); }

  TZelNumberBox* Box = nullptr;
  TZelTextBox* Other = nullptr;
  std::vector<TComponent*> Senders;
  std::vector<double> Values;
};

TEST_F(NumberBoxTest, ANewBoxIsEmptyWithValueZeroUntilTextOrValueIsSet) {
  EXPECT_EQ(Box->Value(), 0);
  EXPECT_EQ(Text(), L"");
  Box->SetText(L"0");
  EXPECT_EQ(Text(), L"0");
  EXPECT_EQ(Senders, std::vector<TComponent*>{Box});  // the box, not its editor, is the Sender
}

TEST_F(NumberBoxTest, ValueSetFromCodeIsClampedAndWrittenWithTheFormatter) {
  ShowForm();
  Box->SetValueInt(20000);
  EXPECT_EQ(Box->Value(), 10000);
  EXPECT_EQ(Text(), L"10000");
  Box->SetValue(-3);
  EXPECT_EQ(Text(), L"0");
  Box->SetValue(5);
  Box->SetValue(12.4);
  EXPECT_EQ(Box->Value(), 12);
  EXPECT_EQ(Text(), L"12");
  Values.clear();
  Box->SetValue(12.4);  // the text stays "12": nothing fires, the value is kept as given
  EXPECT_EQ(Box->Value(), 12.4);
  EXPECT_TRUE(Values.empty());
  EXPECT_EQ(Box->ValueInt(), 12);
  for (double value : Values) EXPECT_LE(value, 10000);
}

TEST_F(NumberBoxTest, SetValueIntClampsEvenWhenTheTextStaysTheSame) {
  ShowForm();
  Box->SetMaximum(100);
  Box->SetText(L"500");  // typed-like text beyond the range: Value is clamped, the text is not
  EXPECT_EQ(Box->Value(), 100);
  Box->SetMaximum(1000);
  Box->SetValueInt(500);
  EXPECT_EQ(Box->Value(), 500);
  EXPECT_EQ(Text(), L"500");
}

TEST_F(NumberBoxTest, RaisingMinimumChangesNothingUntilTheNextChange) {
  ShowForm();
  Box->SetValue(5);
  Box->SetMinimum(50);
  EXPECT_EQ(Box->Value(), 5);
  EXPECT_EQ(Text(), L"5");
}

// Every value is reachable by typing: the text keeps what is typed while Value follows it clamped, and
// leaving the box writes the clamped value back.
TEST_F(NumberBoxTest, TypedNumbersKeepTheirTextUntilTheBoxIsLeft) {
  struct Case {
    double Minimum;
    double Maximum;
    std::wstring Typed;
    double ValueWhileTyping;
    std::wstring TextAfterLeaving;
  };
  const Case cases[] = {
      {0, 100, L"42", 42, L"42"},
      {0, 100, L"250", 100, L"100"},
      {0, 100, L"", 0, L"0"},
      {0, 100, L"-5", 0, L"0"},
      {500, 5000, L"1500", 1500, L"1500"},
      {500, 5000, L"2", 500, L"500"},
      {500, 5000, L"9999", 5000, L"5000"},
      {-50, 50, L"-20", -20, L"-20"},
      {-50, 50, L"-", 0, L"0"},
  };
  ShowForm();
  for (const Case& c : cases) {
    const std::string label(c.Typed.begin(), c.Typed.end());
    Box->SetMinimum(c.Minimum);
    Box->SetMaximum(c.Maximum);
    Values.clear();
    TypeOver(c.Typed);
    EXPECT_EQ(Text(), c.Typed.empty() ? L"" : c.Typed) << label;
    EXPECT_EQ(Box->Value(), c.ValueWhileTyping) << label;
    for (double value : Values) {
      EXPECT_GE(value, c.Minimum) << label;
      EXPECT_LE(value, c.Maximum) << label;
    }
    Leave();
    EXPECT_EQ(Text(), c.TextAfterLeaving) << label;
  }
}

TEST_F(NumberBoxTest, EnterAndTheStepKeysCommitTheTypedValue) {
  ShowForm();
  Box->SetMinimum(500);
  Box->SetMaximum(5000);
  TypeOver(L"2");
  TapKeys({VK_RETURN});
  PumpMessagesUntilIdle();
  EXPECT_EQ(Text(), L"500");
  struct Case {
    WORD Key;
    std::wstring Text;
  };
  for (const Case& c : {Case{VK_UP, L"501"}, Case{VK_PRIOR, L"511"}, Case{VK_NEXT, L"501"}, Case{VK_DOWN, L"500"},
                        Case{VK_DOWN, L"500"}}) {
    TapKeys({c.Key});
    PumpMessagesUntilIdle();
    EXPECT_EQ(Text(), c.Text) << c.Key;
  }
}

// The wheel steps only the box being edited, and the notch goes on to the page: scrolling the page with
// the pointer passing over a box that is not being edited leaves its value alone.
TEST_F(NumberBoxTest, TheWheelStepsOnlyTheEditedBoxAndAlwaysScrollsThePage) {
  auto* scroller = Add<TZelScrollBox>({0, 0, 380, 160});
  auto* page = new TZelPanel(Form);
  auto* tall = new TZelBorder(Form);
  tall->SetBounds(10, 70, 200, 500);
  tall->SetParent(page);
  Box->SetParent(page);
  scroller->AddPanel(page);
  const auto scrolled = [&] { return scroller->ScrollBox()->VertPosition(); };
  ShowForm();
  Box->SetValue(10);
  Senders.clear();
  struct TCase {
    bool Edited;
    bool CtrlTapped;  // Ctrl pressed and let go before the notch: not held, a small step
    int Delta;
    const wchar_t* Text;
    int Scrolled;
  };
  const TCase cases[] = {
      {false, false, -WHEEL_DELTA, L"10", 24},
      {true, false, WHEEL_DELTA, L"11", 0},
      {true, true, -WHEEL_DELTA, L"10", 24},
  };
  for (const TCase& c : cases) {
    const std::string label = "case " + std::to_string(&c - cases);
    (c.Edited ? static_cast<TWinControl*>(Box->Editor()) : Other)->SetFocus();
    if (c.CtrlTapped)
      TapKeys({VK_CONTROL});
    MoveMouseTo(ScreenCenter(Box->Editor()));
    PumpMessagesUntilIdle();
    ASSERT_EQ(Box->Editor()->Focused(), c.Edited) << label;
    TurnWheel(c.Delta);
    PumpMessagesUntilIdle();
    EXPECT_EQ(Text(), c.Text) << label;
    EXPECT_EQ(scrolled(), c.Scrolled) << label;
  }
  EXPECT_EQ(Senders.size(), 2u) << "the unedited box fired nothing";
}

TEST_F(NumberBoxTest, AHeldButtonStepsAtOnceAndStopsWhenTheCaptureIsLost) {
  ShowForm();
  Box->SetValue(3);
  MoveMouseTo(ScreenCenter(Box->IncButton()));
  PumpMessagesUntilIdle();
  MouseButton(MOUSEEVENTF_LEFTDOWN);
  ASSERT_TRUE(PumpMessagesUntil([&] { return Box->Repeating(); }, 1000));
  EXPECT_EQ(Text(), L"4");
  // Another window takes the mouse (a menu, a drag elsewhere): the release never reaches the button.
  SetCapture(Form->Handle());
  PumpMessagesUntilIdle();
  EXPECT_FALSE(Box->Repeating());
  ReleaseCapture();
  MouseButton(MOUSEEVENTF_LEFTUP);
  PumpMessagesUntilIdle();
  EXPECT_EQ(Text(), L"4");
}

TEST_F(NumberBoxTest, TheRepeatStepsInTimeUntilReleasedAndStopsAtMaximum) {
  Box->SetMaximum(5);
  Box->SetValue(2);
  Box->StartRepeat(+1, 0);
  EXPECT_EQ(Box->Value(), 3);
  for (uint32_t t : {100u, 399u}) Box->RepeatTick(t);
  EXPECT_EQ(Box->Value(), 3);
  for (uint32_t t : {400u, 450u, 500u, 550u}) Box->RepeatTick(t);
  EXPECT_EQ(Box->Value(), 5);
  EXPECT_TRUE(Box->Repeating());  // held at the maximum: it runs on until the release
  Box->SetEnabled(false);
  EXPECT_FALSE(Box->Repeating());
  Box->SetEnabled(true);
  Box->StartRepeat(-1, 1000);
  Box->Hide();
  EXPECT_FALSE(Box->Repeating());
}

// Counts the box's enter hook and remembers the hover flag of its last paint.
class THoverProbe : public TZelTextBox {
public:
  using TZelTextBox::TZelTextBox;
  int Enters = 0;
  bool PaintedHovered = false;

protected:
  void DoMouseEnter() override { ++Enters; }
  void Paint() override {
    PaintedHovered = FHovered;
    TZelTextBox::Paint();
  }
};

TEST_F(NumberBoxTest, TheHoveredFieldEndsWhenThePointerLeavesStraightFromItsText) {
  auto* probe = Add<THoverProbe>({200, 20, 350, 58});
  ShowForm();
  MoveMouseTo(ScreenCenter(probe->Editor()));
  ASSERT_TRUE(PumpMessagesUntil([&] { return probe->PaintedHovered; }, 1000));
  EXPECT_EQ(probe->Enters, 1) << "entering the text enters the box";
  // Far off in one jump: the pointer never crosses the box's own margin.
  MoveMouseTo({20, 20});
  // The leave comes with Wine's hover timer, some 400 ms later.
  EXPECT_TRUE(PumpMessagesUntil([&] { return !probe->PaintedHovered; }, 2000));
}

TEST_F(NumberBoxTest, AClickOnTheFrameFocusesTheEditorWithTheCaretAtTheEnd) {
  ShowForm();
  Other->SetText(L"hello");
  ClickAt(Other->ClientToScreen({5, Other->Height() / 2}));
  PumpMessagesUntilIdle();
  EXPECT_TRUE(Other->Editor()->Focused());
  EXPECT_EQ(Other->Editor()->SelStart(), 5);
  EXPECT_EQ(Other->Editor()->SelLength(), 0);
}

TEST_F(NumberBoxTest, ATextBoxReportsItsEditorAsSenderAndOnlyRealChanges) {
  std::vector<TComponent*> senders;
  Other->OnChange = [&](TComponent* sender) { senders.push_back(sender); };
  ShowForm();
  Other->SetText(L"a");
  Other->SetText(L"a");
  EXPECT_EQ(senders, std::vector<TComponent*>{Other->Editor()});
}

TEST_F(NumberBoxTest, TheEditorFollowsTheBoxEnabledState) {
  ShowForm();
  Box->SetEnabled(false);
  EXPECT_FALSE(Box->Editor()->Enabled());
  EXPECT_FALSE(IsWindowEnabled(Box->Editor()->Handle()));
  Box->SetEnabled(true);
  EXPECT_TRUE(IsWindowEnabled(Box->Editor()->Handle()));
}

TEST_F(NumberBoxTest, TheFieldShowsTheAccentBarOnlyWhileFocused) {
  ShowForm();
  Form->SetActiveControl(nullptr);
  SetFocus(Form->Handle());
  PumpMessagesUntilIdle();
  const int bottom = Other->Top() + Other->Height() - 5;  // the accent bar's upper line
  const int x = Other->Left() + Other->Width() / 2;
  Paint();
  const uint32_t unfocused = Rgb(x, bottom);
  Other->Editor()->SetFocus();
  PumpMessagesUntilIdle();
  Paint();
  const uint32_t accent = Painter->FActiveColor & 0xFFFFFF;
  EXPECT_EQ(Rgb(x, bottom), accent);
  EXPECT_NE(unfocused, accent);
  EXPECT_EQ(Rgb(x, Other->Top() + 6), 0xFFFFFFu);  // the focused fill
}

}  // namespace

// The combo box: its text, its drop-down's size and place on test monitors, and picking, cancelling and
// closing with injected input.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/common/InjectedInput.h"
#include "tests/common/TestMonitors.h"
#include "tests/toolkit/ControlPaintFixture.h"
#include "toolkit/ZelComboBox.h"
#include "toolkit/ZelComboBoxPopupForm.h"
#include "toolkit/ZelListView.h"

namespace {

class ZelComboBoxTest : public ControlPaintTest {
protected:
  void SetUp() override {
    ControlPaintTest::SetUp();
    // The form's screen place matters: the drop-down tests read screen coordinates, and the last
    // of them moves the form onto a second test monitor.
    Form->SetBounds(300, 300, 400, 200);
    // The field is 150 by 38 pixels at client (20, 40). The 38-pixel height is what the centred
    // case below works from.
    Combo = Add<TZelComboBox>({20, 40, 170, 78});
    // The first two lines carry a "=value" part, and the third has none, so the tests can tell the
    // full line from the shown name.
    Combo->SetItems({L"Light=1", L"Dark=2", L"System"});
    // Every OnChange is counted. Tests that only set values from code expect the count to stay at
    // 0.
    Combo->OnChange = [this](TComponent*) { ++Changes; };
  }
  // The form is freed before messages are pumped, so its destroy messages and any open drop-down
  // are handled within this test. The pointer is then parked at a corner so that no hover carries
  // into the next test.
  void TearDown() override {
    // Form is already null when a test has freed it itself.
    if (Form)
      Form->Free();
    Form = nullptr;
    PumpMessagesUntilIdle();
    MoveMouseTo({5, 5});
    PainterTest::TearDown();
  }
  // Returns the field's centre in screen coordinates, for example client (75, 19) for the 150 by
  // 38 field.
  POINT FieldCentre() const { return Combo->ClientToScreen({Combo->Width() / 2, Combo->Height() / 2}); }
  // Sends a real click and waits up to 2000 ms for the drop-down to exist and be visible. It
  // returns false on timeout, so callers can ASSERT on it.
  bool OpenByClick() {
    ClickAt(FieldCentre());
    return PumpMessagesUntil([&] { return Combo->DropDown() && Combo->DropDown()->Visible(); }, 2000);
  }
  // Waits up to 2000 ms for the combo to report its drop-down closed.
  bool Closed() {
    return PumpMessagesUntil([&] { return !Combo->IsDropDownOpen(); }, 2000);
  }

  TZelComboBox* Combo = nullptr;
  int Changes = 0;
};

}  // namespace

TEST_F(ZelComboBoxTest, TheTextIsTheChosenLineOrEmpty) {
  // Only the first entry spells out std::tuple; the rest deduce the same type, int with two
  // wide-string pointers. Indexes -1, 3 and 99 fall outside the three lines and give empty text.
  // GetText is the whole line, and DisplayText drops the "=value" part.
  for (const auto& [index, text, shown] : {std::tuple{-1, L"", L""},
                                           {0, L"Light=1", L"Light"},
                                           {2, L"System", L"System"},
                                           {3, L"", L""},
                                           {99, L"", L""}}) {
    Combo->SetItemIndex(index);
    EXPECT_EQ(Combo->GetText(), text) << index;
    EXPECT_EQ(Combo->DisplayText(), shown) << index;
  }
  // Setting the index from code never fires OnChange.
  EXPECT_EQ(Changes, 0);
}

TEST_F(ZelComboBoxTest, TheDropDownLiesWithTheChosenRowOverTheFieldInsideTheWorkArea) {
  struct TCase {
    const char* Name;
    int ItemIndex;
    std::vector<std::wstring> Lines;
    int Dpi;
    int Height;
    int TopAboveField;
  };
  // Heights follow 8 + 40 per row at 96 DPI: three lines give 128, and nine lines are capped at
  // eight rows, giving 328. With nothing chosen, the window is centred on the 38-pixel field, (128
  // - 38) / 2 = 45. With the second line chosen, its top sits one row (40) above the field. At 192
  // DPI both numbers double, to 256 and 80.
  const std::vector<TCase> cases = {
      {"none chosen: centred", -1, {L"a", L"b", L"c"}, 96, 128, 45},
      {"second line chosen", 1, {L"a", L"b", L"c"}, 96, 128, 40},
      {"a chosen line outside the lines opens at the first row", 7, {L"a", L"b", L"c"}, 96, 128, 0},
      {"nine lines scroll in eight rows", 0, std::vector<std::wstring>(9, L"x"), 96, 328, 0},
      {"no lines", -1, {}, 96, 8, -35},
      {"twice the DPI", 1, {L"a", L"b", L"c"}, 192, 256, 80},
  };
  // One 1920x1080 monitor whose work area stops at 1040 at 96 DPI. With the form at y 300, every
  // case here fits without being pushed.
  TTestMonitors monitors({{{0, 0, 1920, 1080}, {0, 0, 1920, 1040}, 96}});
  for (const TCase& c : cases) {
    Combo->SetDpi(c.Dpi);
    Combo->SetItems(c.Lines);
    Combo->SetItemIndex(c.ItemIndex);
    // A press and release are sent straight to the control, as a click would be, so the form need
    // not be shown or focused.
    Combo->Perform(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
    Combo->Perform(WM_LBUTTONUP, 0, MAKELPARAM(10, 10));
    TComboBoxPopupForm* dropDown = Combo->DropDown();
    ASSERT_NE(dropDown, nullptr) << c.Name;
    EXPECT_EQ(dropDown->Height(), c.Height) << c.Name;
    EXPECT_EQ(dropDown->ClientWidth(), Combo->Width()) << c.Name;
    const POINT field = Combo->ClientToScreen({0, 0});
    EXPECT_EQ(field.y - dropDown->Top(), c.TopAboveField) << c.Name;
    EXPECT_EQ(dropDown->Left(), field.x) << c.Name;
    // Each case closes its drop-down and waits, so the next case opens a fresh one.
    dropDown->Perform(WM_CLOSEPOPUP);
    EXPECT_TRUE(Closed()) << c.Name;
  }
  // Near the bottom of a lower monitor's work area the window moves up to end at its bottom.
  TTestMonitors lower(
      {{{0, 0, 1920, 1080}, {0, 0, 1920, 1040}, 96}, {{0, 1080, 1920, 2160}, {0, 1080, 1920, 2120}, 96}});
  // On the lower monitor (y 1080 to 2160, work area to 2120), a form at 2050 puts the field so low
  // that lining the ninth chosen row up with it would pass the work area's bottom. The window must
  // end exactly at 2120.
  Form->SetTop(2050);
  Combo->SetDpi(96);
  Combo->SetItems(std::vector<std::wstring>(9, L"x"));
  Combo->SetItemIndex(8);
  Combo->Perform(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
  Combo->Perform(WM_LBUTTONUP, 0, MAKELPARAM(10, 10));
  ASSERT_NE(Combo->DropDown(), nullptr);
  EXPECT_EQ(Combo->DropDown()->Top() + Combo->DropDown()->Height(), 2120);
  Combo->DropDown()->Perform(WM_CLOSEPOPUP);
  EXPECT_TRUE(Closed());
}

TEST_F(ZelComboBoxTest, AnOpenDropDownRebuildsItsListAndHeightFromNewLinesAndEmptiesOnClear) {
  TTestMonitors monitors({{{0, 0, 1920, 1080}, {0, 0, 1920, 1040}, 96}});
  Combo->SetItemIndex(1);
  Combo->Perform(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
  Combo->Perform(WM_LBUTTONUP, 0, MAKELPARAM(10, 10));
  TComboBoxPopupForm* dropDown = Combo->DropDown();
  ASSERT_NE(dropDown, nullptr);
  // The place and width are read once, so each rebuild can be shown to move nothing sideways.
  const POINT place{dropDown->Left(), dropDown->Top()};
  const int width = dropDown->ClientWidth();
  // The same list view pointer is read after every rebuild, so UpdateItems is expected to refill
  // this list rather than replace it.
  TZelListView* list = dropDown->ListView();
  struct TCase {
    int Lines, Chosen, Dpi;
    int Height;  // 8 + 40 per row, at most DropDownCount rows, scaled
  };
  // At 144 DPI, 8 becomes 12 and a 40-pixel row becomes 60. Nine lines are capped at eight rows:
  // 12 + 480 = 492. Two lines at 96 DPI give 8 + 80 = 88, and no lines leave only the 8.
  for (const TCase& c : {TCase{9, 4, 144, 12 + 8 * 60}, TCase{2, -1, 96, 88}, TCase{0, -1, 96, 8}}) {
    // Items and the chosen index are set first, because UpdateItems is what carries them into the
    // list and the height.
    dropDown->Items.assign(c.Lines, L"line=value");
    dropDown->SetItemIndex(c.Chosen);
    dropDown->UpdateItems(c.Dpi);
    EXPECT_EQ(list->Count(), c.Lines) << c.Lines;
    EXPECT_EQ(list->Dpi(), c.Dpi) << c.Lines;
    EXPECT_EQ(list->ItemIndex(), c.Chosen) << c.Lines;
    if (c.Lines > 0) {
      EXPECT_EQ(list->GetItem(0)->Caption(), L"line") << "a line shows its name";
    }
    EXPECT_EQ(dropDown->Height(), c.Height) << c.Lines;
    EXPECT_EQ(list->Height(), c.Height) << c.Lines;
    EXPECT_EQ(list->Width(), dropDown->ClientWidth()) << c.Lines;
    EXPECT_EQ(dropDown->ClientWidth(), width) << c.Lines << ": the width stays";
    EXPECT_EQ(dropDown->Left(), place.x) << c.Lines << ": the place stays";
    EXPECT_EQ(dropDown->Top(), place.y) << c.Lines;
  }
  // A filled list with a selection, so that Clear has both a count and an index to reset.
  dropDown->Items.assign(3, L"x");
  dropDown->UpdateItems(96);
  list->SetItemIndex(2);
  dropDown->Clear();
  EXPECT_EQ(list->Count(), 0);
  EXPECT_EQ(list->ItemIndex(), -1);
  EXPECT_TRUE(dropDown->Items.empty());
  dropDown->Perform(WM_CLOSEPOPUP);
  EXPECT_TRUE(Closed());
  // Rebuilding and clearing the drop-down directly never reports a change on the combo.
  EXPECT_EQ(Changes, 0);
}

TEST_F(ZelComboBoxTest, ClickingOpensAndAClickOnARowPicksItAndCloses) {
  // The form must be shown for the injected clicks that follow.
  ShowForm();
  ASSERT_TRUE(OpenByClick());
  TZelListView* list = Combo->DropDown()->ListView();
  // x 40, y one scaled row plus 20: the middle of the second row. At 96 DPI that is y 60, within
  // the second row's 40 to 80.
  ClickAt(list->ClientToScreen({40, MulDiv(40, Combo->Dpi(), 96) + 20}));
  EXPECT_TRUE(Closed());
  EXPECT_EQ(Combo->ItemIndex(), 1);
  EXPECT_EQ(Combo->GetText(), L"Dark=2");
  EXPECT_EQ(Changes, 1);
  // Picking the chosen line again still reports a change.
  ASSERT_TRUE(OpenByClick());
  list = Combo->DropDown()->ListView();
  // The selected row's own rectangle is used, so the click lands on the line already chosen.
  const RECT chosen = list->GetItemRect(list->SelectedItem());
  ClickAt(list->ClientToScreen({40, (chosen.top + chosen.bottom) / 2}));
  EXPECT_TRUE(Closed());
  EXPECT_EQ(Combo->ItemIndex(), 1);
  EXPECT_EQ(Changes, 2);
}

TEST_F(ZelComboBoxTest, EscClosesWithoutAPickAndAClickOnTheFieldCloses) {
  ShowForm();
  Combo->SetItemIndex(2);
  ASSERT_TRUE(OpenByClick());
  // Escape goes through injected input to whatever window has the keyboard.
  TapKeys({VK_ESCAPE});
  EXPECT_TRUE(Closed());
  EXPECT_EQ(Combo->ItemIndex(), 2);
  EXPECT_EQ(Changes, 0);
  EXPECT_TRUE(PumpMessagesUntil([&] { return GetActiveWindow() == Form->Handle(); }, 2000))
      << "the focus goes back to the form";
  // Without lines the drop-down covers only the top of the field: the rest is free to click.
  Combo->SetItems({});
  ASSERT_TRUE(OpenByClick());
  ClickAt(Combo->ClientToScreen({10, 25}));
  EXPECT_TRUE(Closed());
  // Pumping until idle gives any reopening time to happen before the check.
  PumpMessagesUntilIdle();
  EXPECT_FALSE(Combo->IsDropDownOpen()) << "the click that closed it opens no other";
  EXPECT_EQ(Changes, 0);
}

TEST_F(ZelComboBoxTest, KeysOnTheClosedFieldChangeNothingButSpaceOpens) {
  ShowForm();
  Combo->SetFocus();
  Combo->SetItemIndex(0);
  // Only key-up messages are sent: Down, Up and Enter must neither move the index nor open the
  // list.
  for (WORD key : {VK_DOWN, VK_UP, VK_RETURN}) Combo->Perform(WM_KEYUP, key, 0);
  EXPECT_EQ(Combo->ItemIndex(), 0);
  EXPECT_FALSE(Combo->IsDropDownOpen());
  Combo->Perform(WM_KEYUP, VK_SPACE, 0);
  ASSERT_TRUE(Combo->IsDropDownOpen());
  Combo->DropDown()->Perform(WM_CLOSEPOPUP);
  EXPECT_TRUE(Closed());
}

TEST_F(ZelComboBoxTest, TheDropDownKeepsThePaintersThemeWhenItMakesItsBackdrop) {
  for (bool dark : {true, false}) {
    SetDarkMode(dark);
    // The drop-down is created on this open. The check is that creating its backdrop leaves the
    // painter's dark mode as set and colours the window with that mode's popup background.
    Combo->Perform(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
    Combo->Perform(WM_LBUTTONUP, 0, MAKELPARAM(10, 10));
    ASSERT_NE(Combo->DropDown(), nullptr);
    EXPECT_EQ(Painter->DarkMode(), dark);
    EXPECT_EQ(Combo->DropDown()->Color(), dark ? Painter->FPopupBGDarkCol : Painter->FPopupBGLightCol);
    Combo->DropDown()->Perform(WM_CLOSEPOPUP);
    EXPECT_TRUE(Closed());
  }
}

TEST_F(ZelComboBoxTest, AFormFreedWithItsDropDownOpenTakesTheDropDownAlong) {
  ShowForm();
  ASSERT_TRUE(OpenByClick());
  // The handle is saved first because the combo and its drop-down object go with the form.
  const HWND dropDown = Combo->DropDown()->Handle();
  Form->Free();
  // Cleared so that TearDown does not free the form a second time.
  Form = nullptr;
  // The window must be destroyed and also gone from the control lookup, which would otherwise
  // still map the dead handle.
  EXPECT_TRUE(PumpMessagesUntil([&] { return !IsWindow(dropDown) && !TWinControl::FindControl(dropDown); }, 2000));
}

// The item views on a form: the item list and the pointers a view keeps to items, clicks, dragging an
// item with its floating picture, drop marks, the wheel, right clicks with the flyout, and pictures.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/forms/CanvasGraphics.h"
#include "platform/forms/MenuItem.h"
#include "platform/rtl/Errors.h"
#include "tests/common/ImageEncoder.h"
#include "tests/common/InjectedInput.h"
#include "tests/common/TempFolder.h"
#include "tests/toolkit/ControlPaintFixture.h"
#include "toolkit/ZelDragPreviewForm.h"
#include "toolkit/ZelGridView.h"
#include "toolkit/ZelItemBitmap.h"
#include "toolkit/ZelListView.h"
#include "toolkit/ZelMenuFlyout.h"
#include "toolkit/ZelMenuFlyoutForm.h"

namespace {

// The views with their pointer handlers in reach.
class TProbeList : public TZelListView {
public:
  using TZelBaseView::DragOver;
  using TZelBaseView::MouseDown;
  using TZelBaseView::MouseMove;
  using TZelBaseView::MouseUp;
  using TZelListView::TZelListView;
  // The pointer rests on the view (its scroll indicator shows).
  void SetHovered() { FHovered = true; }
};

// Grid counterpart of TProbeList: it lifts only the three mouse handlers into public reach, so
// grid tests can drive presses and moves directly; it has no DragOver and no hover switch.
class TProbeGrid : public TZelGridView {
public:
  using TZelBaseView::MouseDown;
  using TZelBaseView::MouseMove;
  using TZelBaseView::MouseUp;
  using TZelGridView::TZelGridView;
};

// An item that counts its clicks.
class TCountingItem : public TZelItemBase {
public:
  // The counter is optional and borrowed, not owned; the base gets zero and a null data object, so
  // this item carries no data of its own.
  explicit TCountingItem(std::wstring caption, int* clicks = nullptr)
      : TZelItemBase(std::move(caption), 0, nullptr), FClicks(clicks) {}
  // Both coordinates are ignored; several items may share one counter, so a test sees the clicks
  // of the whole list in one number.
  void Clicked(int, int) override {
    if (FClicks)
      ++*FClicks;
  }

private:
  // Points into the test's stack frame, so the counter must outlive the item.
  int* FClicks;
};

// A data object that tells when it is freed.
class TWatchedData : public TComponent {
public:
  // Keeps a reference to the test's flag, so the flag must outlive the object.
  explicit TWatchedData(bool& freed) : FFreed(freed) {}

protected:
  // The destructor is protected, so the object cannot be deleted directly; it goes through Free or
  // through an item that owns it, and either way the flag records that it went.
  ~TWatchedData() override { FFreed = true; }

private:
  bool& FFreed;
};

// Builds views on the paint fixture's form; each view is added there with Add, so several views in
// one test sit on the same form.
class ZelItemViewTest : public ControlPaintTest {
protected:
  // Queued messages left by drags and popups are handled before the base fixture tears the form
  // down.
  void TearDown() override {
    PumpMessagesUntilIdle();
    ControlPaintTest::TearDown();
  }
  // Adds a view of type T at the given bounds, 150 by 100 by default, and fills it with counting
  // items captioned Item 0, Item 1 and so on, none of them wired to a counter.
  template <class T>
  T* View(int items, RECT bounds = {0, 0, 150, 100}) {
    T* view = Add<T>(bounds);
    for (int i = 0; i < items; ++i) view->AddItem(std::make_unique<TCountingItem>(L"Item " + std::to_wstring(i)));
    return view;
  }
  // A press, the two moves Windows sends after it, and a move to (x, y), the left button held.
  template <class T>
  static void PressAndStray(T* view, POINT press, POINT to) {
    // The press and the two moves at the same point come first, so only the last move can count as
    // travel away from the pressed item.
    view->MouseDown(mbLeft, ssLeft, press.x, press.y);
    view->MouseMove(ssLeft, press.x, press.y);
    view->MouseMove(ssLeft, press.x, press.y);
    view->MouseMove(ssLeft, to.x, to.y);
  }
};

}  // namespace

// InsertItem puts a new item at the front when nothing is selected and right after the selected
// item otherwise: b goes to 0 ahead of a, then with a selected at index 1, c lands at 2.
TEST_F(ZelItemViewTest, TheItemListKeepsOrderOwnershipAndTheSelection) {
  auto* list = View<TProbeList>(0);
  int clicks = 0;
  list->OnClicked = [&](TComponent*) { ++clicks; };
  TZelItemBase* a = list->InsertItem(std::make_unique<TCountingItem>(L"a"));
  TZelItemBase* b = list->InsertItem(std::make_unique<TCountingItem>(L"b"));  // nothing selected: first
  EXPECT_EQ(list->IndexOf(b), 0);
  list->SetItemIndex(1);
  TZelItemBase* c = list->InsertItem(std::make_unique<TCountingItem>(L"c"));  // after the selected last
  EXPECT_EQ(list->IndexOf(c), 2);
  EXPECT_EQ(a->Parent(), list);
  EXPECT_EQ(clicks, 0);
  // Indices below zero or equal to Count reset the selection to -1 rather than clamping; each pass
  // first selects index 1, so it starts from a real selection.
  for (int index : {-1, 3}) {
    list->SetItemIndex(1);
    list->SetItemIndex(index);
    EXPECT_EQ(list->ItemIndex(), -1) << index;
  }
  EXPECT_EQ(clicks, 0) << "writing ItemIndex fires nothing";
  list->Select(nullptr);
  EXPECT_EQ(clicks, 1) << "Select fires, also for nothing";
  list->Select(a);
  // Extracting hands ownership back to the caller, clears the item's parent and drops the
  // selection; a second extract of the same item returns null.
  std::unique_ptr<TZelItemBase> extracted = list->ExtractItem(a);
  EXPECT_EQ(extracted.get(), a);
  EXPECT_EQ(a->Parent(), nullptr);
  EXPECT_EQ(list->SelectedItem(), nullptr);
  EXPECT_EQ(list->ExtractItem(a), nullptr) << "not in the list any more";
  // Clear empties the list and resets both the index and the scroll offset; the extracted item,
  // held by the unique_ptr, is left alone.
  list->Clear();
  EXPECT_EQ(list->Count(), 0);
  EXPECT_EQ(list->ItemIndex(), -1);
  EXPECT_EQ(list->Offset(), 0);
  EXPECT_EQ(extracted->Caption(), L"a") << "an extracted item outlives the list's items";
}

// Each case builds a fresh list with one counting item plus an item carrying the watched data,
// then removes that item by deletion, Clear or extraction.
TEST_F(ZelItemViewTest, AnItemFreesItsDataWithItselfOnlyWhenItOwnsIt) {
  enum TWay { Delete, Clear, Extract };
  struct TCase {
    const char* Name;
    bool Owns;
    TWay Way;
  };
  const TCase cases[] = {{"deleted, owning", true, Delete},
                         {"deleted, not owning", false, Delete},
                         {"cleared, owning", true, Clear},
                         {"extracted, owning", true, Extract}};
  for (const TCase& c : cases) {
    auto* list = View<TProbeList>(1);
    bool freed = false;
    auto* data = new TWatchedData(freed);
    TZelItemBase* item = list->AddItem(std::make_unique<TZelItemBase>(L"page", 0, data));
    item->SetOwnsData(c.Owns);
    if (c.Way == Delete) {
      list->DeleteItem(item);
    } else if (c.Way == Clear) {
      list->Clear();
    } else {
      // The unique_ptr dies at the end of this block, so by the check below an owning extracted
      // item has been destroyed and has freed its data, and freed equals Owns as in the other
      // cases.
      std::unique_ptr<TZelItemBase> extracted = list->ExtractItem(item);
      EXPECT_FALSE(freed) << c.Name << ": the extracted item still holds its data";
    }
    EXPECT_EQ(freed, c.Owns) << c.Name;
    // Data the item did not own is still alive, so the test frees it itself; freeing the list lets
    // the next case start on an empty form.
    if (!freed)
      data->Free();
    list->Free();
  }
}

// Rows are 40 pixels tall here, so y 10 hits row 0 and y 50 hits row 1.
TEST_F(ZelItemViewTest, AClickSelectsAndClicksTheItemOnlyWhileItIsStillInTheList) {
  auto* list = View<TProbeList>(0);
  int clicks = 0;
  list->AddItem(std::make_unique<TCountingItem>(L"kept", &clicks));
  list->AddItem(std::make_unique<TCountingItem>(L"taken", &clicks));
  list->MouseDown(mbLeft, ssLeft, 10, 10);
  list->MouseUp(mbLeft, 0, 10, 10);
  EXPECT_EQ(list->ItemIndex(), 0);
  EXPECT_EQ(clicks, 1);
  // A handler that takes the clicked item out: the view must not call into it afterwards.
  std::unique_ptr<TZelItemBase> taken;
  // The handler runs before the item's own Clicked; because the handler takes the item out,
  // Clicked must not run, which the count staying at 1 proves.
  list->OnClicked = [&](TComponent*) { taken = list->ExtractItem(list->SelectedItem()); };
  list->MouseDown(mbLeft, ssLeft, 10, 50);
  list->MouseUp(mbLeft, 0, 10, 50);
  ASSERT_NE(taken, nullptr);
  EXPECT_EQ(clicks, 1);
  // An item deleted between press and release is forgotten: the release selects nothing.
  list->OnClicked = nullptr;
  list->AddItem(std::make_unique<TCountingItem>(L"second", &clicks));
  list->MouseDown(mbLeft, ssLeft, 10, 10);
  // After the delete, "second" moves up to row 0 under the pointer, yet the release must not
  // select it because the pressed item is gone.
  list->DeleteItem(list->GetItem(0));
  list->SetItemIndex(-1);
  list->MouseUp(mbLeft, 0, 10, 10);
  EXPECT_EQ(list->ItemIndex(), -1);
  // A press on one item and a release on another selects nothing.
  list->AddItem(std::make_unique<TCountingItem>(L"third", &clicks));
  // The press lands on row 0 and the release at y 50 on row 1; with two different items no click
  // happens.
  list->MouseDown(mbLeft, ssLeft, 10, 10);
  list->MouseUp(mbLeft, 0, 10, 50);
  EXPECT_EQ(list->ItemIndex(), -1);
}

TEST_F(ZelItemViewTest, DraggingAGridItemWhoseClickClearsTheSelectionShowsThePressedItem) {
  ShowForm();
  auto* grid = View<TProbeGrid>(6, {0, 0, 200, 100});
  grid->SetItemWidth(64);
  grid->SetItemHeight(64);
  // As a preset grid does: the click applies the preset and clears the selection.
  grid->OnClicked = [&](TComponent*) { grid->SetItemIndex(-1); };
  // Read before the press, so the test still holds the pressed item after the click handler has
  // cleared the selection.
  TZelItemBase* pressed = grid->GetItem(80, 10);
  PressAndStray(grid, {80, 10}, {80, 40});
  ASSERT_TRUE(grid->IsDragging());
  TfrmDragPreview* preview = grid->DragPreview();
  ASSERT_NE(preview, nullptr);
  EXPECT_EQ(preview->DragItem(), pressed);
  EXPECT_TRUE(preview->Visible());
  POINT cursor{};
  GetCursorPos(&cursor);
  // The 64-pixel cell is centred: half of 64 is 32, so the preview's left is cursor.x - 32 and its
  // top is cursor.y - 32.
  EXPECT_EQ(preview->Width(), 64);
  EXPECT_EQ(preview->Left(), cursor.x - 32) << "a cell is centred on the pointer";
  EXPECT_EQ(preview->Top(), cursor.y - 32);
  // Deleting the dragged item leaves the preview with nothing to show, not a freed item.
  grid->DeleteItem(pressed);
  EXPECT_EQ(preview->DragItem(), nullptr);
  // EndDrag(true) ends the drag as a drop; six items less the one deleted leave five, and with no
  // target nothing else changes.
  grid->EndDrag(true);
  EXPECT_FALSE(grid->IsDragging());
  EXPECT_EQ(grid->DragPreview(), nullptr);
  EXPECT_EQ(grid->Count(), 5) << "a drop on nothing changes nothing";
  EXPECT_EQ(grid->ItemIndex(), -1);
}

// Real injected input: the press at y 60 lands in row 1 (40 to 80), then six 4-pixel moves reach y
// 84.
TEST_F(ZelItemViewTest, ARowDraggedWithTheMouseFloatsBesideThePointerAndADropOnNothingChangesNothing) {
  ShowForm();
  auto* list = View<TProbeList>(5, {0, 0, 150, 200});
  std::vector<TZelItemBase*> before;
  for (int i = 0; i < list->Count(); ++i) before.push_back(list->GetItem(i));
  int clicks = 0;
  list->OnClicked = [&](TComponent*) { ++clicks; };
  MoveMouseTo(list->ClientToScreen({40, 60}));
  PumpMessagesUntilIdle();
  MouseButton(MOUSEEVENTF_LEFTDOWN);
  PumpMessagesUntilIdle();
  for (int y = 64; y <= 84; y += 4) {
    MoveMouseTo(list->ClientToScreen({40, y}));
    PumpMessagesUntilIdle();  // each move its own message, as a hand makes them
  }
  // The drag starts some messages later, so the test waits up to two seconds for the preview to
  // show.
  ASSERT_TRUE(PumpMessagesUntil([&] { return list->DragPreview() && list->DragPreview()->Visible(); }, 2000));
  TfrmDragPreview* preview = list->DragPreview();
  EXPECT_EQ(preview->DragItem(), before[1]);
  EXPECT_EQ(list->ItemIndex(), 1) << "the dragged row is selected";
  // The press selected the row and fired OnClicked once; the drop below must not fire it again.
  EXPECT_EQ(clicks, 1);
  POINT cursor{};
  GetCursorPos(&cursor);
  // It follows the pointer on a timer of its own.
  PumpMessagesUntil([&] { return preview->Left() == cursor.x - 20 && preview->Top() == cursor.y - 20; }, 1000);
  // A row preview has the row's full 150 by 40 size and is not centred; centring would give
  // cursor.x - 75 instead of cursor.x - 20.
  EXPECT_EQ(preview->Width(), 150);
  EXPECT_EQ(preview->Height(), 40);
  EXPECT_EQ(preview->Left(), cursor.x - 20) << "a wide row keeps its left edge beside the pointer";
  EXPECT_EQ(preview->Top(), cursor.y - 20);
  // Releasing at screen point (5, 5), away from the list, drops on nothing, so the recorded order
  // must come back unchanged.
  MoveMouseTo({5, 5});
  PumpMessagesUntilIdle();
  MouseButton(MOUSEEVENTF_LEFTUP);
  ASSERT_TRUE(PumpMessagesUntil([&] { return !list->IsDragging(); }, 2000));
  EXPECT_EQ(list->DragPreview(), nullptr);
  std::vector<TZelItemBase*> after;
  for (int i = 0; i < list->Count(); ++i) after.push_back(list->GetItem(i));
  EXPECT_EQ(after, before);
  EXPECT_EQ(clicks, 1);
}

// The press at y 50 selects row 1, and the handler deletes it during the press, so the later moves
// find no pressed item to drag and two rows remain.
TEST_F(ZelItemViewTest, NoDragStartsWhenTheClickHandlerRemovedThePressedItem) {
  ShowForm();
  auto* list = View<TProbeList>(3);
  list->OnClicked = [&](TComponent*) { list->DeleteItem(list->SelectedItem()); };
  PressAndStray(list, {10, 50}, {10, 70});
  EXPECT_FALSE(list->IsDragging());
  EXPECT_EQ(list->DragPreview(), nullptr);
  EXPECT_EQ(list->Count(), 2);
  list->MouseUp(mbLeft, 0, 10, 70);
}

// Even 50 pixels away, the first two moves after the press neither highlight nor drag; the third,
// 10 pixels right and 10 down, is not enough to start a drag, so the release still clicks row 0.
TEST_F(ZelItemViewTest, TheFirstTwoMovesAfterAPressChangeNothingAndTenPixelsStillClick) {
  ShowForm();
  auto* list = View<TProbeList>(3);
  list->MouseDown(mbLeft, ssLeft, 10, 10);
  list->MouseMove(ssLeft, 10, 60);
  list->MouseMove(ssLeft, 10, 60);
  EXPECT_EQ(list->HighlightedItem(), nullptr);
  list->MouseMove(ssLeft, 20, 20);  // 10 pixels: still a click
  EXPECT_FALSE(list->IsDragging());
  list->MouseUp(mbLeft, 0, 20, 20);
  EXPECT_EQ(list->ItemIndex(), 0);
}

TEST_F(ZelItemViewTest, ADropMarkFollowsTheZoneWithinTheRowAndGoesWhenTheDragLeaves) {
  auto* list = View<TProbeList>(5);
  // The handler only sets accept; AllowDragOverItems lets the view mark the item and zone under
  // the pointer itself.
  list->OnDragOver = [](TComponent*, TComponent*, int, int, TDragState, bool& accept) { accept = true; };
  list->AllowDragOverItems = true;
  bool accept = true;
  list->DragOver(list, 10, 45, dsDragEnter, accept);  // 5 pixels into the second row
  EXPECT_EQ(list->DragOverItem(), list->GetItem(1));
  EXPECT_EQ(list->DragPosition(), TZelDragPosition::Before);
  list->DragOver(list, 10, 75, dsDragMove, accept);  // 35 of 40
  EXPECT_EQ(list->DragPosition(), TZelDragPosition::After);
  // y 60 is 20 pixels into the 40-pixel row, its middle, which gives Over.
  list->DragOver(list, 10, 60, dsDragMove, accept);
  EXPECT_EQ(list->DragPosition(), TZelDragPosition::Over);
  // A leave clears both the marked item and the zone, whatever the point.
  list->DragOver(list, 10, 60, dsDragLeave, accept);
  EXPECT_EQ(list->DragOverItem(), nullptr);
  EXPECT_EQ(list->DragPosition(), TZelDragPosition::NotAvailable);
  // Without an OnDragOver handler nothing is accepted and nothing marked.
  list->OnDragOver = nullptr;
  // accept is still true from the earlier calls, so the false seen below comes from the view.
  list->DragOver(list, 10, 45, dsDragEnter, accept);
  EXPECT_FALSE(accept);
  EXPECT_EQ(list->DragOverItem(), nullptr);
}

// One notch scrolls 60 pixels; seven notches would make -420, but the offset stops at -300, which
// is ten 40-pixel rows less the 100-pixel height.
TEST_F(ZelItemViewTest, TheWheelOverTheListScrollsItAndAListThatFitsLeavesItToItsParent) {
  ShowForm();
  auto* list = View<TProbeList>(10);
  MoveMouseTo(list->ClientToScreen({50, 50}));
  PumpMessagesUntilIdle();
  TurnWheel(-WHEEL_DELTA);
  EXPECT_TRUE(PumpMessagesUntil([&] { return list->Offset() == -60; }, 2000));
  for (int i = 0; i < 6; ++i) TurnWheel(-WHEEL_DELTA);
  EXPECT_TRUE(PumpMessagesUntil([&] { return list->Offset() == -300; }, 2000));
  auto* fits = View<TProbeList>(2, {0, 0, 150, 100});
  // A zero result means the list did not handle the wheel; two 40-pixel rows fit in 100 pixels, so
  // there is nothing to scroll.
  EXPECT_FALSE(fits->Perform(WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA), 0) != 0);
  EXPECT_EQ(fits->Offset(), 0);
}

// The flyout's rows come from the sub-items of one top item; the right press and release at (20,
// 50) pass screen coordinates to OnPopup and leave row 1 unselected.
TEST_F(ZelItemViewTest, ARightClickOpensTheFlyoutAtThePointerWithoutSelecting) {
  ShowForm();
  auto* list = View<TProbeList>(3);
  auto* menu = new TZelMenuFlyout(Form);
  auto* top = new TMenuItem(Form);
  menu->Items()->Add(top);
  auto* row = new TMenuItem(Form);
  row->SetCaption(L"Remove");
  top->Add(row);
  list->MenuFlyout = menu;
  POINT popupAt{};
  list->OnPopup = [&](TComponent*, int x, int y) { popupAt = {x, y}; };
  list->MouseDown(mbRight, ssRight, 20, 50);
  list->MouseUp(mbRight, 0, 20, 50);
  const POINT screen = list->ClientToScreen({20, 50});
  EXPECT_EQ(popupAt.x, screen.x);
  EXPECT_EQ(popupAt.y, screen.y);
  ASSERT_NE(menu->FlyoutForm(), nullptr);
  EXPECT_EQ(list->ItemIndex(), -1);
  menu->ClosePopup();
}

// Two rows fit in 100 pixels and ten do not, so only the ten-row list may differ from the
// background at (145, 10); the hover flag is set because the indicator shows only on hover.
TEST_F(ZelItemViewTest, TheSelectedRowHasTheAccentPillAndOnlyContentThatDoesNotFitHasAnIndicator) {
  for (int items : {2, 10}) {
    auto* list = View<TProbeList>(items, {0, 0, 150, 100});
    list->SetItemIndex(1);
    list->SetHovered();
    Paint();
    // The low 24 bits of the painter's active colour are compared with the pixel at (5, 60),
    // inside the selected row 1.
    EXPECT_EQ(Rgb(5, 60), Painter->FActiveColor & 0xFFFFFF) << items;
    const bool indicator = Rgb(145, 10) != Background();
    EXPECT_EQ(indicator, items == 10) << items;
    // Both lists use the same bounds, so the first is freed before the second paints.
    list->Free();
  }
}

namespace {

// A red 20 x 20 picture file.
std::wstring SwatchFile(const TTempFolder& folder) {
  // Drawn as 32-bit ARGB and saved through the PNG encoder; the colour 200, 30, 30 reads back as
  // 0xC81E1E.
  const std::wstring file = folder.File(L"swatch.png");
  Gdiplus::Bitmap swatch(20, 20, PixelFormat32bppARGB);
  {
    Gdiplus::Graphics graphics(&swatch);
    graphics.Clear(Gdiplus::Color(255, 200, 30, 30));
  }
  const CLSID png = EncoderFor(L"image/png");
  EXPECT_EQ(swatch.Save(file.c_str(), &png, nullptr), Gdiplus::Ok);
  return file;
}

}  // namespace

// The bitmap item reads its file when it is constructed, so deleting the file afterwards does not
// stop the grid painting red at (20, 20); a new item built from the missing file throws
// EFileError.
TEST_F(ZelItemViewTest, APictureItemStillDrawsAfterItsFileIsDeleted) {
  TTempFolder folder;
  const std::wstring file = SwatchFile(folder);
  auto* grid = View<TProbeGrid>(0, {0, 0, 200, 100});
  grid->SetShowBorder(false);
  grid->AddItem(std::make_unique<TZelItemBitmap>(file, 0, 0, nullptr));
  ASSERT_TRUE(DeleteFileW(file.c_str()));
  Paint();
  EXPECT_EQ(Rgb(20, 20), 0xC81E1Eu);
  EXPECT_THROW(TZelItemBitmap(file, 0, 0, nullptr), EFileError);
}

TEST_F(ZelItemViewTest, PictureCornersAreRoundedByTheRadiusAtTheViewsDpi) {
  TTempFolder folder;
  const std::wstring file = SwatchFile(folder);
  struct TCase {
    int Dpi;
    int Radius;
    POINT Probe;
    bool Picture;  // the picture's red, else the white background
  };
  // The radius scales with the DPI, 5 at 96 and 10 at 192, so (7, 7) is red at 96 but still white
  // at 192, where (14, 14) is red; radius 0 leaves the corner square at both.
  const std::vector<TCase> cases = {
      {96, 0, {4, 4}, true},                              // square corners: the picture reaches into the corner
      {96, 5, {3, 3}, false},                             // rounded by 5 pixels
      {96, 5, {7, 7}, true},    {192, 5, {7, 7}, false},  // by 10 pixels at twice the DPI
      {192, 5, {14, 14}, true}, {192, 0, {7, 7}, true},
  };
  for (const TCase& c : cases) {
    auto* grid = View<TProbeGrid>(0, {0, 0, 200, 100});
    grid->SetDpi(c.Dpi);
    auto* item = grid->AddItem(std::make_unique<TZelItemBitmap>(file, 0, 0, nullptr))->SetCornerRadius(c.Radius);
    TBitmap bitmap(120, 120);
    bitmap.Fill(0xFFFFFFFF);
    {
      TCanvasGraphics graphics(bitmap.Canvas());
      // 2 * 60 * Dpi / 192 gives a 60-pixel square at 96 DPI and 120 at 192, drawn from the
      // bitmap's top-left corner.
      item->Paint(graphics.Get(), {0, 0, 2 * 60 * c.Dpi / 192, 2 * 60 * c.Dpi / 192});
    }
    // The alpha byte is masked off, so only the RGB value is compared.
    const uint32_t pixel = bitmap.Pixel(c.Probe.x, c.Probe.y) & 0xFFFFFF;
    EXPECT_EQ(pixel == 0xC81E1E, c.Picture) << c.Dpi << " dpi, radius " << c.Radius << ": " << std::hex << pixel;
    grid->Free();
  }
}

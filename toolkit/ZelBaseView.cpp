/*
 * Implements the item-view behaviour shared by the list and the grid. The view owns its items
 * through FItems, whose OnItemGone hook clears every cached item pointer. Geometry comes from the
 * subclass's Layout on every query, so hit tests and offsets follow the current size and DPI.
 * MouseDown records the press, MouseMove handles hover, the thumb, the highlight and the start of
 * a drag, and MouseUp clicks. Touch pans set FOffset directly from the gesture start. A drag shows
 * a floating preview form that ItemDragEnded frees, whether the drag drops or is cancelled.
 */
#include "toolkit/ZelBaseView.h"

#include <algorithm>
#include <cstdlib>

#include "platform/forms/Application.h"
#include "toolkit/ZelDragPreviewForm.h"
#include "toolkit/ZelMenuFlyout.h"

namespace {

// A press that strays this far (unscaled) with the button down starts dragging the item under it.
constexpr int DragDistance = 10;

}  // namespace

TZelBaseView::TZelBaseView(TComponent* owner) : TZelControl(owner), FItems(this) {
  // The default clock is the system tick count in milliseconds.
  Now = [] { return GetTickCount64(); };
  // Delete, extract and clear all pass through this hook, so the selected, highlighted, pressed
  // and drag-over pointers never outlive their item.
  FItems.OnItemGone = [this](TZelItemBase* Item) { ForgetItem(Item); };
  SetBounds(Left(), Top(), 150, 300);
  SetTabStop(true);
  // Only a single-finger vertical pan with inertia counts as a gesture; DoGesture turns it into
  // scrolling.
  Touch.InteractiveGestures = igPan;
  Touch.InteractiveGestureOptions = igoPanSingleFingerVertical | igoPanInertia;
  Touch.ParentTabletOptions = false;
  Touch.TabletOptions = toPressAndHold | toPenTapFeedback | toSmoothScrolling;
}

TZelBaseView::~TZelBaseView() {
  FreeDragPreview();
  // Unhooked before FItems is destroyed, so destroying the items afterwards does not call back
  // into ForgetItem.
  FItems.OnItemGone = nullptr;
}

void TZelBaseView::ForgetItem(TZelItemBase* Item) {
  if (FSelectedItem == Item)
    FSelectedItem = nullptr;
  if (FHighlightedItem == Item)
    FHighlightedItem = nullptr;
  if (FDownItem == Item)
    FDownItem = nullptr;
  if (FDragOverItem == Item)
    ClearDragOver();
  // The preview drops the item too, so it never paints one that has left the list.
  if (FDragPreview && FDragPreview->DragItem() == Item)
    FDragPreview->SetDragItem(nullptr);
}

void TZelBaseView::Redraw() {
  // Between BeginUpdate and EndUpdate, list changes repaint nothing and EndUpdate repaints once;
  // offset and selection changes still invalidate directly.
  if (!FUpdating)
    Invalidate();
}

void TZelBaseView::EndUpdate() {
  FUpdating = false;
  Redraw();
}

TZelItemBase* TZelBaseView::AddOwned(int Index, std::unique_ptr<TZelItemBase> Item) {
  TZelItemBase* item = FItems.Insert(Index, std::move(Item));
  Redraw();
  return item;
}

void TZelBaseView::DeleteItem(TZelItemBase* Item) {
  FItems.Delete(Item);
  Redraw();
}

std::unique_ptr<TZelItemBase> TZelBaseView::ExtractItem(TZelItemBase* Item) {
  std::unique_ptr<TZelItemBase> item = FItems.Extract(Item);
  Redraw();
  return item;
}

void TZelBaseView::Clear() {
  FItems.Clear();
  // The offset returns to 0 so an emptied view is not left scrolled.
  FOffset = 0;
  Redraw();
}

void TZelBaseView::SetItemIndex(int Value) {
  FSelectedItem = FItems.Items(Value);
  Invalidate();
}

void TZelBaseView::Select(TZelItemBase* Item) {
  // An item from outside this view selects nothing, yet OnClicked still fires.
  FSelectedItem = FItems.Contains(Item) ? Item : nullptr;
  Invalidate();
  if (OnClicked)
    OnClicked(this);
}

// Layout turns the point and offset into an index; Items gives null for an index outside the list.
TZelItemBase* TZelBaseView::GetItem(int X, int Y) const { return FItems.Items(Layout().ItemAt(X, Y, FOffset)); }

RECT TZelBaseView::GetItemRect(const TZelItemBase* Item) const {
  const int index = FItems.IndexOf(Item);
  if (index < 0)
    return {0, 0, 0, 0};
  return Layout().ItemRect(index, FOffset);
}

TZelDragPosition TZelBaseView::GetDragPosition(int X, int Y) const {
  const TZelViewLayout layout = Layout();
  const int index = layout.ItemAt(X, Y, FOffset);
  if (!FItems.Items(index))
    return TZelDragPosition::NotAvailable;
  const RECT r = layout.ItemRect(index, FOffset);
  // Items laid out side by side are split by the point's distance into the item's width; otherwise
  // by its distance into the height.
  if (layout.UsesX)
    return DragZone(X - r.left, r.right - r.left, AllowDragOverItems);
  return DragZone(Y - r.top, r.bottom - r.top, AllowDragOverItems);
}

int TZelBaseView::CenterSelectedIntoView() {
  const int index = ItemIndex();
  if (index < 0)
    return -1;
  const TZelViewLayout layout = Layout();
  FOffset = layout.CenterOffset(index);
  Invalidate();
  // The row's top in client coordinates after scrolling: for example row 4 with a pitch of 40 and
  // a new offset of -100 gives 60.
  return layout.RowOf(index) * layout.RowPitch + FOffset;
}

void TZelBaseView::SetOffset(int Value) {
  if (Value == FOffset)
    return;
  FOffset = Value;
  Invalidate();
}

// calc scales the unscaled amount N to the view's DPI before Layout moves the offset.
void TZelBaseView::ScrollDown(int N) { SetOffset(Layout().ScrollDown(FOffset, calc(N))); }

void TZelBaseView::ScrollUp(int N) { SetOffset(Layout().ScrollUp(FOffset, calc(N))); }

// The zone is 14 unscaled pixels wide; only X decides it.
bool TZelBaseView::IsInScrollBarZone(int X, int) const { return Layout().IsInScrollBarZone(X, calc(14)); }

TZelViewLook TZelBaseView::ViewLook() {
  TZelViewLook look;
  look.Items = &FItems;
  look.Sender = this;
  look.Selected = FSelectedItem;
  look.Highlighted = FHighlightedItem;
  look.DragOver = FDragOverItem;
  look.DragPosition = FDragPosition;
  look.Offset = FOffset;
  // The indicator stays wide while the thumb is dragged with the mouse, but not during a touch
  // pan.
  look.ScrollExpanded = FIsScrollExpanded || (FScrolling && !FTouchScroll);
  look.ShowBorder = FShowBorder;
  look.ShowIndicator = FHovered || FTouchScroll;
  // Handlers are passed only when set, so the painter can test for null.
  look.OnDrawHighlight = OnDrawHighlight ? &OnDrawHighlight : nullptr;
  look.OnDrawSelection = OnDrawSelection ? &OnDrawSelection : nullptr;
  return look;
}

LRESULT TZelBaseView::WndProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_GETDLGCODE)
    return TZelControl::WndProc(message, wParam, lParam) | DLGC_WANTARROWS | DLGC_WANTCHARS;
  return TZelControl::WndProc(message, wParam, lParam);
}

void TZelBaseView::Paint() {
  TZelControl::Paint();
  // A highlight left over while not hovered, for example after a touch pan, is dropped once this
  // paint has run.
  if (!FHovered)
    FHighlightedItem = nullptr;
}

void TZelBaseView::Resize() {
  TZelControl::Resize();
  if (FOffset < 0)
    SetOffset(std::max(FOffset, std::min(0, Height() - Layout().ContentHeight())));
}

void TZelBaseView::DoMouseLeave() {
  TZelControl::DoMouseLeave();
  FHighlightedItem = nullptr;
  Invalidate();
}

void TZelBaseView::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TZelControl::MouseDown(Button, Shift, X, Y);
  // Starts the two-step skip in MouseMove.
  FIgnoreNextMouseMove = 1;
  FDownX = X;
  FDownY = Y;
  FDownOffset = FOffset;
  // A press in the scroll zone starts a thumb drag that lasts until MouseUp.
  FScrolling = IsInScrollBarZone(X, Y);
  FDownItem = GetItem(X, Y);
}

void TZelBaseView::MouseMove(TShiftState Shift, int X, int Y) {
  // The moves Windows sends right after a press are not the user's.
  if (FIgnoreNextMouseMove > 0) {
    // 1 becomes 2 on the first move and 2 becomes 0 on the second, so the two moves after a press
    // are both skipped.
    FIgnoreNextMouseMove = FIgnoreNextMouseMove == 1 ? 2 : 0;
    return;
  }
  // Hover starts only without a left-button drag or touch pan, and only when ViewHoverAllowed
  // accepts the time since the last touch pan.
  if (!FHovered && !(FMouseDown && (Shift & ssLeft)) && !FTouchScroll &&
      ViewHoverAllowed(Now(), FTouchPanSeen, FLastTouchPan)) {
    FHovered = true;
    Invalidate();
  }
  const bool inZone = IsInScrollBarZone(X, Y);
  // During a thumb drag every move repaints; otherwise the view repaints only when the pointer
  // enters or leaves the zone.
  if (FScrolling || inZone != FIsScrollExpanded) {
    FIsScrollExpanded = inZone;
    if (inZone)
      FHighlightedItem = nullptr;
    Invalidate();
  }
  if (FScrolling && !FTouchScroll)
    SetOffset(Layout().ThumbDragOffset(FDownY, Y, FDownOffset));
  if (inZone) {
    // In the zone no item hint shows, and neither the highlight nor a drag start is handled.
    SetHint(L"");
    Application.CancelHint();
    return;
  }
  UpdateHighlight(X, Y);
  StartItemDrag(X, Y, Shift);
}

void TZelBaseView::UpdateHighlight(int X, int Y) {
  TZelItemBase* item = GetItem(X, Y);
  if (item == FHighlightedItem)
    return;
  FHighlightedItem = item;
  // The hint shows the caption of the item under the pointer: a new item starts its wait afresh.
  SetHint(item ? item->Caption() : L"");
  // Cancelling restarts the hint's wait for the new text.
  Application.CancelHint();
  Invalidate();
}

void TZelBaseView::StartItemDrag(int X, int Y, TShiftState Shift) {
  // A drag starts only in manual drag mode, with the left button held on a pressed item, and with
  // no thumb drag or drag already running.
  if (!CanDragItems || FScrolling || FIsDragging || DragMode() != dmManual || !(Shift & ssLeft) || !FDownItem)
    return;
  // The press must stray more than 10 pixels on one axis: a move of (10, 10) stays a press, while
  // (11, 0) starts the drag.
  if (std::abs(X - FDownX) <= DragDistance && std::abs(Y - FDownY) <= DragDistance)
    return;
  // Set before Select, so an OnClicked fired here already sees IsDragging() true.
  FIsDragging = true;
  if (FDownItem != FSelectedItem)
    Select(FDownItem);
  // The click handler may have removed the item: there is nothing left to drag then.
  if (!FDownItem) {
    FIsDragging = false;
    return;
  }
  BeginDrag(true, -1);
}

void TZelBaseView::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TZelControl::MouseUp(Button, Shift, X, Y);
  // Ends any thumb drag; a release that ends one, or that lands in the zone, clicks nothing.
  const bool wasScrolling = std::exchange(FScrolling, false);
  if (wasScrolling || IsInScrollBarZone(X, Y))
    return;
  TZelItemBase* item = GetItem(X, Y);
  // A left click needs the release over the item pressed: a press on one item and a release on
  // another does nothing.
  if (Button == mbLeft && item && item == FDownItem) {
    Select(item);
    // The click handler may have removed or replaced the item.
    if (FItems.Contains(item)) {
      const RECT r = GetItemRect(item);
      // The item gets the point relative to its own rectangle.
      item->Clicked(X - r.left, Y - r.top);
    }
  } else if (Button == mbRight) {
    RightClicked(X, Y);
  }
}

void TZelBaseView::RightClicked(int X, int Y) {
  const POINT screen = ClientToScreen({X, Y});
  // Both the flyout and OnPopup can run for the same right click.
  if (MenuFlyout)
    MenuFlyout->Popup(GetParentForm(), Dpi(), screen);
  if (OnPopup)
    OnPopup(this, screen.x, screen.y);
}

bool TZelBaseView::DoMouseWheel(TShiftState Shift, int WheelDelta, POINT MousePos) {
  if (TZelControl::DoMouseWheel(Shift, WheelDelta, MousePos))
    return true;
  const TZelViewLayout layout = Layout();
  // A view whose items all show leaves the wheel to what holds it.
  if (layout.ContentHeight() <= layout.Height)
    return false;
  // Each wheel message scrolls 60 unscaled pixels, whatever the size of the delta; a negative
  // delta scrolls down.
  if (WheelDelta < 0)
    ScrollDown(60);
  else
    ScrollUp(60);
  return true;
}

void TZelBaseView::KeyUp(WORD& Key, TShiftState Shift) {
  TZelControl::KeyUp(Key, Shift);
  const TZelViewLayout layout = Layout();
  // NavigateViewKey chooses the new index and whether to reveal it at the top or the bottom; a
  // Click answer fires OnClicked and leaves the selection where it is.
  const TZelKeyMove move =
      NavigateViewKey(Key, ItemIndex(), layout.Count, layout.Columns, PageRows(), HorizontalKeys(), AllowEnterSelect);
  if (move.Click) {
    if (OnClicked)
      OnClicked(this);
    return;
  }
  if (!move.Handled)
    return;
  SetFocusState(fsKeyboard);
  SetItemIndex(move.Index);
  if (move.Reveal == TZelKeyMove::Top)
    SetOffset(layout.ShowAtTop(move.Index, FOffset));
  else if (move.Reveal == TZelKeyMove::Bottom)
    SetOffset(layout.ShowAtBottom(move.Index, FOffset));
}

void TZelBaseView::DoGesture(const TGestureEventInfo& EventInfo, bool& Handled) {
  TZelControl::DoGesture(EventInfo, Handled);
  if (EventInfo.GestureID != igiPan)
    return;
  // A pan start remembers the point and offset and switches hover off while the finger scrolls.
  if (EventInfo.Flags & gfBegin) {
    FGestureStart = EventInfo.Location;
    FGestureOffset = FOffset;
    FHovered = false;
    FTouchScroll = true;
    FScrolling = true;
    FIsScrollExpanded = false;
    // FTouchPanSeen and FLastTouchPan let ViewHoverAllowed hold hover back until a pan has
    // settled.
    FTouchPanSeen = true;
    FLastTouchPan = Now();
  }
  if (EventInfo.Flags & gfEnd) {
    FHovered = false;
    FTouchScroll = false;
    FScrolling = false;
    FMouseDown = false;
    FTouchPanSeen = true;
    FLastTouchPan = Now();
  }
  // The new offset is the start offset plus the finger's travel, clamped: a start of -100 and a
  // finger 30 pixels higher gives -130 before clamping. This runs for the start, middle and end of
  // a pan.
  FOffset = Layout().ClampOffset(EventInfo.Location.y - FGestureStart.y + FGestureOffset);
  Invalidate();
  Handled = true;
}

void TZelBaseView::DoStartDrag() {
  TZelControl::DoStartDrag();
  // Marks a drag as running even when StartItemDrag did not start it.
  FIsDragging = true;
  ShowDragPreview();
}

void TZelBaseView::ShowDragPreview() {
  // The picture is of the item under the press; without one there is nothing to show.
  if (!DragItemPreview || !FDownItem || FDragPreview)
    return;
  FDragPreview = new TfrmDragPreview(nullptr);
  FDragPreview->SetDragItem(FDownItem);
  FDragPreview->SetPopupParent(GetParentForm());
  const SIZE size = DragPreviewSize();
  FDragPreview->SetBounds(FDragPreview->Left(), FDragPreview->Top(), size.cx, size.cy);
  FDragPreview->ShowWithoutActivation();
}

void TZelBaseView::FreeDragPreview() {
  // The member is cleared before Free, so a second call finds nothing to free.
  if (TfrmDragPreview* preview = std::exchange(FDragPreview, nullptr))
    preview->Free();
}

void TZelBaseView::ClearDragOver() {
  FDragOverItem = nullptr;
  FDragPosition = TZelDragPosition::NotAvailable;
}

void TZelBaseView::ItemDragEnded() {
  FreeDragPreview();
  ClearDragOver();
  FIsDragging = false;
  FMouseDown = false;
  Invalidate();
}

void TZelBaseView::DragCanceled() {
  TZelControl::DragCanceled();
  ItemDragEnded();
}

void TZelBaseView::DoEndDrag(TControl* Target, int X, int Y) {
  TZelControl::DoEndDrag(Target, X, Y);
  ItemDragEnded();
  // Another Zel control that took the drop repaints as well.
  if (auto* target = dynamic_cast<TZelControl*>(Target); target && target != this)
    target->Invalidate();
}

void TZelBaseView::DragOver(TControl* Source, int X, int Y, TDragState State, bool& Accept) {
  TZelControl::DragOver(Source, X, Y, State, Accept);
  // Without DragTargetPreview nothing is marked and the view does not scroll during the drag.
  if (!DragTargetPreview)
    return;
  // A rejected or leaving drag clears the marks, repainting only if something was marked.
  if (!Accept || State == dsDragLeave) {
    if (FDragOverItem || FDragPosition != TZelDragPosition::NotAvailable) {
      ClearDragOver();
      Invalidate();
    }
    return;
  }
  TZelItemBase* item = GetItem(X, Y);
  const TZelDragPosition position = item ? GetDragPosition(X, Y) : TZelDragPosition::NotAvailable;
  if (item != FDragOverItem || position != FDragPosition) {
    FDragOverItem = item;
    FDragPosition = position;
    Invalidate();
  }
  // Within 20 unscaled pixels of the top or bottom edge, each DragOver scrolls 10 unscaled pixels
  // towards that edge.
  if (Y < calc(20))
    ScrollUp(10);
  else if (Y > Height() - calc(20))
    ScrollDown(10);
}

void TZelBaseView::DragDrop(TControl* Source, int X, int Y) {
  TZelControl::DragDrop(Source, X, Y);
  // The drop clears the marks; the base class handles the drop itself.
  ClearDragOver();
  Invalidate();
}

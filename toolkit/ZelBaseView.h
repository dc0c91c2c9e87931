#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include "toolkit/ZelControl.h"
#include "toolkit/ZelItemList.h"
#include "toolkit/ZelViewGeometry.h"
#include "toolkit/ZelViewLook.h"

class TZelMenuFlyout;
class TfrmDragPreview;

// A right click on a view, at a screen point.
using TPopupEvent = std::function<void(TComponent* Sender, int X, int Y)>;

// The base of the item views: the items (a TZelItemList), the selected and the highlighted item, and
// the interaction the list and the grid share — hover after a touch pan has settled, the scroll
// indicator and its thumb, the wheel, touch panning, keyboard navigation, clicks, right clicks with the
// view's flyout, dragging an item with a floating picture of it, and marking where something dragged
// over the view would drop. Where items lie is the concrete view's Layout.
class TZelBaseView : public TZelControl {
public:
  explicit TZelBaseView(TComponent* owner);

  TZelItemList& Items() { return FItems; }
  int Count() const { return FItems.Count(); }
  TZelItemBase* SelectedItem() const { return FSelectedItem; }
  TZelItemBase* HighlightedItem() const { return FHighlightedItem; }
  // -1 when nothing is selected. Writing selects the item there (nothing outside the list), repaints
  // and fires no event.
  int ItemIndex() const { return FItems.IndexOf(FSelectedItem); }
  void SetItemIndex(int Value);
  bool IsDragging() const { return FIsDragging; }
  int Offset() const { return FOffset; }

  void BeginUpdate() { FUpdating = true; }
  void EndUpdate();
  void Redraw();
  // Adds at the end (AddItem), after the selected item or first (InsertItem), or at Index; the view
  // owns the item and answers it.
  template <class T>
  T* AddItem(std::unique_ptr<T> Item) {
    return static_cast<T*>(AddOwned(FItems.Count(), std::move(Item)));
  }
  template <class T>
  T* InsertItem(std::unique_ptr<T> Item) {
    return static_cast<T*>(AddOwned(ItemIndex() + 1, std::move(Item)));
  }
  template <class T>
  T* InsertItem(std::unique_ptr<T> Item, int Index) {
    return static_cast<T*>(AddOwned(Index, std::move(Item)));
  }
  void DeleteItem(TZelItemBase* Item);
  // The caller owns the item from then on; it no longer has a Parent.
  std::unique_ptr<TZelItemBase> ExtractItem(TZelItemBase* Item);
  int IndexOf(const TZelItemBase* Item) const { return FItems.IndexOf(Item); }
  void Clear();
  TZelItemBase* GetItem(int Index) const { return FItems.Items(Index); }
  // The item under a client point, or null.
  TZelItemBase* GetItem(int X, int Y) const;
  RECT GetItemRect(const TZelItemBase* Item) const;
  // Selects Item (null: nothing), repaints and fires OnClicked, also when it was selected already.
  void Select(TZelItemBase* Item);
  // Scrolls so that the selected row lies in the middle; answers that row's top (-1 without a selection).
  int CenterSelectedIntoView();
  TZelItemBase* DragOverItem() const { return FDragOverItem; }
  TZelDragPosition DragPosition() const { return FDragPosition; }
  // Where something dropped at a client point would go, relative to the item there.
  TZelDragPosition GetDragPosition(int X, int Y) const;
  // The floating picture of the dragged item while a drag runs, else null.
  TfrmDragPreview* DragPreview() const { return FDragPreview; }

  TNotifyEvent OnClicked;
  TPopupEvent OnPopup;
  TDrawEvent OnDrawHighlight;
  TDrawEvent OnDrawSelection;
  // Shown at the pointer on a right click (not owned).
  TZelMenuFlyout* MenuFlyout = nullptr;
  bool ShowBorder() const { return FShowBorder; }
  void SetShowBorder(bool Value) { SetAndInvalidate(FShowBorder, Value); }
  bool CanDragItems = false;
  bool AllowEnterSelect = true;
  bool AllowDragOverItems = false;
  bool DragItemPreview = true;
  bool DragTargetPreview = true;

  // Wheel notches, one way or the other; each scrolls 60 pixels (at 96 DPI).
  void ScrollDown(int N);
  void ScrollUp(int N);
  // The time hover and touch pans are measured with; tests replace it.
  std::function<uint64_t()> Now;

protected:
  ~TZelBaseView() override;

  // Where the items lie now, at the view's DPI and size.
  virtual TZelViewLayout Layout() const = 0;
  // The size of the floating picture of a dragged item.
  virtual SIZE DragPreviewSize() const = 0;
  // Left and right move the selection too (a grid).
  virtual bool HorizontalKeys() const { return false; }
  // Visible rows for PgUp and PgDn.
  virtual int PageRows() const {
    const TZelViewLayout layout = Layout();
    return layout.Height / layout.RowPitch;
  }
  // The look handed to the painter; the concrete view adds its cell sizes and draws.
  TZelViewLook ViewLook();
  void SetOffset(int Value);

  LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void Paint() override;
  void Resize() override;
  void DoMouseLeave() override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void MouseMove(TShiftState Shift, int X, int Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  bool DoMouseWheel(TShiftState Shift, int WheelDelta, POINT MousePos) override;
  void KeyUp(WORD& Key, TShiftState Shift) override;
  void DoGesture(const TGestureEventInfo& EventInfo, bool& Handled) override;
  void DoStartDrag() override;
  void DragOver(TControl* Source, int X, int Y, TDragState State, bool& Accept) override;
  void DragDrop(TControl* Source, int X, int Y) override;
  void DragCanceled() override;
  void DoEndDrag(TControl* Target, int X, int Y) override;

  bool FUpdating = false;
  int FOffset = 0;
  bool FIsDragging = false;
  bool FIsScrollExpanded = false;
  bool FTouchScroll = false;
  bool FScrolling = false;

private:
  TZelItemBase* AddOwned(int Index, std::unique_ptr<TZelItemBase> Item);
  // An item leaves the list: nothing keeps pointing at it.
  void ForgetItem(TZelItemBase* Item);
  bool IsInScrollBarZone(int X, int Y) const;
  void UpdateHighlight(int X, int Y);
  void StartItemDrag(int X, int Y, TShiftState Shift);
  void RightClicked(int X, int Y);
  void ShowDragPreview();
  void FreeDragPreview();
  // This view's item drag is over, dropped or cancelled.
  void ItemDragEnded();
  void ClearDragOver();

  TZelItemList FItems;
  TZelItemBase* FSelectedItem = nullptr;     // not owned
  TZelItemBase* FHighlightedItem = nullptr;  // not owned
  TZelItemBase* FDownItem = nullptr;         // not owned
  TZelItemBase* FDragOverItem = nullptr;     // not owned
  TZelDragPosition FDragPosition = TZelDragPosition::NotAvailable;
  TfrmDragPreview* FDragPreview = nullptr;  // owned: freed with FreeDragPreview
  bool FShowBorder = true;
  int FDownX = 0;
  int FDownY = 0;
  int FDownOffset = 0;
  int FIgnoreNextMouseMove = 0;
  POINT FGestureStart{};
  int FGestureOffset = 0;
  bool FTouchPanSeen = false;
  uint64_t FLastTouchPan = 0;
};

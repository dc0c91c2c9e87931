/*
 * Lays items out in a grid of DPI-scaled cells and repaints a single cell when one item changes.
 * It paints through the painter, adding the grid sizes to the view's look.
 */
#include "toolkit/ZelGridView.h"

#include "toolkit/Win11Painter.h"

TZelGridView::TZelGridView(TComponent* owner) : TZelBaseView(owner) { CanDragItems = true; }

TZelViewLayout TZelGridView::Layout() const {
  // Cell sizes are scaled here, while the control's width and height are already in pixels.
  return TZelViewLayout::Grid(Count(), calc(FItemWidth), calc(FItemHeight), calc(FItemDistance), Width(), Height());
}

SIZE TZelGridView::DragPreviewSize() const { return {calc(FItemWidth), calc(FItemHeight)}; }

void TZelGridView::PaintItem(const TZelItemBase* Item) {
  if (!HandleAllocated() || IndexOf(Item) < 0)
    return;
  const RECT cell = GetItemRect(Item);
  InvalidateRect(Handle(), &cell, TRUE);
}

void TZelGridView::Paint() {
  TZelBaseView::Paint();
  if (!Painter)
    return;
  TZelViewLook look = ViewLook();
  // The look takes the unscaled 96-DPI sizes, unlike Layout; the painter receives Dpi() alongside
  // them.
  look.ItemHeight = FItemHeight;
  look.ItemWidth = FItemWidth;
  look.ItemDistance = FItemDistance;
  Painter->DrawGridView(Dpi(), Canvas(), {0, 0, Width() - 1, Height() - 1}, look, LookState());
}

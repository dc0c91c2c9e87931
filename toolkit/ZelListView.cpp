/*
 * Lays items out in one column with FItemHeight, scaled by calc, as the row height. It paints
 * through the painter with that height put into the view look, and a drag preview is one
 * full-width row.
 */
#include "toolkit/ZelListView.h"

#include "toolkit/Win11Painter.h"

TZelListView::TZelListView(TComponent* owner) : TZelBaseView(owner) { CanDragItems = true; }

TZelViewLayout TZelListView::Layout() const {
  return TZelViewLayout::List(Count(), calc(FItemHeight), Width(), Height());
}

SIZE TZelListView::DragPreviewSize() const { return {Width(), Layout().RowPitch}; }

void TZelListView::Paint() {
  TZelBaseView::Paint();
  if (!Painter)
    return;
  TZelViewLook look = ViewLook();
  look.ItemHeight = FItemHeight;
  Painter->DrawListView(Dpi(), Canvas(), {0, 0, Width() - 1, Height() - 1}, look, LookState());
}

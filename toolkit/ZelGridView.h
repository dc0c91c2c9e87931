#pragma once
#include "toolkit/ZelBaseView.h"

// Items in cells of ItemWidth by ItemHeight (at 96 DPI) with ItemDistance between them, row by row,
// as many columns as fit (at least one).
class TZelGridView : public TZelBaseView {
public:
  explicit TZelGridView(TComponent* owner);

  int ItemHeight() const { return FItemHeight; }
  void SetItemHeight(int Value) { SetAndInvalidate(FItemHeight, Value); }
  int ItemWidth() const { return FItemWidth; }
  void SetItemWidth(int Value) { SetAndInvalidate(FItemWidth, Value); }
  int ItemDistance() const { return FItemDistance; }
  void SetItemDistance(int Value) { SetAndInvalidate(FItemDistance, Value); }
  int ColumnCount() const { return Layout().Columns; }
  int ContentHeight() const { return Layout().ContentHeight(); }
  // Repaints the item's cell only.
  void PaintItem(const TZelItemBase* Item);

protected:
  TZelViewLayout Layout() const override;
  SIZE DragPreviewSize() const override;
  bool HorizontalKeys() const override { return true; }
  void Paint() override;

private:
  int FItemHeight = 40;
  int FItemWidth = 40;
  int FItemDistance = 0;
};

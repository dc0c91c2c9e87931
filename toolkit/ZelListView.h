#pragma once
#include "toolkit/ZelBaseView.h"

// The vertical item list: one item a row of ItemHeight pixels (at 96 DPI; 0 or less is taken as 1).
class TZelListView : public TZelBaseView {
public:
  explicit TZelListView(TComponent* owner);

  int ItemHeight() const { return FItemHeight; }
  void SetItemHeight(int Value) { SetAndInvalidate(FItemHeight, Value); }

protected:
  TZelViewLayout Layout() const override;
  SIZE DragPreviewSize() const override;
  void Paint() override;

private:
  int FItemHeight = 40;
};

#pragma once
#include <algorithm>

#include "platform/forms/GraphicControl.h"

// A thin windowless bar aligned beside a control of the same parent: dragging it resizes that
// neighbour as the pointer moves, keeping the neighbour and what is left of the parent at least MinSize
// wide (or high). Aligned left or right it resizes widths, top or bottom heights.
class TSplitter : public TGraphicControl {
public:
  // Aligned left, 3 pixels wide.
  explicit TSplitter(TComponent* owner);

  int MinSize() const { return FMinSize; }
  void SetMinSize(int Value) { FMinSize = std::max(Value, 1); }
  // The control the splitter resizes: the visible, enabled sibling just before it along its edge.
  TControl* FindNeighbour() const;

protected:
  void Paint() override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void MouseMove(TShiftState Shift, int X, int Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  // The pointer shape follows the direction in which the splitter moves.
  void BoundsChanged(const RECT& oldBounds) override;

private:
  bool Horizontal() const { return Align() == alTop || Align() == alBottom; }
  // The point in the parent's client coordinates, along the direction the splitter moves.
  int ParentCoordinate(int X, int Y) const;
  // The largest size the neighbour may take.
  int MaxNeighbourSize(const TControl& neighbour) const;

  int FMinSize = 30;
  bool FDragging = false;
  int FDownAt = 0;
  int FDownSize = 0;
};

/*
 * Lets a drag resize one sibling control. MouseDown finds the neighbour and records the pointer
 * coordinate and the neighbour's size. MouseMove finds the neighbour again and sets its size from
 * the distance moved, clamped between FMinSize and MaxNeighbourSize. MouseUp ends the drag.
 * Pointer positions are taken in the parent's client coordinates, so the splitter's own movement
 * during the drag does not change the measured distance.
 */
#include "platform/forms/Splitter.h"

#include <algorithm>

#include "platform/forms/MouseRouter.h"
#include "platform/forms/WinControl.h"

TSplitter::TSplitter(TComponent* owner) : TGraphicControl(owner) {
  SetAlign(alLeft);
  SetBounds(Left(), Top(), 3, 100);
  SetCursor(crSizeWE);
}

TControl* TSplitter::FindNeighbour() const {
  const TWinControl* parent = Parent();
  if (!parent)
    return nullptr;
  // The probe is the first pixel outside the edge that faces the neighbour. A left-aligned
  // splitter at Left 100 probes x 99, and a right-aligned one probes Left + Width. Any other
  // alignment has no neighbour.
  POINT probe{Left(), Top()};
  switch (Align()) {
    case alLeft:
      probe.x -= 1;
      break;
    case alRight:
      probe.x += Width();
      break;
    case alTop:
      probe.y -= 1;
      break;
    case alBottom:
      probe.y += Height();
      break;
    default:
      return nullptr;
  }
  // The first matching sibling in Controls order wins.
  for (int i = 0; i < parent->ControlCount(); ++i) {
    TControl* control = parent->Controls(i);
    if (control == this || !control->Visible() || !control->Enabled())
      continue;
    const RECT r = control->BoundsRect();
    if (PtInRect(&r, probe))
      return control;
  }
  return nullptr;
}

int TSplitter::ParentCoordinate(int X, int Y) const { return Horizontal() ? Top() + Y : Left() + X; }

// What the parent has along the splitter's direction, less every control aligned on that axis but the
// neighbour (the splitter included), less MinSize for the control that takes the rest.
int TSplitter::MaxNeighbourSize(const TControl& neighbour) const {
  const TWinControl* parent = Parent();
  // Reached only after FindNeighbour found a neighbour, which requires a parent, so parent is not
  // null here.
  int space = Horizontal() ? parent->ClientHeight() : parent->ClientWidth();
  for (int i = 0; i < parent->ControlCount(); ++i) {
    const TControl* control = parent->Controls(i);
    if (control == &neighbour || !control->Visible())
      continue;
    const TAlign align = control->Align();
    if (Horizontal() && (align == alTop || align == alBottom))
      space -= control->Height();
    else if (!Horizontal() && (align == alLeft || align == alRight))
      space -= control->Width();
  }
  // Client width 500, another left-aligned control 100 wide and this 3-pixel splitter give a space
  // of 397 and a result of 367 with MinSize 30. Taking the max with FMinSize keeps the upper bound
  // from falling below the lower one that std::clamp in MouseMove needs.
  return std::max(space - FMinSize, FMinSize);
}

void TSplitter::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TGraphicControl::MouseDown(Button, Shift, X, Y);
  // Only the left button starts a drag, and only when a neighbour exists.
  const TControl* neighbour = Button == mbLeft ? FindNeighbour() : nullptr;
  if (!neighbour)
    return;
  FDragging = true;
  FDownAt = ParentCoordinate(X, Y);
  FDownSize = Horizontal() ? neighbour->Height() : neighbour->Width();
}

void TSplitter::MouseMove(TShiftState Shift, int X, int Y) {
  TGraphicControl::MouseMove(Shift, X, Y);
  // The drag continues only while the mouse router's capture is on this splitter.
  if (!FDragging || MouseRouter.CaptureControl() != this)
    return;
  // Found again on every move: the layout keeps the splitter beside it, and it may have gone.
  TControl* neighbour = FindNeighbour();
  if (!neighbour)
    return;
  // A splitter on the neighbour's far side grows it when moved away from it.
  const int moved = ParentCoordinate(X, Y) - FDownAt;
  // Dragging a left-aligned splitter 20 pixels right adds 20 to the neighbour's width. A
  // right-aligned splitter dragged the same way takes 20 off.
  const bool growsForward = Align() == alLeft || Align() == alTop;
  const int size = std::clamp(FDownSize + (growsForward ? moved : -moved), FMinSize, MaxNeighbourSize(*neighbour));
  if (Horizontal())
    neighbour->SetHeight(size);
  else
    neighbour->SetWidth(size);
}

void TSplitter::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TGraphicControl::MouseUp(Button, Shift, X, Y);
  if (Button == mbLeft)
    FDragging = false;
}

void TSplitter::BoundsChanged(const RECT& oldBounds) {
  TGraphicControl::BoundsChanged(oldBounds);
  SetCursor(Horizontal() ? crSizeNS : crSizeWE);
}

void TSplitter::Paint() {
  const TWinControl* parent = Parent();
  if (!parent)
    return;
  // The bar is filled with the parent's colour, so it shows as a gap of the parent's background.
  Canvas().Brush.Color = parent->Color();
  Canvas().Brush.Style = bsSolid;
  Canvas().FillRect({0, 0, Width(), Height()});
}

/*
 * Carries out TControl's state changes and message handling. Setters store a value, then
 * invalidate, tell the mouse router and ask the parent to realign; SetBounds runs through the
 * constraints, BoundsChanged and, outside a layout pass, anchor capture. WndProc sends mouse
 * messages to DispatchMouse, which drops input when the control or an ancestor is disabled and
 * turns the rest into MouseDown, MouseMove, MouseUp, Click and DblClick. Drag calls go to the
 * shared DragManager. Free runs BeforeDestruction, which clears the alive token and detaches from
 * the router and the parent before the destructor.
 */
#include "platform/forms/Control.h"

#include <windowsx.h>

#include "platform/forms/Form.h"
#include "platform/forms/MouseRouter.h"
#include "platform/forms/WinControl.h"

TControl::TControl(TComponent* owner) : TComponent(owner) {}

TControl::~TControl() { MouseRouter.ControlGone(this); }

void TControl::BeforeDestruction() {
  *std::const_pointer_cast<bool>(FAlive) = false;
  MouseRouter.ControlGone(this);
  if (FParent)
    SetParent(nullptr);
}

void TControl::SetParent(TWinControl* parent) {
  if (parent == FParent)
    return;
  // Invalidate runs while the control is still on the old parent, so the area it leaves is
  // repainted there.
  if (FParent) {
    Invalidate();
    MouseRouter.ControlHidden(this);
    FParent->RemoveControl(this);
  }
  if (parent) {
    parent->InsertControl(this);
    // Anchor distances are taken against the new parent's client size.
    UpdateAnchorRules();
    RequestParentRealign();
    Invalidate();
  }
}

void TControl::SetBounds(int left, int top, int width, int height) {
  // A negative size becomes 0 before the constraints apply, and the comparison uses the
  // constrained values, so a request that the constraints bring back to the present bounds does
  // nothing.
  width = FConstraints.ConstrainWidth(std::max(width, 0));
  height = FConstraints.ConstrainHeight(std::max(height, 0));
  if (left == FLeft && top == FTop && width == FWidth && height == FHeight)
    return;
  const RECT oldBounds = BoundsRect();
  FLeft = left;
  FTop = top;
  FWidth = width;
  FHeight = height;
  BoundsChanged(oldBounds);
  // During a layout pass the layout's own moves neither reset the anchor distances it reads nor
  // start another Realign.
  if (FInLayout)
    return;
  UpdateAnchorRules();
  RequestParentRealign();
}

void TControl::SetBoundsFromLayout(const RECT& bounds) {
  FInLayout = true;
  // Resets the flag when SetBounds throws (from a Resize handler, say), so it is never left set.
  try {
    SetBounds(bounds.left, bounds.top, bounds.right - bounds.left, bounds.bottom - bounds.top);
  } catch (...) {
    FInLayout = false;
    throw;
  }
  FInLayout = false;
}

// Stores the bounds without constraints or BoundsChanged; anchors are taken again only outside
// layout and only when the bounds differ.
void TControl::UpdateBoundsFields(const RECT& bounds) {
  const RECT oldBounds = BoundsRect();
  FLeft = bounds.left;
  FTop = bounds.top;
  FWidth = bounds.right - bounds.left;
  FHeight = bounds.bottom - bounds.top;
  if (!FInLayout && !EqualRect(&oldBounds, &bounds))
    UpdateAnchorRules();
}

void TControl::BoundsChanged(const RECT& oldBounds) {
  // A windowless control: its parent repaints where it was and where it is; a new size is a resize.
  if (FParent && FParent->HandleAllocated()) {
    InvalidateRect(FParent->Handle(), &oldBounds, FALSE);
    const RECT bounds = BoundsRect();
    InvalidateRect(FParent->Handle(), &bounds, FALSE);
  }
  // A pure move does not fire Resize.
  if (oldBounds.right - oldBounds.left != FWidth || oldBounds.bottom - oldBounds.top != FHeight)
    Resize();
}

void TControl::UpdateAnchorRules() {
  FAnchorBounds = BoundsRect();
  FAnchorParentSize = FParent ? SIZE{FParent->ClientWidth(), FParent->ClientHeight()} : SIZE{};
}

void TControl::RequestParentRealign() {
  // A hidden control asks for no layout.
  if (FParent && FVisible)
    FParent->Realign();
}

void TControl::SetVisible(bool visible) {
  if (visible == FVisible)
    return;
  // Invalidate is called while the control is visible either way: before FVisible clears when
  // hiding, after it is set when showing.
  if (!visible)
    Invalidate();
  FVisible = visible;
  if (visible)
    Invalidate();
  else
    MouseRouter.ControlHidden(this);
  Perform(CM_VISIBLECHANGED, visible);
  // Calls Realign directly, since RequestParentRealign would skip it once FVisible is false, and a
  // hidden control must leave the layout.
  if (FParent)
    FParent->Realign();
}

bool TControl::Showing() const {
  for (const TControl* control = this; control; control = control->FParent)
    if (!control->Visible())
      return false;
  return true;
}

void TControl::SetEnabled(bool enabled) {
  if (enabled == FEnabled)
    return;
  FEnabled = enabled;
  if (!enabled)
    MouseRouter.ControlDisabled(this);
  Perform(CM_ENABLEDCHANGED);
}

bool TControl::EnabledInTree() const {
  for (const TControl* control = this; control; control = control->FParent)
    if (!control->FEnabled)
      return false;
  return true;
}

void TControl::SetAlign(TAlign align) {
  if (align == FAlign)
    return;
  FAlign = align;
  // Switching to alNone takes the anchor distances from the bounds the alignment left.
  if (align == alNone)
    UpdateAnchorRules();
  if (FParent)
    FParent->Realign();
}

void TControl::SetAnchors(TAnchors anchors) {
  if (anchors == FAnchors)
    return;
  FAnchors = anchors;
  UpdateAnchorRules();
}

void TControl::SetConstraints(const TSizeConstraints& constraints) {
  if (constraints == FConstraints)
    return;
  FConstraints = constraints;
  // Passing the present bounds through SetBounds applies the new limits to them.
  SetBounds(FLeft, FTop, FWidth, FHeight);
}

POINT TControl::ClientToScreen(POINT point) const {
  point.x += FLeft;
  point.y += FTop;
  return FParent ? FParent->ClientToScreen(point) : point;
}

POINT TControl::ScreenToClient(POINT point) const {
  if (FParent)
    point = FParent->ScreenToClient(point);
  point.x -= FLeft;
  point.y -= FTop;
  return point;
}

// The end of the parent's list is the top of the z-order.
void TControl::BringToFront() {
  if (!FParent)
    return;
  auto& siblings = FParent->FControls;
  std::erase(siblings, this);
  siblings.push_back(this);
  Invalidate();
}

LRESULT TControl::Perform(UINT message, WPARAM wParam, LPARAM lParam) { return MainWndProc(message, wParam, lParam); }

void TControl::ScaleBy(int M, int D) {
  // Scaling by 1 or by a zero divisor is ignored.
  if (M == D || D == 0)
    return;
  ChangeScale(M, D);
}

void TControl::ChangeScale(int M, int D) {
  // Position and size come from the scaled edges so neighbours stay flush: at M = 3, D = 2 a
  // control at left 1, width 1 gets left 2 and right 3 (width 1), meeting a neighbour whose left 2
  // becomes 3.
  const int left = MulDiv(FLeft, M, D);
  const int top = MulDiv(FTop, M, D);
  const int width = MulDiv(FLeft + FWidth, M, D) - left;
  const int height = MulDiv(FTop + FHeight, M, D) - top;
  // A constraint of 0 or less stays as it is; only positive limits scale.
  auto scale = [&](int value) { return value > 0 ? MulDiv(value, M, D) : value; };
  FConstraints = {scale(FConstraints.MinWidth), scale(FConstraints.MinHeight), scale(FConstraints.MaxWidth),
                  scale(FConstraints.MaxHeight)};
  Font.SetHeight(MulDiv(Font.Height(), M, D));
  SetBounds(left, top, width, height);
}

TForm* TControl::GetParentForm() const {
  const TControl* root = this;
  while (root->FParent) root = root->FParent;
  return dynamic_cast<TForm*>(const_cast<TControl*>(root));
}

LRESULT TControl::WndProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // Wheel messages do not reach DispatchMouse; here they fall to the switch and answer 0.
  if (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST && message != WM_MOUSEWHEEL && message != WM_MOUSEHWHEEL)
    return DispatchMouse(message, wParam, lParam);
  switch (message) {
    case CM_MOUSEENTER:
      if (OnMouseEnter)
        OnMouseEnter(this);
      return 0;
    case CM_MOUSELEAVE:
      if (OnMouseLeave)
        OnMouseLeave(this);
      return 0;
    case CM_ENABLEDCHANGED:
      Invalidate();
      return 0;
    default:
      return 0;
  }
}

// The one place where a mouse message becomes a typed call, and where a disabled control's input stops.
LRESULT TControl::DispatchMouse(UINT message, WPARAM wParam, LPARAM lParam) {
  // Input to a control with a disabled ancestor is dropped as well.
  if (!EnabledInTree())
    return 0;
  const int x = GET_X_LPARAM(lParam);
  const int y = GET_Y_LPARAM(lParam);
  const TShiftState shift = MouseShiftState(wParam);
  const bool doubleClicks = (FControlStyle & csDoubleClicks) != 0;
  // A handler may free this control (a button that closes its panel): nothing touches it after that.
  const std::shared_ptr<const bool> alive = FAlive;
  switch (message) {
    case WM_MOUSEMOVE:
      MouseMove(shift, x, y);
      break;
    case WM_LBUTTONDBLCLK:
      // Without csDoubleClicks, or when a press is to be skipped, the double click falls through
      // and counts as a plain press.
      if (doubleClicks && !FSkipNextMouseDown) {
        DblClick();
        if (*alive)
          MouseDown(mbLeft, shift | ssDouble, x, y);
        break;
      }
      [[fallthrough]];
    case WM_LBUTTONDOWN:
      // Set before the skip check, so a touch-made press skipped here still clicks on release.
      FClicked = (FControlStyle & csClickEvents) != 0;
      if (std::exchange(FSkipNextMouseDown, false))
        break;
      // An automatic drag starts before MouseDown runs.
      if (FDragMode == dmAutomatic)
        BeginDrag(false);
      MouseDown(mbLeft, shift, x, y);
      break;
    case WM_RBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
      MouseDown(mbRight, shift | (message == WM_RBUTTONDBLCLK && doubleClicks ? TShiftState{ssDouble} : TShiftState{0}), x, y);
      break;
    case WM_MBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
      MouseDown(mbMiddle, shift | (message == WM_MBUTTONDBLCLK && doubleClicks ? TShiftState{ssDouble} : TShiftState{0}), x, y);
      break;
    case WM_LBUTTONUP: {
      const bool clicked = std::exchange(FClicked, false);
      // Only a release inside the client area clicks: with a width of 80, x = 80 is already
      // outside.
      if (clicked && x >= 0 && y >= 0 && x < FWidth && y < FHeight)
        Click();
      if (*alive)
        MouseUp(mbLeft, shift, x, y);
      break;
    }
    case WM_RBUTTONUP:
      MouseUp(mbRight, shift, x, y);
      break;
    case WM_MBUTTONUP:
      MouseUp(mbMiddle, shift, x, y);
      break;
    default:
      break;
  }
  return 0;
}

void TControl::BeginDrag(bool Immediate, int Threshold) { DragManager.BeginDrag(*this, Immediate, Threshold); }

bool TControl::Dragging() const { return DragManager.Dragging() && DragManager.Source() == this; }

void TControl::EndDrag(bool Drop) {
  if (DragManager.Source() == this)
    DragManager.EndDrag(Drop);
}

void TControl::DoStartDrag() {
  if (OnStartDrag)
    OnStartDrag(this);
}

void TControl::DragOver(TControl* Source, int X, int Y, TDragState State, bool& Accept) {
  // With no OnDragOver the control refuses every drop.
  Accept = static_cast<bool>(OnDragOver);
  if (OnDragOver)
    OnDragOver(this, Source, X, Y, State, Accept);
}

void TControl::DragDrop(TControl* Source, int X, int Y) {
  if (OnDragDrop)
    OnDragDrop(this, Source, X, Y);
}

void TControl::DoEndDrag(TControl* Target, int X, int Y) {
  if (OnEndDrag)
    OnEndDrag(this, Target, X, Y);
}

void TControl::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (OnMouseDown)
    OnMouseDown(this, Button, Shift, X, Y);
}

void TControl::MouseMove(TShiftState Shift, int X, int Y) {
  if (OnMouseMove)
    OnMouseMove(this, Shift, X, Y);
}

void TControl::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (OnMouseUp)
    OnMouseUp(this, Button, Shift, X, Y);
}

void TControl::Click() {
  if (OnClick)
    OnClick(this);
}

void TControl::DblClick() {
  if (OnDblClick)
    OnDblClick(this);
}

bool TControl::DoMouseWheel(TShiftState Shift, int WheelDelta, POINT MousePos) {
  bool handled = false;
  if (OnMouseWheel)
    OnMouseWheel(this, Shift, WheelDelta, MousePos, handled);
  return handled;
}

void TControl::Resize() {
  if (OnResize)
    OnResize(this);
}

bool IsControlWithin(const TControl* control, const TControl* ancestor) {
  // The walk starts at control itself, so a control counts as within itself.
  for (const TControl* c = control; c; c = c->Parent())
    if (c == ancestor)
      return true;
  return false;
}

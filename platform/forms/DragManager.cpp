/*
 * The global DragManager follows one drag of a control from BeginDrag, through the mouse messages
 * passed to HandleMouse, to EndDrag. Until the pointer passes the threshold nothing is sent to any
 * control, and a release in that time ends the drag silently. Once started, each move finds the
 * control under the pointer through MouseRouter, asks it with DragOver, and sets the cursor from
 * its answer. Every call into a control may end the drag or free a control, so the state is
 * checked again after each one, and ControlGone drops pointers to controls that go away.
 */
#include "platform/forms/DragManager.h"

#include <cstdlib>

#include "platform/forms/Control.h"
#include "platform/forms/MouseRouter.h"
#include "platform/forms/WinControl.h"

TDragManager DragManager;

namespace {

bool IsRelease(UINT message) { return message == WM_LBUTTONUP || message == WM_RBUTTONUP || message == WM_MBUTTONUP; }

POINT ToClient(const TControl& control, POINT screenPoint) { return control.ScreenToClient(screenPoint); }

}  // namespace

// A second BeginDrag while a drag is active, even one still waiting for its threshold, is ignored.
// A Threshold of 0 starts the drag on a one-pixel move.
void TDragManager::BeginDrag(TControl& source, bool Immediate, int Threshold) {
  if (FSource)
    return;
  FSource = &source;
  FTarget = nullptr;
  FAccepted = false;
  FStarted = false;
  GetCursorPos(&FStartPoint);
  FLastPoint = FStartPoint;
  FThreshold = Threshold >= 0 ? Threshold : GetSystemMetrics(SM_CXDRAG);
  if (Immediate)
    Start();
}

void TDragManager::Start() {
  FStarted = true;
  // The source is kept aside so that it can be compared with FSource once its start handler has
  // returned.
  TControl* source = FSource;
  source->DoStartDrag();
  // The start handler may have ended the drag or freed the source.
  if (FSource == source && FStarted)
    MoveTo(FLastPoint);
}

// While the drag waits for its threshold, messages it does not take return false so that the
// window handles them as usual. Example: start (100,100), threshold 4, a move to (103,105) differs
// by 5 in y, which is more than 4, so the drag starts there.
bool TDragManager::HandleMouse(UINT message, POINT screenPoint, bool lastRelease) {
  if (!FSource)
    return false;
  if (!FStarted) {
    if (IsRelease(message)) {
      Finish();
      return false;
    }
    if (message == WM_MOUSEMOVE && (std::abs(screenPoint.x - FStartPoint.x) > FThreshold ||
                                    std::abs(screenPoint.y - FStartPoint.y) > FThreshold)) {
      FLastPoint = screenPoint;
      Start();
      return true;
    }
    return false;
  }
  if (message == WM_MOUSEMOVE) {
    MoveTo(screenPoint);
    return true;
  }
  // A left release always drops; a right or middle release drops only when lastRelease says no
  // button is still down, and otherwise the drag goes on.
  if (IsRelease(message)) {
    FLastPoint = screenPoint;
    if (lastRelease || message == WM_LBUTTONUP)
      EndDrag(true);
    return true;
  }
  // Another button pressed during the drag cancels it, as Esc does.
  EndDrag(false);
  return true;
}

// A new control under the pointer gets leave and enter; the same one gets a move. FSource is
// checked afterwards because a DragOver handler may have ended the drag. Not accepted shows
// crNoDrop.
void TDragManager::MoveTo(POINT screenPoint) {
  FLastPoint = screenPoint;
  TControl* under = MouseRouter.ControlAtScreen(screenPoint);
  if (under != FTarget)
    SetTarget(under, screenPoint);
  else if (FTarget)
    FAccepted = AskTarget(FTarget, screenPoint, dsDragMove);
  if (!FSource)
    return;
  const HCURSOR cursor = CursorHandle(FAccepted ? FSource->DragCursor() : crNoDrop);
  if (cursor)
    ::SetCursor(cursor);
}

// FTarget and FAccepted are cleared before the leave is sent, so that during its handler the
// previous control is no longer the target.
void TDragManager::SetTarget(TControl* target, POINT screenPoint) {
  if (FTarget) {
    TControl* previous = FTarget;
    FTarget = nullptr;
    FAccepted = false;
    AskTarget(previous, screenPoint, dsDragLeave);
  }
  FTarget = target;
  FAccepted = target && AskTarget(target, screenPoint, dsDragEnter);
}

// accept starts true, so a DragOver that leaves it alone accepts. The point is in the target's
// client coordinates.
bool TDragManager::AskTarget(TControl* target, POINT screenPoint, TDragState state) {
  if (!FSource)
    return false;
  const POINT point = ToClient(*target, screenPoint);
  bool accept = true;
  target->DragOver(FSource, point.x, point.y, state, accept);
  return accept;
}

// A drop goes only to a target that accepted; otherwise the current target gets a leave. A drag
// that never started only finishes, with no call to the source. DoEndDrag gets the point in the
// target's coordinates after a drop, in the source's coordinates otherwise.
void TDragManager::EndDrag(bool Drop) {
  if (!FSource)
    return;
  TControl* source = FSource;
  TControl* target = (Drop && FAccepted) ? FTarget : nullptr;
  const POINT screenPoint = FLastPoint;
  if (!FStarted) {
    Finish();
    return;
  }
  if (FTarget && !target) {
    TControl* left = FTarget;
    FTarget = nullptr;
    AskTarget(left, screenPoint, dsDragLeave);
  }
  POINT point = ToClient(*source, screenPoint);
  if (target) {
    point = ToClient(*target, screenPoint);
    target->DragDrop(source, point.x, point.y);
  }
  // The drop handler may have freed the source or the target.
  if (FSource != source)
    return;
  // FTarget no longer matching means ControlGone cleared it during the drop, so the source is told
  // there was no target.
  if (target && FTarget != target)
    target = nullptr;
  // Finish comes before the source's handlers, so they may begin a new drag.
  Finish();
  if (!Drop)
    source->DragCanceled();
  source->DoEndDrag(target, point.x, point.y);
}

void TDragManager::Finish() {
  FSource = nullptr;
  FTarget = nullptr;
  FAccepted = false;
  FStarted = false;
}

// A vanished source ends the drag with no events; a vanished target is just forgotten, so the next
// move treats the control under the pointer as new.
void TDragManager::ControlGone(TControl* control) {
  if (control == FSource)
    Finish();
  else if (control == FTarget) {
    FTarget = nullptr;
    FAccepted = false;
  }
}

#include "platform/forms/MouseRouter.h"

#include <windowsx.h>

#include "platform/forms/Application.h"
#include "platform/forms/ControlTypes.h"
#include "platform/forms/DragManager.h"
#include "platform/forms/WinControl.h"

TMouseRouter MouseRouter;

namespace {

bool IsWheel(UINT message) { return message == WM_MOUSEWHEEL || message == WM_MOUSEHWHEEL; }

bool IsPress(UINT message) {
  switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
      return true;
    default:
      return false;
  }
}

bool IsRelease(UINT message) { return message == WM_LBUTTONUP || message == WM_RBUTTONUP || message == WM_MBUTTONUP; }

// The offset of a control's client area inside the window control that hosts it.
POINT OffsetInWindow(const TControl* control, const TWinControl& window) {
  POINT offset{0, 0};
  for (const TControl* c = control; c && c != &window; c = c->Parent()) {
    offset.x += c->Left();
    offset.y += c->Top();
  }
  return offset;
}

}  // namespace

TControl* TMouseRouter::ControlAtScreen(POINT screenPoint) const {
  TWinControl* window = TWinControl::FindControl(WindowFromPoint(screenPoint));
  if (!window)
    return nullptr;
  if (!window->EnabledInTree())
    return nullptr;
  TControl* child = window->ControlAtPos(window->ScreenToClient(screenPoint), false);
  return child ? child : window;
}

LRESULT TMouseRouter::Route(TWinControl& window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (IsWheel(message))
    return RouteWheel(message, wParam, lParam);
  POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  if (message == WM_MOUSEMOVE) {
    const HWND handle = window.Handle();
    TrackLeave(handle);
    SetControlUnderPointer(ControlAtScreen(window.ClientToScreen(point)));
    // An enter or leave handler may have freed the window's control, or destroyed its window.
    if (TWinControl::FindControl(handle) != &window)
      return 0;
  }
  TControl* target = (FCapture && FCaptureWindow == window.Handle()) ? FCapture : nullptr;
  if (!target) {
    TControl* child = window.ControlAtPos(point, false);
    target = child ? child : &window;
  }
  if (IsPress(message))
    Application.CancelHint();
  if (IsPress(message) && !FCapture && (target->ControlStyle() & csCaptureMouse)) {
    FCapture = target;
    FCaptureWindow = window.Handle();
    SetCapture(FCaptureWindow);
  }
  // Released before the handler runs: a handler that opens a modal loop must not keep the mouse.
  const bool lastRelease = IsRelease(message) && (wParam & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON)) == 0;
  if (lastRelease && FCapture && FCaptureWindow == window.Handle()) {
    FCapture = nullptr;
    FCaptureWindow = nullptr;
    ReleaseCapture();
  }
  // While a control is dragged, the mouse drives the drag instead of the controls under it.
  if (DragManager.Active() && DragManager.HandleMouse(message, window.ClientToScreen(point), lastRelease))
    return 0;
  if (target == &window)
    return window.DispatchMouse(message, wParam, lParam);
  const POINT offset = OffsetInWindow(target, window);
  return target->Perform(message, wParam, MAKELPARAM(point.x - offset.x, point.y - offset.y));
}

// Each notch goes to the control under the pointer, and up to its parents while none handles it.
LRESULT TMouseRouter::RouteWheel(UINT message, WPARAM wParam, LPARAM lParam) {
  const POINT screenPoint{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  TControl* target = ControlAtScreen(screenPoint);
  if (!target)
    return 0;
  const TShiftState shift = MouseShiftState(GET_KEYSTATE_WPARAM(wParam));
  FWheelRemainder += GET_WHEEL_DELTA_WPARAM(wParam);
  int sign = (message == WM_MOUSEHWHEEL) ? -1 : 1;  // a horizontal notch to the right scrolls like one down
  const std::weak_ptr<const bool> targetAlive = target->AliveToken();
  while (FWheelRemainder >= WHEEL_DELTA || FWheelRemainder <= -WHEEL_DELTA) {
    const int notch = FWheelRemainder > 0 ? WHEEL_DELTA : -WHEEL_DELTA;
    FWheelRemainder -= notch;
    if (targetAlive.expired() || !*targetAlive.lock())
      break;  // a handler freed the control under the pointer
    for (TControl* control = target; control;) {
      const std::weak_ptr<const bool> alive = control->AliveToken();
      if (control->EnabledInTree() && control->DoMouseWheel(shift, notch * sign, screenPoint))
        break;
      if (!*alive.lock())
        break;
      control = control->Parent();
    }
  }
  return 0;
}

void TMouseRouter::TrackLeave(HWND window, bool nonClient) {
  if (window == FTrackedWindow && nonClient == FTrackedNonClient)
    return;
  TRACKMOUSEEVENT track{sizeof(track), static_cast<DWORD>(TME_LEAVE | (nonClient ? TME_NONCLIENT : 0)), window, 0};
  if (TrackMouseEvent(&track)) {
    FTrackedWindow = window;
    FTrackedNonClient = nonClient;
  }
}

void TMouseRouter::NonClientMove(TWinControl& window) {
  TrackLeave(window.Handle(), true);
  SetControlUnderPointer(window.EnabledInTree() ? &window : nullptr);
}

void TMouseRouter::WindowLeft(HWND window) {
  if (window != FTrackedWindow)
    return;
  FTrackedWindow = nullptr;
  POINT cursor{};
  GetCursorPos(&cursor);
  SetControlUnderPointer(ControlAtScreen(cursor));
}

void TMouseRouter::CaptureLost(HWND window) {
  if (FCaptureWindow != window)
    return;
  FCapture = nullptr;
  FCaptureWindow = nullptr;
  DragManager.EndDrag(false);
}

void TMouseRouter::SetControlUnderPointer(TControl* control) {
  if (control == FUnderPointer)
    return;
  TControl* previous = FUnderPointer;
  FUnderPointer = control;
  if (previous)
    previous->Perform(CM_MOUSELEAVE);
  // A leave handler may have freed or hidden the new control; ControlGone has cleared it then.
  if (FUnderPointer == control && control)
    control->Perform(CM_MOUSEENTER);
  Application.HintPointerChanged(FUnderPointer);
}

void TMouseRouter::CancelCapture() {
  TControl* captured = std::exchange(FCapture, nullptr);
  const HWND window = std::exchange(FCaptureWindow, nullptr);
  if (window && GetCapture() == window)
    ReleaseCapture();
  if (captured)
    captured->Perform(WM_CANCELMODE);
  // Without the capture a drag cannot see its release.
  DragManager.EndDrag(false);
}

void TMouseRouter::ControlHidden(TControl* control) {
  if (FCapture && IsControlWithin(FCapture, control))
    CancelCapture();
  if (FUnderPointer && IsControlWithin(FUnderPointer, control))
    SetControlUnderPointer(nullptr);
}

void TMouseRouter::ControlDisabled(TControl* control) {
  if (FCapture && IsControlWithin(FCapture, control))
    CancelCapture();
}

void TMouseRouter::ControlGone(TControl* control) {
  DragManager.ControlGone(control);
  Application.HintControlGone(control);
  if (FUnderPointer == control)
    FUnderPointer = nullptr;
  if (FCapture == control) {
    FCapture = nullptr;
    if (GetCapture() == FCaptureWindow)
      ReleaseCapture();
    FCaptureWindow = nullptr;
  }
}

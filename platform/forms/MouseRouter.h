#pragma once
#include <windows.h>

class TControl;
class TWinControl;

// The program-wide state of the mouse: which control holds the capture, which one is under the pointer
// (for enter and leave, switched on every move), and the part of a wheel notch not yet handed out.
// Windows hand it their mouse messages; it finds the control each one is for.
class TMouseRouter {
public:
  // A mouse message arrived at window control `window`: hands it, in the target's coordinates, to the
  // control it is for. Answers the message's result.
  LRESULT Route(TWinControl& window, UINT message, WPARAM wParam, LPARAM lParam);
  // The pointer moved over the non-client part of a window control (a child may answer the hit test with
  // a caption-button code): that control is under the pointer now.
  void NonClientMove(TWinControl& window);
  // The pointer left `window` (WM_MOUSELEAVE, WM_NCMOUSELEAVE): the control under it is found afresh.
  void WindowLeft(HWND window);
  // The control or window lost the capture to someone else.
  void CaptureLost(HWND window);

  TControl* ControlUnderPointer() const { return FUnderPointer; }
  TControl* CaptureControl() const { return FCapture; }
  // The control under a screen point: the window there (when it is one of ours) or the windowless
  // child of it under the point; hidden and disabled controls are looked through.
  TControl* ControlAtScreen(POINT screenPoint) const;
  // Forgets a control that is going away (no message reaches it any more).
  void ControlGone(TControl* control);
  // A control (or a parent of it) is hidden or leaves its parent: it is left, and loses the capture.
  void ControlHidden(TControl* control);
  // A disabled control (or one under it) loses the capture; it stays under the pointer.
  void ControlDisabled(TControl* control);

private:
  void SetControlUnderPointer(TControl* control);
  // Takes the capture from its control, which hears WM_CANCELMODE (a press it will not see released).
  void CancelCapture();
  void TrackLeave(HWND window, bool nonClient = false);
  LRESULT RouteWheel(UINT message, WPARAM wParam, LPARAM lParam);

  TControl* FUnderPointer = nullptr;  // not owned
  TControl* FCapture = nullptr;       // not owned
  HWND FCaptureWindow = nullptr;
  HWND FTrackedWindow = nullptr;
  bool FTrackedNonClient = false;
  int FWheelRemainder = 0;
};

extern TMouseRouter MouseRouter;

#include "toolkit/ZelSystemButton.h"

#include <windowsx.h>

#include "platform/forms/CanvasGraphics.h"
#include "toolkit/Win11Painter.h"

namespace {

constexpr UINT HoverCheckInterval = 100;

bool IsNonClientPress(UINT message) {
  switch (message) {
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK:
    case WM_NCRBUTTONDOWN:
    case WM_NCRBUTTONDBLCLK:
    case WM_NCMBUTTONDOWN:
    case WM_NCMBUTTONDBLCLK:
      return true;
    default:
      return false;
  }
}

// The button a non-client release lets go of; false for other messages.
bool NonClientReleaseButton(UINT message, TMouseButton& button) {
  switch (message) {
    case WM_NCLBUTTONUP:
      button = mbLeft;
      return true;
    case WM_NCRBUTTONUP:
      button = mbRight;
      return true;
    case WM_NCMBUTTONUP:
      button = mbMiddle;
      return true;
    default:
      return false;
  }
}

}  // namespace

TZelSystemButton::TZelSystemButton(TComponent* owner) : TZelControl(owner) {
  // Clicks come from MouseUp, not from the base's click.
  SetControlStyle(ControlStyle() & ~csClickEvents);
  SetBounds(Left(), Top(), 46, 32);
  SetTabStop(false);
}

TZelSystemButton::~TZelSystemButton() = default;

void TZelSystemButton::Click() {
  if (OnClicked)
    OnClicked(this);
}

void TZelSystemButton::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (IsClickRelease(Button, X, Y))
    Click();
  TZelControl::MouseUp(Button, Shift, X, Y);
}

LRESULT TZelSystemButton::WndProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCHITTEST) {
    const LRESULT hit = TZelControl::WndProc(message, wParam, lParam);
    return FButtonType == sbMaximize ? HTMAXBUTTON : hit;
  }
  if (FButtonType == sbMaximize && EnabledInTree() && HandleNonClientMouse(message, lParam))
    return 0;
  return TZelControl::WndProc(message, wParam, lParam);
}

// Presses and releases are handled whole: the default procedure would start the system's own
// caption-button tracking on this child window. They click as client ones do: a left release over the
// button after a left press on it.
bool TZelSystemButton::HandleNonClientMouse(UINT message, LPARAM lParam) {
  if (message == WM_NCMOUSEMOVE) {
    if (!FTimer) {
      FTimer = std::make_unique<TTimer>();
      FTimer->SetInterval(HoverCheckInterval);
      FTimer->OnTimer = [this] { HoverCheck(); };
    }
    FTimer->SetEnabled(true);
    if (!FHovered) {
      FHovered = true;
      Invalidate();
    }
    return false;  // the mouse router learns that the pointer is here
  }
  if (IsNonClientPress(message)) {
    if (message == WM_NCLBUTTONDOWN || message == WM_NCLBUTTONDBLCLK) {
      FMouseDown = true;
      Invalidate();
    }
    return true;
  }
  if (TMouseButton button; NonClientReleaseButton(message, button)) {
    const POINT point = ScreenToClient({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
    const bool clicked = IsClickRelease(button, point.x, point.y);
    FMouseDown = false;
    Invalidate();
    if (clicked)
      Click();
    return true;
  }
  return false;
}

bool TZelSystemButton::PointerOnButton() const {
  if (!Parent())
    return false;
  POINT cursor{};
  GetCursorPos(&cursor);
  const POINT client = ScreenToClient(cursor);
  return IsOverControl(client.x, client.y);
}

void TZelSystemButton::HoverCheck() {
  if (PointerOnButton())
    return;
  FTimer->SetEnabled(false);
  FHovered = false;
  FMouseDown = false;
  Invalidate();
}

void TZelSystemButton::Paint() {
  TZelControl::Paint();
  TCanvasGraphics graphics(Canvas());
  Painter->DrawSystemButton(Dpi(), *graphics, {0, 0, Width(), Height()}, FCaption, FButtonType, FShowCaption, FActive,
                            LookState());
}

#include "toolkit/ZelSystemButton.h"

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

bool IsNonClientRelease(UINT message) {
  return message == WM_NCLBUTTONUP || message == WM_NCRBUTTONUP || message == WM_NCMBUTTONUP;
}

}  // namespace

TZelSystemButton::TZelSystemButton(TComponent* owner) : TZelControl(owner) {
  // Clicks come from MouseUp, on any button, not from the base's left-button click.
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
  if (IsOverControl(X, Y))
    Click();
  TZelControl::MouseUp(Button, Shift, X, Y);
}

LRESULT TZelSystemButton::WndProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCHITTEST) {
    const LRESULT hit = TZelControl::WndProc(message, wParam, lParam);
    return FButtonType == sbMaximize ? HTMAXBUTTON : hit;
  }
  if (FButtonType == sbMaximize && EnabledInTree() && HandleNonClientMouse(message))
    return 0;
  return TZelControl::WndProc(message, wParam, lParam);
}

// Presses and releases are handled whole: the default procedure would start the system's own
// caption-button tracking on this child window.
bool TZelSystemButton::HandleNonClientMouse(UINT message) {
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
    FNonClientPressed = true;
    FMouseDown = message == WM_NCLBUTTONDOWN || message == WM_NCLBUTTONDBLCLK;
    Invalidate();
    return true;
  }
  if (IsNonClientRelease(message)) {
    const bool clicked = FNonClientPressed;
    FNonClientPressed = false;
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
  FNonClientPressed = false;
  Invalidate();
}

void TZelSystemButton::Paint() {
  TZelControl::Paint();
  TCanvasGraphics graphics(Canvas());
  Painter->DrawSystemButton(Dpi(), *graphics, {0, 0, Width(), Height()}, FCaption, FButtonType, FShowCaption, FActive,
                            LookState());
}

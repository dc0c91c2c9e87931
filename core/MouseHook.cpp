#include "core/MouseHook.h"

#include <exception>
#include <memory>

#include "core/FormScreencast.h"
#include "core/KeyTable.h"
#include "core/MouseHighlight.h"
#include "platform/forms/Application.h"
#include "platform/win/HookThreadPulse.h"

THookHandle MouseHookHandle;

namespace {

// Lives as long as the hook: see THookThreadPulse.
std::shared_ptr<THookThreadPulse> MouseHookPulse;

// A window that fails to handle the event must not take the hook down with it, nor keep the other
// window from seeing the event.
template <class F>
void Forward(F&& handle) noexcept {
  try {
    handle();
  } catch (...) {
    Application.HandleException(std::current_exception());
  }
}

void ForwardToHalo(WPARAM message) {
  if (!frmMouseHighlight)
    return;
  switch (message) {
    case WM_LBUTTONDOWN:
      frmMouseHighlight->SetMouseLDown(true);
      break;
    case WM_LBUTTONUP:
      frmMouseHighlight->SetMouseLDown(false);
      break;
    case WM_RBUTTONDOWN:
      frmMouseHighlight->SetMouseRDown(true);
      break;
    case WM_RBUTTONUP:
      frmMouseHighlight->SetMouseRDown(false);
      break;
    default:
      break;
  }
}

void ForwardToOverlay(WPARAM message) {
  if (frmScreencast && IsMouseMessage(message))
    frmScreencast->ProcessMouseDown(static_cast<UINT>(message));
}

}  // namespace

void InstallMouseHook() {
  UninstallMouseHook();
  auto pulse = THookThreadPulse::Share();
  MouseHookHandle = InstallLowLevelHook(WH_MOUSE_LL, MouseHookProc);
  MouseHookPulse = std::move(pulse);
}

void UninstallMouseHook() {
  MouseHookHandle.Reset();
  MouseHookPulse.reset();
}

LRESULT CALLBACK MouseHookProc(int nCode, WPARAM wParam, LPARAM lParam) {
  const LRESULT result = CallNextHookEx(MouseHookHandle.Get(), nCode, wParam, lParam);
  // Negative codes are the system's own business: passed on only. The event's data at lParam is not
  // read, so injected clicks count like real ones.
  if (nCode == HC_ACTION) {
    Forward([wParam] { ForwardToHalo(wParam); });
    Forward([wParam] { ForwardToOverlay(wParam); });
  }
  return result;
}

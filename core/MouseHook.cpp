#include "core/MouseHook.h"

#include <exception>
#include <memory>

#include "core/FormScreencast.h"
#include "core/InputQueue.h"
#include "core/MouseHighlight.h"
#include "platform/forms/Application.h"
#include "platform/win/HookThreadPulse.h"

THookHandle MouseHookHandle;

namespace {

// Live as long as the hook: see THookThreadPulse and TInputQueue.
std::shared_ptr<THookThreadPulse> MouseHookPulse;
std::shared_ptr<TInputQueue> MouseHookQueue;

// A window that fails to handle the event must not keep the other window from seeing it.
template <class F>
void Forward(F&& handle) noexcept {
  try {
    handle();
  } catch (...) {
    Application.HandleException(std::current_exception());
  }
}

bool IsHaloButtonMessage(UINT message) {
  return message == WM_LBUTTONDOWN || message == WM_LBUTTONUP || message == WM_RBUTTONDOWN ||
         message == WM_RBUTTONUP;
}

void ForwardToHalo(UINT message) {
  if (!frmMouseHighlight)
    return;
  // The pointer or a button is busy: a resting halo follows at the fast pace again.
  frmMouseHighlight->WakeFollow();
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

// From the message loop, right after the hook let the event go on.
void ShowMouseEvent(const TInputEvent& event) {
  Forward([&event] { ForwardToHalo(event.Message); });
  if (event.Message == WM_MOUSEMOVE)
    return;  // a move only wakes the halo
  Forward([&event] {
    if (frmScreencast)
      frmScreencast->ProcessMouseDown(event.Message, event.Modifiers);
  });
}

TInputEvent MouseEvent(UINT message) {
  TInputEvent event;
  event.Handler = ShowMouseEvent;
  event.Message = message;
  return event;
}

// What the hook records: a button event for the halo or the overlay, and a move that finds the halo at
// its resting pace (moves in a row are one on the queue). The rest of the moves, the wheel and the extra
// buttons concern neither.
void RecordMouseEvent(UINT message) {
  if (message == WM_MOUSEMOVE) {
    if (!frmMouseHighlight)
      return;
    frmMouseHighlight->NoteMouseMove();
    if (frmMouseHighlight->FollowResting())
      MouseHookQueue->Push(MouseEvent(message));
    return;
  }
  const bool forOverlay = frmScreencast && frmScreencast->ShowsMouseMessage(message);
  if (!forOverlay && !(frmMouseHighlight && IsHaloButtonMessage(message)))
    return;
  TInputEvent event = MouseEvent(message);
  // A cap shows the modifiers held at the click.
  if (forOverlay)
    event.Modifiers = frmScreencast->ModifierReader();
  MouseHookQueue->Push(event);
}

}  // namespace

void InstallMouseHook() {
  UninstallMouseHook();
  auto pulse = THookThreadPulse::Share();
  auto queue = TInputQueue::Share();
  MouseHookHandle = InstallLowLevelHook(WH_MOUSE_LL, MouseHookProc);
  MouseHookPulse = std::move(pulse);
  MouseHookQueue = std::move(queue);
}

void UninstallMouseHook() {
  MouseHookHandle.Reset();
  if (MouseHookQueue)
    MouseHookQueue->Drop(ShowMouseEvent);
  MouseHookQueue.reset();
  MouseHookPulse.reset();
}

LRESULT CALLBACK MouseHookProc(int nCode, WPARAM wParam, LPARAM lParam) {
  const LRESULT result = CallNextHookEx(MouseHookHandle.Get(), nCode, wParam, lParam);
  // Negative codes are the system's own business: passed on only. The event's data at lParam is not
  // read, so injected clicks count like real ones. The event is only recorded here: the halo and the
  // overlay react from the message loop once it is on its way.
  if (nCode == HC_ACTION && MouseHookQueue)
    Forward([wParam] { RecordMouseEvent(static_cast<UINT>(wParam)); });
  return result;
}

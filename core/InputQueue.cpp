#include "core/InputQueue.h"

#include <algorithm>
#include <exception>

#include "platform/forms/Application.h"
#include "platform/rtl/Errors.h"
#include "platform/rtl/ThreadShared.h"

namespace {

constexpr wchar_t QueueWindowClass[] = L"TapglowInputQueue";
constexpr UINT WM_HANDLE_INPUT = WM_APP + 0x131;
constexpr UINT_PTR WakeTimerId = 1;

// A press or release of a mouse button (the low-level hook reports no double clicks).
bool IsButtonEvent(const TInputEvent& event) {
  switch (event.Message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_XBUTTONDOWN:
    case WM_XBUTTONUP:
      return true;
    default:
      return false;
  }
}

}  // namespace

TInputQueue::TInputQueue() {
  RegisterWindowClass(QueueWindowClass, 0, nullptr, nullptr);
  if (!CreateWindowExW(0, QueueWindowClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, GetModuleHandleW(nullptr),
                       static_cast<TWindowTarget*>(this)))
    throw EError("the input queue's window cannot be created");
}

TInputQueue::~TInputQueue() {
  // A wake-up still posted goes with the window.
  if (FWindow)
    Unhook(FWindow.Get());
}

std::shared_ptr<TInputQueue> TInputQueue::Share() { return ShareForThisThread<TInputQueue>(); }

void TInputQueue::Push(const TInputEvent& event) {
  const bool merges = event.Message == WM_MOUSEMOVE && !FEvents.empty() &&
                      FEvents.back().Message == WM_MOUSEMOVE && FEvents.back().Handler == event.Handler;
  if (merges)
    FEvents.back() = event;
  else if (MakeRoomFor(event))
    FEvents.push_back(event);
  // While the events are being handled the loop there takes this one too.
  if (!FWakePending && !FHandling)
    Wake();
}

bool TInputQueue::MakeRoomFor(const TInputEvent& event) {
  if (FEvents.size() < MaxWaiting)
    return true;
  const auto oldestKeyOrMove = std::ranges::find_if_not(FEvents, IsButtonEvent);
  if (oldestKeyOrMove != FEvents.end())
    FEvents.erase(oldestKeyOrMove);
  else if (IsButtonEvent(event))
    FEvents.pop_front();
  else
    return false;  // the one key or move among them is this one
  return true;
}

void TInputQueue::Wake() {
  if (PostMessageW(FWindow.Get(), WM_HANDLE_INPUT, 0, 0))
    FWakePending = true;
  else
    // A full message queue refuses the post; a timer needs no room in it.
    FWakePending = SetTimer(FWindow.Get(), WakeTimerId, 1, nullptr) != 0;
}

void TInputQueue::Drop(TInputEvent::THandler handler) {
  std::erase_if(FEvents, [handler](const TInputEvent& event) { return event.Handler == handler; });
}

void TInputQueue::HandleWaiting() {
  FWakePending = false;
  // A handler that waits for messages lets the hooks run and this be called again: the loop below
  // goes on with what they add, so the order stays.
  if (FHandling)
    return;
  // A handler may remove the last hook, and with it this queue.
  const std::shared_ptr<TInputQueue> self = weak_from_this().lock();
  FHandling = true;
  while (!FEvents.empty()) {
    const TInputEvent event = FEvents.front();
    FEvents.pop_front();
    try {
      event.Handler(event);
    } catch (...) {
      // The event is not shown; the others still are.
      Application.HandleException(std::current_exception());
    }
  }
  FHandling = false;
}

LRESULT TInputQueue::WndProc(UINT message, WPARAM wParam, LPARAM lParam) {
  const bool wakeTimer = message == WM_TIMER && wParam == WakeTimerId;
  if (wakeTimer)
    KillTimer(FWindow.Get(), WakeTimerId);
  if (message == WM_HANDLE_INPUT || wakeTimer) {
    HandleWaiting();
    return 0;
  }
  return DefWindowProcW(FWindow.Get(), message, wParam, lParam);
}

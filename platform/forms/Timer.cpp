#include "platform/forms/Timer.h"

#include "platform/rtl/Errors.h"
#include "platform/win/SystemCalls.h"

namespace {

constexpr wchar_t TimerWindowClass[] = L"TapglowTimerWindow";

}  // namespace

TTimer::TTimer() {
  RegisterWindowClass(TimerWindowClass, 0, nullptr, nullptr);
  if (!CreateWindowExW(0, TimerWindowClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, GetModuleHandleW(nullptr),
                       static_cast<TWindowTarget*>(this)))
    throw EError("the timer window cannot be created");
  Restart();
}

TTimer::~TTimer() {
  FRunning.Reset();
  // No message may reach this object once its destruction has begun.
  if (FWindow)
    Unhook(FWindow.Get());
}

void TTimer::SetEnabled(bool value) {
  if (FEnabled == value)
    return;
  FEnabled = value;
  Restart();
}

void TTimer::SetInterval(UINT value) {
  if (FInterval == value)
    return;
  FInterval = value;
  Restart();
}

void TTimer::Restart() {
  FRunning.Reset();
  if (!FEnabled || FInterval == 0 || !FWindow)
    return;
  const UINT_PTR id = ++FLastTimerId;
  if (SystemCalls().SetTimer(FWindow.Get(), id, FInterval) == 0) {
    // A timer that says it is enabled must be counting: the owner that enables only a disabled timer
    // would otherwise never see it tick again. Enabling it later tries again.
    FEnabled = false;
    throw EError("no timer is available");
  }
  FRunning.Attach({FWindow.Get(), id});
}

void TTimer::WindowDestroyed() {
  // The system killed the window's timers with it.
  FRunning.Detach();
  FWindow.Detach();
}

LRESULT TTimer::WndProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_TIMER) {
    TimerMessage(wParam);
    return 0;
  }
  return DefWindowProcW(FWindow.Get(), message, wParam, lParam);
}

void TTimer::TimerMessage(UINT_PTR timerId) {
  if (!FRunning || timerId != FRunning.Get().Id)
    return;
  // A copy, because the handler may free this timer and with it OnTimer. Nothing of this object is
  // touched after the call.
  const auto handler = OnTimer;
  if (handler)
    handler();
}

#include "platform/forms/Timer.h"

#include <exception>
#include <string>

#include "platform/rtl/Errors.h"

namespace {

constexpr const wchar_t* TimerWindowClass = L"TapglowTimerWindow";

// One class for the windows of all timers, registered on first use.
void RegisterTimerWindowClass(WNDPROC windowProc) {
  static const bool registered = [windowProc] {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = windowProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = TimerWindowClass;
    return RegisterClassExW(&windowClass) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
  }();
  if (!registered)
    throw EError("the timer window class cannot be registered");
}

void ReportDroppedException(const char* what) noexcept {
  // No allocation here: a report that fails must not end the program from a noexcept handler.
  OutputDebugStringA("Timer handler failed: ");
  OutputDebugStringA(what);
  OutputDebugStringA("\n");
}

}  // namespace

TTimer::TTimer() {
  RegisterTimerWindowClass(&TTimer::WindowProc);
  FWindow.reset(CreateWindowExW(0, TimerWindowClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                GetModuleHandleW(nullptr), this));
  if (!FWindow)
    throw EError("the timer window cannot be created");
  Restart();
}

TTimer::~TTimer() {
  Stop();
  // No message may reach this object once its destruction has begun.
  SetWindowLongPtrW(FWindow.get(), GWLP_USERDATA, 0);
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
  Stop();
  if (!FEnabled || FInterval == 0)
    return;
  ++FTimerId;
  if (SetTimer(FWindow.get(), FTimerId, FInterval, nullptr) == 0)
    throw EError("no timer is available");
  FRunning = true;
}

void TTimer::Stop() {
  if (FRunning)
    KillTimer(FWindow.get(), FTimerId);
  FRunning = false;
}

LRESULT CALLBACK TTimer::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  } else if (message == WM_TIMER) {
    if (auto* timer = reinterpret_cast<TTimer*>(GetWindowLongPtrW(window, GWLP_USERDATA)))
      timer->TimerMessage(wParam);
    return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

void TTimer::TimerMessage(UINT_PTR timerId) noexcept {
  if (!FRunning || timerId != FTimerId)
    return;
  try {
    // A copy, because the handler may free this timer and with it OnTimer. Nothing of this object is
    // touched after the call.
    const auto handler = OnTimer;
    if (handler)
      handler();
  } catch (const std::exception& e) {
    ReportDroppedException(e.what());
  } catch (...) {
    ReportDroppedException("unknown exception");
  }
}

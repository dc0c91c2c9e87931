#pragma once
#include <windows.h>

#include <functional>

#include "platform/forms/WindowHandle.h"
#include "platform/forms/WindowTarget.h"
#include "platform/rtl/UniqueHandle.h"

// A window-message timer: OnTimer runs on the thread that created the timer, from its message loop.
// Enabling a disabled timer or giving it a new Interval starts the count afresh; setting a value it
// already has changes nothing. An Interval of 0 never fires. Each timer has its own hidden
// message-only window. A timer Windows refuses to start raises and is left disabled.
class TTimer final : private TWindowTarget {
public:
  // Enabled, with an Interval of 1000 ms.
  TTimer();
  ~TTimer();
  TTimer(const TTimer&) = delete;
  TTimer& operator=(const TTimer&) = delete;

  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool value);
  // Milliseconds.
  UINT Interval() const { return FInterval; }
  void SetInterval(UINT value);

  // May free the timer itself. What it raises goes to the application's last-chance handler, and the
  // timer goes on.
  std::function<void()> OnTimer;

private:
  // A count started with SetTimer: killed on the same window with the same id.
  struct TRunningTraits {
    struct TValue {
      HWND Window;
      UINT_PTR Id;
    };
    static TValue Invalid() noexcept { return {nullptr, 0}; }
    static bool IsValid(const TValue& value) noexcept { return value.Window != nullptr; }
    static void Close(const TValue& value) noexcept { KillTimer(value.Window, value.Id); }
  };

  LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void WindowCreated(HWND window) override { FWindow.Attach(window); }
  void WindowDestroyed() override;
  void Restart();
  void TimerMessage(UINT_PTR timerId);

  bool FEnabled = true;
  UINT FInterval = 1000;
  TWindowHandle FWindow;
  // Every start uses a new id, so a tick of an earlier count still in the queue is told apart.
  UINT_PTR FLastTimerId = 0;
  TUniqueHandle<TRunningTraits> FRunning;
};

#pragma once
#include <windows.h>

#include <functional>
#include <memory>
#include <type_traits>

// A window-message timer: OnTimer runs on the thread that created the timer, from its message loop.
// Enabling a disabled timer or giving it a new Interval starts the count afresh; setting a value it
// already has changes nothing. An Interval of 0 never fires. Each timer has its own hidden
// message-only window, so it needs nothing else of the forms layer.
class TTimer {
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

  // May free the timer itself. Exceptions thrown by it are dropped.
  std::function<void()> OnTimer;

private:
  struct TWindowDestroyer {
    void operator()(HWND window) const { DestroyWindow(window); }
  };
  using TWindowHandle = std::unique_ptr<std::remove_pointer_t<HWND>, TWindowDestroyer>;

  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  void Restart();
  void Stop();
  void TimerMessage(UINT_PTR timerId) noexcept;

  bool FEnabled = true;
  UINT FInterval = 1000;
  TWindowHandle FWindow;
  // Every start uses a new id, so a tick of an earlier count still in the queue is told apart.
  UINT_PTR FTimerId = 0;
  bool FRunning = false;
};

#pragma once
#include <windows.h>

#include <utility>

// Owns a window and destroys it. A window can also be destroyed by the system (with its owner, say):
// its owner object then calls Detach from WM_NCDESTROY so the dead handle is never destroyed again.
class TWindowHandle {
public:
  TWindowHandle() = default;
  explicit TWindowHandle(HWND window) : FWindow(window) {}
  ~TWindowHandle() { Reset(); }
  TWindowHandle(TWindowHandle&& other) noexcept : FWindow(std::exchange(other.FWindow, nullptr)) {}
  TWindowHandle& operator=(TWindowHandle&& other) noexcept {
    if (this != &other) {
      Reset();
      FWindow = std::exchange(other.FWindow, nullptr);
    }
    return *this;
  }

  HWND Get() const { return FWindow; }
  explicit operator bool() const { return FWindow != nullptr; }
  void Attach(HWND window) {
    Reset();
    FWindow = window;
  }
  HWND Detach() { return std::exchange(FWindow, nullptr); }
  void Reset() {
    if (HWND window = std::exchange(FWindow, nullptr))
      DestroyWindow(window);
  }

private:
  HWND FWindow = nullptr;
};

#pragma once
#include <windows.h>

#include <utility>

// Owns an installed Windows hook and removes it. Removal failures are ignored: the hook is gone either
// way once its thread ends.
class THookHandle {
public:
  THookHandle() = default;
  explicit THookHandle(HHOOK hook) : FHook(hook) {}
  ~THookHandle() { Reset(); }
  THookHandle(THookHandle&& other) noexcept : FHook(std::exchange(other.FHook, nullptr)) {}
  THookHandle& operator=(THookHandle&& other) noexcept {
    if (this != &other) {
      Reset();
      FHook = std::exchange(other.FHook, nullptr);
    }
    return *this;
  }

  HHOOK Get() const { return FHook; }
  explicit operator bool() const { return FHook != nullptr; }
  void Reset() {
    if (HHOOK hook = std::exchange(FHook, nullptr))
      UnhookWindowsHookEx(hook);
  }

private:
  HHOOK FHook = nullptr;
};

// Installs a low-level hook for the whole desktop, called back on this thread; EError when refused.
THookHandle InstallLowLevelHook(int kind, HOOKPROC procedure);

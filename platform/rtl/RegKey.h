#pragma once
#include <windows.h>

#include <utility>

// Owns an opened registry key and closes it. The predefined root keys are never owned.
class TRegKey {
 public:
  TRegKey() = default;
  explicit TRegKey(HKEY key) : FKey(key) {}
  ~TRegKey() { Reset(); }
  TRegKey(TRegKey&& other) noexcept : FKey(std::exchange(other.FKey, nullptr)) {}
  TRegKey& operator=(TRegKey&& other) noexcept {
    if (this != &other) {
      Reset();
      FKey = std::exchange(other.FKey, nullptr);
    }
    return *this;
  }

  HKEY Get() const { return FKey; }
  HKEY* Receive() {
    Reset();
    return &FKey;
  }
  explicit operator bool() const { return FKey != nullptr; }
  void Reset() {
    if (HKEY key = std::exchange(FKey, nullptr))
      RegCloseKey(key);
  }

 private:
  HKEY FKey = nullptr;
};

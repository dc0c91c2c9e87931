#pragma once
#include <windows.h>

#include <utility>

// Owns a file handle from CreateFileW and closes it.
class TFileHandle {
public:
  explicit TFileHandle(HANDLE handle) : FHandle(handle) {}
  ~TFileHandle() {
    if (*this)
      CloseHandle(FHandle);
  }
  TFileHandle(TFileHandle&& other) noexcept : FHandle(std::exchange(other.FHandle, INVALID_HANDLE_VALUE)) {}
  TFileHandle& operator=(TFileHandle&& other) noexcept {
    std::swap(FHandle, other.FHandle);
    return *this;
  }

  explicit operator bool() const { return FHandle != INVALID_HANDLE_VALUE && FHandle != nullptr; }
  HANDLE Get() const { return FHandle; }

private:
  HANDLE FHandle;
};

#pragma once
#include <windows.h>

#include <string>
#include <utility>

#include "platform/rtl/Errors.h"

// A registry operation that Windows refused.
class ERegistryException : public EError {
public:
  using EError::EError;
};

// Owns an open registry key and closes it.
class TRegistryKey {
public:
  TRegistryKey() = default;
  ~TRegistryKey() {
    if (FKey)
      RegCloseKey(FKey);
  }
  TRegistryKey(TRegistryKey&& other) noexcept : FKey(std::exchange(other.FKey, nullptr)) {}
  TRegistryKey& operator=(TRegistryKey&& other) noexcept {
    std::swap(FKey, other.FKey);
    return *this;
  }
  TRegistryKey(const TRegistryKey&) = delete;
  TRegistryKey& operator=(const TRegistryKey&) = delete;

  // Opens an existing key with the given rights; the result is empty when it cannot be opened.
  static TRegistryKey Open(HKEY root, const std::wstring& path, REGSAM access) {
    TRegistryKey key;
    if (RegOpenKeyExW(root, path.c_str(), 0, access, &key.FKey) != ERROR_SUCCESS)
      key.FKey = nullptr;
    return key;
  }

  // Opens a key, creating it and its missing parents; the result is empty when it cannot be opened.
  static TRegistryKey Create(HKEY root, const std::wstring& path, REGSAM access) {
    TRegistryKey key;
    if (RegCreateKeyExW(root, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, access, nullptr, &key.FKey, nullptr) !=
        ERROR_SUCCESS)
      key.FKey = nullptr;
    return key;
  }

  explicit operator bool() const { return FKey != nullptr; }
  HKEY Get() const { return FKey; }

private:
  HKEY FKey = nullptr;
};

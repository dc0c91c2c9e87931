#pragma once
#include <windows.h>

#include <string>

#include "platform/rtl/Errors.h"
#include "platform/rtl/UniqueHandle.h"

// A registry operation that Windows refused.
class ERegistryException : public EError {
public:
  using EError::EError;
};

// Owns an open registry key and closes it.
class TRegistryKey : public TUniqueHandle<TNullHandleTraits<HKEY, &RegCloseKey>> {
public:
  using TUniqueHandle::TUniqueHandle;

  // Opens an existing key with the given rights; the result is empty when it cannot be opened.
  static TRegistryKey Open(HKEY root, const std::wstring& path, REGSAM access) {
    TRegistryKey key;
    if (RegOpenKeyExW(root, path.c_str(), 0, access, key.Put()) != ERROR_SUCCESS)
      key.Detach();
    return key;
  }

  // Opens a key, creating it and its missing parents; the result is empty when it cannot be opened.
  static TRegistryKey Create(HKEY root, const std::wstring& path, REGSAM access) {
    TRegistryKey key;
    if (RegCreateKeyExW(root, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, access, nullptr, key.Put(), nullptr) !=
        ERROR_SUCCESS)
      key.Detach();
    return key;
  }
};

#pragma once
#include <windows.h>

#include "platform/rtl/UniqueHandle.h"

// A file handle from CreateFileW, which reports failure as INVALID_HANDLE_VALUE: CloseHandle.
struct TFileHandleTraits {
  using TValue = HANDLE;
  static TValue Invalid() noexcept { return INVALID_HANDLE_VALUE; }
  static bool IsValid(const TValue& value) noexcept { return value != INVALID_HANDLE_VALUE && value != nullptr; }
  static void Close(const TValue& value) noexcept { CloseHandle(value); }
};
using TFileHandle = TUniqueHandle<TFileHandleTraits>;

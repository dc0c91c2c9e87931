#pragma once
#include <objbase.h>

// COM on the calling thread for as long as the scope lives, in the given apartment mode; a thread that
// has it already in another mode keeps it, and nothing is undone for it.
class TComScope {
public:
  explicit TComScope(DWORD mode) : FResult(CoInitializeEx(nullptr, mode)) {}
  ~TComScope() {
    if (SUCCEEDED(FResult))
      CoUninitialize();
  }
  TComScope(const TComScope&) = delete;
  TComScope& operator=(const TComScope&) = delete;

private:
  HRESULT FResult;
};

#pragma once
#include <objidl.h>
#include <windows.h>

#include <memory>

// Releases a COM object when its owner goes.
struct TComRelease {
  void operator()(IUnknown* Object) const {
    if (Object)
      Object->Release();
  }
};
using TStreamPtr = std::unique_ptr<IStream, TComRelease>;

// A read/write memory stream holding a copy of a resource's bytes (see GetResourceBytes), positioned
// at its start. Raises EResNotFound for a missing resource and EError when no stream can be made.
TStreamPtr CreateResourceStream(const wchar_t* Name, const wchar_t* Type, HMODULE Module = nullptr);

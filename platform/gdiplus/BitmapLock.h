#pragma once
#include <cstddef>

#include "platform/gdiplus/GdiPlus.h"
#include "platform/rtl/UniqueHandle.h"

// Pixels of a GDI+ bitmap locked with LockBits: unlocked with the BitmapData the lock filled in.
struct TBitmapLockTraits {
  struct TValue {
    Gdiplus::Bitmap* Bitmap;
    Gdiplus::BitmapData Data;
  };
  static TValue Invalid() noexcept { return {nullptr, {}}; }
  static bool IsValid(const TValue& value) noexcept { return value.Bitmap != nullptr; }
  static void Close(const TValue& value) noexcept {
    Gdiplus::BitmapData data = value.Data;
    value.Bitmap->UnlockBits(&data);
  }
};
using TBitmapLock = TUniqueHandle<TBitmapLockTraits>;

// Locks rect of bitmap in the given pixel format; empty when GDI+ refuses.
inline TBitmapLock LockBitmapBits(Gdiplus::Bitmap& bitmap, const Gdiplus::Rect& rect, UINT mode,
                                  Gdiplus::PixelFormat format) {
  Gdiplus::BitmapData data{};
  if (bitmap.LockBits(&rect, mode, format, &data) != Gdiplus::Ok)
    return {};
  return TBitmapLock({&bitmap, data});
}

// Locks the whole of bitmap.
inline TBitmapLock LockWholeBitmap(Gdiplus::Bitmap& bitmap, UINT mode, Gdiplus::PixelFormat format) {
  const Gdiplus::Rect all(0, 0, static_cast<INT>(bitmap.GetWidth()), static_cast<INT>(bitmap.GetHeight()));
  return LockBitmapBits(bitmap, all, mode, format);
}

// Row y of a lock that holds pixels, as TPixel (BYTE or uint32_t).
template <class TPixel = BYTE>
TPixel* LockedRow(const TBitmapLock& lock, ptrdiff_t y) {
  const Gdiplus::BitmapData& data = lock.Get().Data;
  return reinterpret_cast<TPixel*>(static_cast<BYTE*>(data.Scan0) + y * data.Stride);
}

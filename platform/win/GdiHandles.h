#pragma once
#include <windows.h>

#include "platform/rtl/UniqueHandle.h"

// The GDI resources the program holds, each released the way its kind must be.

// A GDI object of our own (bitmap, font, brush, pen, region): DeleteObject.
template <class THandle>
using TGdiObject = TUniqueHandle<TNullHandleTraits<THandle, &DeleteObject>>;
using TBitmapHandle = TGdiObject<HBITMAP>;

// A DC made by CreateCompatibleDC or CreateDC: DeleteDC.
using TMemoryDC = TUniqueHandle<TNullHandleTraits<HDC, &DeleteDC>>;

// An icon made by LoadImage, CreateIconIndirect and the like (not a shared one): DestroyIcon.
using TIconHandle = TUniqueHandle<TNullHandleTraits<HICON, &DestroyIcon>>;

// A DC borrowed from a window (or the screen) with GetDC: goes back to that window with ReleaseDC.
struct TWindowDCTraits {
  struct TValue {
    HWND Window;
    HDC DC;
  };
  static TValue Invalid() noexcept { return {nullptr, nullptr}; }
  static bool IsValid(const TValue& value) noexcept { return value.DC != nullptr; }
  static void Close(const TValue& value) noexcept { ReleaseDC(value.Window, value.DC); }
};
using TWindowDC = TUniqueHandle<TWindowDCTraits>;
// The DC of window's client area, or of the whole screen for nullptr; empty when none can be had.
inline TWindowDC BorrowWindowDC(HWND window) { return TWindowDC({window, GetDC(window)}); }
// The DC of a whole window, frame included (for non-client painting).
inline TWindowDC BorrowWholeWindowDC(HWND window) { return TWindowDC({window, GetWindowDC(window)}); }

// An object selected into a DC: the object it replaced is selected back, before the DC itself goes.
struct TSelectedObjectTraits {
  struct TValue {
    HDC DC;
    HGDIOBJ Old;
  };
  static TValue Invalid() noexcept { return {nullptr, nullptr}; }
  static bool IsValid(const TValue& value) noexcept { return value.DC != nullptr && value.Old != nullptr; }
  static void Close(const TValue& value) noexcept { SelectObject(value.DC, value.Old); }
};
using TSelectedObject = TUniqueHandle<TSelectedObjectTraits>;
// Selects object into dc; empty when GDI refuses it.
inline TSelectedObject SelectInto(HDC dc, HGDIOBJ object) {
  const HGDIOBJ old = SelectObject(dc, object);
  return TSelectedObject({dc, old == HGDI_ERROR ? nullptr : old});
}

// A paint begun with BeginPaint: EndPaint for the same window with the same PAINTSTRUCT.
struct TWindowPaintTraits {
  struct TValue {
    HWND Window;
    PAINTSTRUCT Paint;
  };
  static TValue Invalid() noexcept { return {nullptr, {}}; }
  static bool IsValid(const TValue& value) noexcept { return value.Paint.hdc != nullptr; }
  static void Close(const TValue& value) noexcept { EndPaint(value.Window, &value.Paint); }
};
using TWindowPaint = TUniqueHandle<TWindowPaintTraits>;
// Begins painting window; empty when there is no DC to paint on.
inline TWindowPaint BeginWindowPaint(HWND window) {
  TWindowPaintTraits::TValue value{window, {}};
  BeginPaint(window, &value.Paint);
  return TWindowPaint(value);
}

/*
 * Turns form colours into GDI RGB values and pointer shapes into system cursors; FillSolidRect
 * resolves its colour through ColorToRGB.
 */
#include "platform/forms/Graphics.h"

#include "platform/win/GdiHandles.h"

TColor ColorToRGB(TColor color) {
  // A system colour keeps its COLOR_ index in the low byte: clBtnFace is clSystemColor |
  // COLOR_BTNFACE, so masking with 0xFF gives COLOR_BTNFACE back for GetSysColor.
  if (color & clSystemColor)
    return GetSysColor(static_cast<int>(color & 0xFF)) & 0xFFFFFF;
  return color & 0xFFFFFF;
}

void FillSolidRect(HDC dc, const RECT& rect, TColor color) {
  const TGdiObject<HBRUSH> brush(CreateSolidBrush(ColorToRGB(color)));
  FillRect(dc, &rect, brush.Get());
}

HCURSOR CursorHandle(TCursor cursor) {
  const wchar_t* shape = nullptr;
  switch (cursor) {
    case crArrow: shape = IDC_ARROW; break;
    case crCross: shape = IDC_CROSS; break;
    case crIBeam: shape = IDC_IBEAM; break;
    case crSizeNESW: shape = IDC_SIZENESW; break;
    case crSizeNS: shape = IDC_SIZENS; break;
    case crSizeNWSE: shape = IDC_SIZENWSE; break;
    case crSizeWE: shape = IDC_SIZEWE; break;
    case crNo: shape = IDC_NO; break;
    case crDrag: shape = IDC_ARROW; break;
    case crNoDrop: shape = IDC_NO; break;
    case crSizeAll: shape = IDC_SIZEALL; break;
    case crHandPoint: shape = IDC_HAND; break;
    // Any other value, crDefault among them, has no system cursor.
    default: return nullptr;
  }
  // System cursors are shared: never destroyed.
  return LoadCursorW(nullptr, shape);
}

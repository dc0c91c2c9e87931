/*
 * Turns the canvas's Font, Brush and Pen values into GDI objects made afresh for each drawing call
 * and selected into the DC only for that call. Handle picks the DC: the one lent for a paint, else
 * a memory DC made on first need so text can still be measured. Each method creates its objects,
 * selects them through scoped guards, draws, and lets the guards unwind in reverse order.
 */
#include "platform/forms/Canvas.h"

#include <algorithm>

#include "platform/rtl/Errors.h"
#include "platform/win/GdiHandles.h"

// Points and pixels at a fixed 96 per inch, with MulDiv rounding: the default height -12 gives
// -MulDiv(-12, 72, 96) = 9 points, and SetSize(9) gives -MulDiv(9, 96, 72) = -12.
int TFont::Size() const { return -MulDiv(FHeight, 72, 96); }

void TFont::SetSize(int points) { FHeight = -MulDiv(points, 96, 72); }

HDC TCanvas::Handle() {
  if (FHandle)
    return FHandle;
  // The memory DC is created once and kept; a failure throws rather than handing back a null DC.
  if (!FMeasureDC) {
    FMeasureDC.Attach(CreateCompatibleDC(nullptr));
    if (!FMeasureDC)
      throw EError("cannot make a measuring device context");
  }
  return FMeasureDC.Get();
}

HFONT CreateFontHandle(const TFont& Font) {
  LOGFONTW font{};
  font.lfHeight = Font.Height();
  font.lfWeight = Font.Style.Contains(fsBold) ? FW_BOLD : FW_NORMAL;
  font.lfItalic = Font.Style.Contains(fsItalic);
  font.lfUnderline = Font.Style.Contains(fsUnderline);
  font.lfStrikeOut = Font.Style.Contains(fsStrikeOut);
  font.lfCharSet = DEFAULT_CHARSET;
  font.lfQuality = CLEARTYPE_QUALITY;
  // The name is cut to LF_FACESIZE - 1 characters and copy writes no terminator, so the zeroed
  // LOGFONTW keeps a trailing null in lfFaceName.
  const size_t length = std::min<size_t>(Font.Name.size(), LF_FACESIZE - 1);
  Font.Name.copy(font.lfFaceName, length);
  return CreateFontIndirectW(&font);
}

HFONT TCanvas::CreateFontHandle() const { return ::CreateFontHandle(Font); }

void TCanvas::FillRect(const RECT& rect) {
  // A clear brush fills nothing.
  if (Brush.Style == bsClear)
    return;
  FillSolidRect(Handle(), rect, Brush.Color);
}

void TCanvas::Rectangle(const RECT& rect) {
  const HDC dc = Handle();
  const bool noPen = Pen.Style == psClear;
  const bool noBrush = Brush.Style == bsClear;
  // Stock objects for what is not drawn: they are never deleted.
  const TGdiObject<HPEN> pen(noPen ? nullptr : CreatePen(PS_SOLID, Pen.Width, ColorToRGB(Pen.Color)));
  const TGdiObject<HBRUSH> brush(noBrush ? nullptr : CreateSolidBrush(ColorToRGB(Brush.Color)));
  // The selection guards are declared after the objects they select, so they are destroyed first
  // and take the created pen and brush out of the DC before those are deleted.
  const TSelectedObject selectedPen = SelectInto(dc, noPen ? GetStockObject(NULL_PEN) : pen.Get());
  const TSelectedObject selectedBrush = SelectInto(dc, noBrush ? GetStockObject(NULL_BRUSH) : brush.Get());
  ::Rectangle(dc, rect.left, rect.top, rect.right, rect.bottom);
}

void TCanvas::TextOut(int x, int y, const std::wstring& text) {
  const HDC dc = Handle();
  const TGdiObject<HFONT> font(CreateFontHandle());
  const TSelectedObject selectedFont = SelectInto(dc, font.Get());
  SetTextColor(dc, ColorToRGB(Font.Color));
  // A clear brush draws text on a transparent background; a solid one paints the brush colour
  // behind the glyphs.
  if (Brush.Style == bsClear) {
    SetBkMode(dc, TRANSPARENT);
  } else {
    SetBkMode(dc, OPAQUE);
    SetBkColor(dc, ColorToRGB(Brush.Color));
  }
  ExtTextOutW(dc, x, y, 0, nullptr, text.c_str(), static_cast<UINT>(text.size()), nullptr);
}

SIZE TCanvas::TextExtent(const std::wstring& text) {
  const HDC dc = Handle();
  const TGdiObject<HFONT> font(CreateFontHandle());
  const TSelectedObject selectedFont = SelectInto(dc, font.Get());
  SIZE size{};
  GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
  return size;
}

int TCanvas::TextRect(RECT& rect, const std::wstring& text, UINT format) {
  const HDC dc = Handle();
  const TGdiObject<HFONT> font(CreateFontHandle());
  const TSelectedObject selectedFont = SelectInto(dc, font.Get());
  SetTextColor(dc, ColorToRGB(Font.Color));
  // TextRect always draws on a transparent background, whatever the brush.
  SetBkMode(dc, TRANSPARENT);
  return ::DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &rect, format);
}

#include "platform/forms/Canvas.h"

#include <algorithm>

#include "platform/rtl/Errors.h"

namespace {

// Selects a GDI object into a DC for one call, puts the old one back afterwards and deletes the object
// when it was made for the call (stock objects are not).
class TSelectedObject {
public:
  TSelectedObject(HDC dc, HGDIOBJ object, bool owned = true)
      : FDC(dc), FObject(object), FOld(object ? SelectObject(dc, object) : nullptr), FOwned(owned) {}
  ~TSelectedObject() {
    if (!FObject)
      return;
    SelectObject(FDC, FOld);
    if (FOwned)
      DeleteObject(FObject);
  }
  TSelectedObject(const TSelectedObject&) = delete;
  TSelectedObject& operator=(const TSelectedObject&) = delete;

private:
  HDC FDC;
  HGDIOBJ FObject;
  HGDIOBJ FOld;
  bool FOwned;
};

}  // namespace

int TFont::Size() const { return -MulDiv(FHeight, 72, 96); }

void TFont::SetSize(int points) { FHeight = -MulDiv(points, 96, 72); }

TCanvas::~TCanvas() {
  if (FMeasureDC)
    DeleteDC(FMeasureDC);
}

HDC TCanvas::Handle() {
  if (FHandle)
    return FHandle;
  if (!FMeasureDC) {
    FMeasureDC = CreateCompatibleDC(nullptr);
    if (!FMeasureDC)
      throw EError("cannot make a measuring device context");
  }
  return FMeasureDC;
}

HFONT TCanvas::CreateFontHandle() const {
  LOGFONTW font{};
  font.lfHeight = Font.Height();
  font.lfWeight = Font.Style.Contains(fsBold) ? FW_BOLD : FW_NORMAL;
  font.lfItalic = Font.Style.Contains(fsItalic);
  font.lfUnderline = Font.Style.Contains(fsUnderline);
  font.lfStrikeOut = Font.Style.Contains(fsStrikeOut);
  font.lfCharSet = DEFAULT_CHARSET;
  font.lfQuality = CLEARTYPE_QUALITY;
  const size_t length = std::min<size_t>(Font.Name.size(), LF_FACESIZE - 1);
  Font.Name.copy(font.lfFaceName, length);
  return CreateFontIndirectW(&font);
}

void TCanvas::FillRect(const RECT& rect) {
  if (Brush.Style == bsClear)
    return;
  HBRUSH brush = CreateSolidBrush(ColorToRGB(Brush.Color));
  ::FillRect(Handle(), &rect, brush);
  DeleteObject(brush);
}

void TCanvas::Rectangle(const RECT& rect) {
  const HDC dc = Handle();
  const bool noPen = Pen.Style == psClear;
  const bool noBrush = Brush.Style == bsClear;
  TSelectedObject pen(dc, noPen ? GetStockObject(NULL_PEN) : CreatePen(PS_SOLID, Pen.Width, ColorToRGB(Pen.Color)),
                      !noPen);
  TSelectedObject brush(dc, noBrush ? GetStockObject(NULL_BRUSH) : CreateSolidBrush(ColorToRGB(Brush.Color)),
                        !noBrush);
  ::Rectangle(dc, rect.left, rect.top, rect.right, rect.bottom);
}

void TCanvas::TextOut(int x, int y, const std::wstring& text) {
  const HDC dc = Handle();
  TSelectedObject font(dc, CreateFontHandle());
  SetTextColor(dc, ColorToRGB(Font.Color));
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
  TSelectedObject font(dc, CreateFontHandle());
  SIZE size{};
  GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
  return size;
}

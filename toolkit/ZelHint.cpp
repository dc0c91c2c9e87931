#include "toolkit/ZelHint.h"

#include <dwmapi.h>

#include "platform/win/GdiHandles.h"
#include "toolkit/Win11Painter.h"

namespace {

// DWMWA_WINDOW_CORNER_PREFERENCE and DWMWCP_ROUND, which older SDK headers lack.
constexpr DWORD CornerPreferenceAttribute = 33;
constexpr DWORD RoundCorners = 2;

void FillWithColor(HDC dc, const RECT& rect, TColor color) {
  const TGdiObject<HBRUSH> brush(CreateSolidBrush(ColorToRGB(color)));
  FillRect(dc, &rect, brush.Get());
}

}  // namespace

TZelHint::TZelHint(TComponent* owner) : THintWindow(owner) {}

void TZelHint::CreateHandle() {
  THintWindow::CreateHandle();
  // Systems without rounded corners refuse the attribute; the square window is fine there.
  DwmSetWindowAttribute(Handle(), CornerPreferenceAttribute, &RoundCorners, sizeof(RoundCorners));
}

void TZelHint::NCPaint(HDC dc) {
  RECT window{};
  GetWindowRect(Handle(), &window);
  OffsetRect(&window, -window.left, -window.top);
  FillWithColor(dc, window, Painter->FBorderCol);
}

void TZelHint::Paint() {
  FillWithColor(Canvas().Handle(), ClientRect(), Painter->FBGCol);
  SetHintFont(Painter->FTextCol);
  RECT text = TextBounds();
  Canvas().TextRect(text, Caption(), TextFormat());
}

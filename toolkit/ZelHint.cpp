/*
 * Paints the hint window in the painter's colours. The non-client frame is filled with the border
 * colour, and the client area is filled with the background colour with the caption drawn in the
 * text colour. Rounded corners are asked for when the handle is made.
 */
#include "toolkit/ZelHint.h"

#include "platform/win/GdiHandles.h"
#include "toolkit/DesktopWindowManager.h"
#include "toolkit/Win11Painter.h"

namespace {

void FillWithColor(HDC dc, const RECT& rect, TColor color) {
  const TGdiObject<HBRUSH> brush(CreateSolidBrush(ColorToRGB(color)));
  FillRect(dc, &rect, brush.Get());
}

}  // namespace

TZelHint::TZelHint(TComponent* owner) : THintWindow(owner) {}

void TZelHint::CreateHandle() {
  THintWindow::CreateHandle();
  // Systems without rounded corners refuse the attribute; the square window is fine there.
  SetWindowCornerPreference(Handle(), 2);
}

void TZelHint::NCPaint(HDC dc) {
  RECT window{};
  GetWindowRect(Handle(), &window);
  // The non-client DC starts at the window's own corner, so the screen rectangle is moved to 0,0.
  OffsetRect(&window, -window.left, -window.top);
  FillWithColor(dc, window, Painter->FBorderCol);
}

void TZelHint::Paint() {
  FillWithColor(Canvas().Handle(), ClientRect(), Painter->FBGCol);
  SetHintFont(Painter->FTextCol);
  RECT text = TextBounds();
  Canvas().TextRect(text, Caption(), TextFormat());
}

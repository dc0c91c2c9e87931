/*
 * Draws a windowless control through its parent's window: Invalidate marks its rectangle there,
 * and a WM_PAINT carrying a DC in wParam paints through the borrowed canvas.
 */
#include "platform/forms/GraphicControl.h"

#include "platform/forms/WinControl.h"

void TGraphicControl::Invalidate() {
  TWinControl* parent = Parent();
  // Nothing to mark without a parent window, or while hidden.
  if (!parent || !parent->HandleAllocated() || !Visible())
    return;
  const RECT bounds = BoundsRect();
  InvalidateRect(parent->Handle(), &bounds, FALSE);
}

void TGraphicControl::Repaint() {
  Invalidate();
  if (Parent() && Parent()->HandleAllocated())
    UpdateWindow(Parent()->Handle());
}

LRESULT TGraphicControl::WndProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_PAINT || !wParam)
    return TControl::WndProc(message, wParam, lParam);
  // The canvas borrows the parent's DC for this one paint.
  TCanvasDCLoan loan(FCanvas, reinterpret_cast<HDC>(wParam));
  Paint();
  return 0;
}

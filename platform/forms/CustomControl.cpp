/*
 * Paints the inherited background, then lends the DC to Canvas while Paint draws.
 */
#include "platform/forms/CustomControl.h"

void TCustomControl::PaintWindow(HDC dc) {
  TWinControl::PaintWindow(dc);
  TCanvasDCLoan loan(FCanvas, dc);
  Paint();
}

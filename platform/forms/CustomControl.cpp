#include "platform/forms/CustomControl.h"

void TCustomControl::PaintWindow(HDC dc) {
  TWinControl::PaintWindow(dc);
  FCanvas.SetHandle(dc);
  try {
    Paint();
  } catch (...) {
    FCanvas.SetHandle(nullptr);
    throw;
  }
  FCanvas.SetHandle(nullptr);
}

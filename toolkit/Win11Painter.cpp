#include "toolkit/Win11Painter.h"

void InitializeWin11Painter() {
  FinalizeWin11Painter();
  Painter = new TWin11Painter();
}

void FinalizeWin11Painter() {
  TPainter* painter = Painter;
  Painter = nullptr;
  delete painter;
}

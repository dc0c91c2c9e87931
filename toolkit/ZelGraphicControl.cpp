/*
 * Holds a control's DPI and scales 96-DPI pixel sizes to it with MulDiv.
 */
#include "toolkit/ZelGraphicControl.h"

#include <windows.h>

TZelGraphicControl::TZelGraphicControl(TComponent* owner) : TGraphicControl(owner) { SetDpi(96); }

void TZelGraphicControl::SetDpi(int Value) { FDpi = Value; }

int TZelGraphicControl::calc(int N) const { return MulDiv(N, FDpi, 96); }

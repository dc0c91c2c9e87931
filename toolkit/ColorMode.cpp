/*
 * SetRGB and SetHSB convert into the other form's fields before calling the virtual setters, so a
 * model's overrides see both forms current. DrawImages does nothing while updating.
 */
#include "toolkit/ColorMode.h"

#include "toolkit/ZelColorUtils.h"

void TColorMode::SetWebOnly(bool Value) {
  FWebOnly = Value;
  DrawImages();
}

void TColorMode::SetRGB(int R, int G, int B) {
  RGBToHSV(R, G, B, FH, FS, FBr);
  SetR(R);
  SetG(G);
  SetB(B);
  DrawImages();
}

void TColorMode::SetHSB(int H, int S, int Br) {
  HSVToRGB(H, S, Br, FR, FG, FB);
  SetH(H);
  SetS(S);
  SetBr(Br);
}

void TColorMode::EndUpdate() {
  FUpdating = false;
  DrawImages();
}

void TColorMode::DrawImages() {
  if (FUpdating)
    return;
  DrawImgZ();
  DrawImgXY();
}

#pragma once
#include "toolkit/ColorMode.h"

// The colour model of hue across (X), saturation up (Y) and brightness (Z): the plane shows every hue
// and saturation at the present brightness, the strip the brightness ramp, black to full colour, of
// the present hue and saturation.
class TBrightness : public TColorMode {
public:
  TBrightness();

  void SetBr(int Value) override;
  void SetH(int Value) override;
  void SetS(int Value) override;
  int X() const override { return FH; }
  int Y() const override { return FS; }
  int Z() const override { return FBr; }
  void SetZ(int Value) override { SetBr(Value); }
  void SetXYZ(int X, int Y, int Z) override { SetHSB(X, Y, Z); }

protected:
  void DrawImgXY() override;
  void DrawImgZ() override;

private:
  // A pixel of the pictures: opaque, web-quantised when asked.
  uint32_t Pixel(int H, int S, int V) const;
};

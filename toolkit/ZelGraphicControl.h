#pragma once
#include "platform/forms/GraphicControl.h"

// The base of the toolkit's windowless controls: a DPI of its own (96 at creation, set by the form's
// backdrop or by the code that builds the form) and the scaling of 96-DPI sizes to it.
class TZelGraphicControl : public TGraphicControl {
public:
  explicit TZelGraphicControl(TComponent* owner);

  int Dpi() const { return FDpi; }
  // Stores the DPI; subclasses that size themselves from it do more.
  virtual void SetDpi(int Value);
  // N pixels at 96 DPI at this control's DPI.
  int calc(int N) const;

protected:
  int FDpi = 96;
};

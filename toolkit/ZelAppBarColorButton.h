#pragma once
#include <cstdint>

#include "toolkit/ZelAppBarButton.h"

// An app-bar button whose face is a colour swatch: ColorARGB at the left running to Color2ARGB at the
// right. It keeps the size its form gives it. Its ColorARGB is the swatch, not the background tint.
class TZelAppBarColorButton : public TZelAppBarButton {
public:
  explicit TZelAppBarColorButton(TComponent* owner);

  uint32_t ColorARGB() const { return FColorARGB; }
  void SetColorARGB(uint32_t Value) { SetAndInvalidate(FColorARGB, Value); }
  uint32_t Color2ARGB() const { return FColor2ARGB; }
  void SetColor2ARGB(uint32_t Value) { SetAndInvalidate(FColor2ARGB, Value); }

  void CalcSize() override {}

protected:
  void Paint() override;

private:
  uint32_t FColorARGB = 0;
  uint32_t FColor2ARGB = 0;
};

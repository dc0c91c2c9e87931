#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "toolkit/ZelImageDrawer.h"

// A rounded rectangle filled with one ARGB colour. The source is an unsigned number, decimal or
// "$"/"0x" hexadecimal, of which the low 32 bits are the colour; any other text is opaque black. The
// option "CornerRadius" gives the corner box size in pixels. The colour and DPI given to Draw play no part.
class TImageDrawerSolid : public TZelImageDrawer {
public:
  explicit TImageDrawerSolid(const std::wstring& Source);

  void Draw(Gdiplus::Graphics& Gr, const RECT& Rect, uint32_t Color, int Dpi) const override;
  bool IsValid() const override { return true; }

  uint32_t FillColor() const { return FColor; }

private:
  uint32_t FColor = 0xFF000000;
  std::unique_ptr<Gdiplus::SolidBrush> FBrush;
};

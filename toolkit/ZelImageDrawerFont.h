#pragma once
#include <string>

#include "toolkit/ZelImageDrawer.h"

// An icon character drawn by the painter in its icon font. The source is "family,size,glyph", split at
// commas only: the size in pixels at 96 DPI, the glyph the first character of the third part. The
// family takes no part in drawing. The option "Color" (an unsigned ARGB number, decimal or "$"/"0x"
// hexadecimal) replaces the colour given to Draw.
class TImageDrawerFont : public TZelImageDrawer {
public:
  // Raises EStringListError for fewer than three parts and EConvertError for a size that is not an
  // integer.
  explicit TImageDrawerFont(const std::wstring& Source);

  void Draw(Gdiplus::Graphics& Gr, const RECT& Rect, uint32_t Color, int Dpi) const override;
  // False when the third part is empty: there is no character to draw.
  bool IsValid() const override { return !FGlyph.empty(); }

  const std::wstring& FontFamily() const { return FFontFamily; }
  int Size() const { return FSize; }
  const std::wstring& Glyph() const { return FGlyph; }

private:
  std::wstring FFontFamily;
  int FSize = 0;
  std::wstring FGlyph;
};

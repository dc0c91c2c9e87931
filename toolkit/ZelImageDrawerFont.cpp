#include "toolkit/ZelImageDrawerFont.h"

#include "platform/rtl/StrToInt.h"
#include "toolkit/Win11Painter.h"

namespace {

// The first character of Text, both halves of a surrogate pair when it starts with one.
std::wstring FirstCharacter(const std::wstring& text) {
  if (text.size() >= 2 && IS_HIGH_SURROGATE(text[0]) && IS_LOW_SURROGATE(text[1]))
    return text.substr(0, 2);
  return text.substr(0, 1);
}

}  // namespace

TImageDrawerFont::TImageDrawerFont(const std::wstring& Source) {
  TStringList parts;
  parts.SetStrictDelimiter(true);
  parts.SetDelimitedText(Source);
  FSize = StrToInt(parts.Strings(1));
  FFontFamily = parts.Strings(0);
  FGlyph = FirstCharacter(parts.Strings(2));
}

void TImageDrawerFont::Draw(Gdiplus::Graphics& Gr, const RECT& Rect, uint32_t Color, int Dpi) const {
  if (FGlyph.empty() || !Painter)
    return;
  uint32_t color = Color;
  if (!TryStrToUInt(GetOption(L"Color"), color))
    color = Color;  // missing or not a colour: the control's colour
  Painter->DrawSymbol2(Dpi, Gr, Rect, FGlyph, color, FSize);
}

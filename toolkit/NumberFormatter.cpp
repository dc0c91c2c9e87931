#include "toolkit/NumberFormatter.h"

#include <cmath>
#include <cwchar>

std::wstring TIntegerFormatter::FormatDouble(double Value) const {
  double rounded = std::nearbyint(Value);
  if (rounded == 0)
    rounded = 0;  // no "-0"
  wchar_t text[400];
  std::swprintf(text, std::size(text), L"%.0f", rounded);
  return text;
}

bool TIntegerFormatter::IsCharAllowed(wchar_t C, const std::wstring& Text, int SelStart, int SelLen) const {
  if (C != L'\b' && C != L'-' && (C < L'0' || C > L'9'))
    return false;
  // What stays of the text: a selected minus sign is replaced by what is typed.
  std::wstring kept = Text;
  if (SelStart >= 0 && SelLen > 0 && static_cast<size_t>(SelStart) < kept.size())
    kept.erase(static_cast<size_t>(SelStart), static_cast<size_t>(SelLen));
  const bool hasMinus = kept.find(L'-') != std::wstring::npos;
  if (SelStart == 0 && hasMinus)
    return false;  // nothing in front of the minus sign
  if (C == L'-' && (hasMinus || SelStart != 0))
    return false;
  return true;
}

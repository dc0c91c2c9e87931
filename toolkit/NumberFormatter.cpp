#include "toolkit/NumberFormatter.h"

#include <windows.h>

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

namespace {

wchar_t LocaleDecimalSeparator() {
  wchar_t separator[8]{};
  if (GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, separator, static_cast<int>(std::size(separator))) >
          0 &&
      separator[0] && !separator[1])
    return separator[0];
  return L'.';
}

}  // namespace

bool TryTextToNumber(const std::wstring& Text, double& Value) {
  const size_t first = Text.find_first_not_of(L" \t");
  if (first == std::wstring::npos)
    return false;
  const size_t last = Text.find_last_not_of(L" \t");
  std::wstring number = Text.substr(first, last - first + 1);
  const wchar_t separator = LocaleDecimalSeparator();
  for (wchar_t& c : number) {
    if (c == separator)
      c = L'.';
    else if (c == L'.' || !(iswdigit(c) || c == L'-' || c == L'+' || c == L'e' || c == L'E'))
      return false;  // wcstod would take more than the locale's format (hex, "inf", the other separator)
  }
  wchar_t* end = nullptr;
  const double parsed = std::wcstod(number.c_str(), &end);
  if (end != number.c_str() + number.size() || !std::isfinite(parsed))
    return false;
  Value = parsed;
  return true;
}

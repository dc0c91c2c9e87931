/*
 * Reads user-typed decimals. ToPlainNumber checks the accepted form and rewrites it with "." as
 * the separator, and std::from_chars then converts it without depending on the C locale. The Try
 * functions return false on failure, while StrToFloat raises instead.
 */
#include "platform/rtl/StrToFloat.h"

#include <windows.h>

#include <charconv>
#include <cmath>
#include <string>

#include "platform/rtl/Errors.h"
#include "platform/rtl/Utf.h"

namespace {

bool IsDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }
bool IsBlank(wchar_t c) { return c == L' ' || c == L'\t'; }

// The number rewritten with "." as its separator, for the locale-free conversion; false when the
// text is not in the accepted form.
bool ToPlainNumber(const std::wstring& text, wchar_t separator, std::string& plain) {
  size_t p = 0, end = text.size();
  while (p < end && IsBlank(text[p])) ++p;
  while (end > p && IsBlank(text[end - 1])) --end;
  if (p < end && (text[p] == L'+' || text[p] == L'-')) {
    if (text[p] == L'-')
      plain += '-';
    ++p;
  }
  int digits = 0;
  // digits counts integer and fraction digits together. With "," as the separator, "5", "5," and
  // ",5" pass, but a lone "," does not.
  for (; p < end && IsDigit(text[p]); ++p, ++digits) plain += static_cast<char>(text[p]);
  if (p < end && text[p] == separator) {
    plain += '.';
    for (++p; p < end && IsDigit(text[p]); ++p, ++digits) plain += static_cast<char>(text[p]);
  }
  if (digits == 0)
    return false;
  if (p < end && (text[p] == L'e' || text[p] == L'E')) {
    plain += 'e';
    ++p;
    if (p < end && (text[p] == L'+' || text[p] == L'-'))
      plain += static_cast<char>(text[p++]);
    // An "e" needs at least one digit after its optional sign, so "1e" and "1e+" fail.
    if (p == end || !IsDigit(text[p]))
      return false;
    for (; p < end && IsDigit(text[p]); ++p) plain += static_cast<char>(text[p]);
  }
  return p == end;
}

}  // namespace

bool TryStrToFloat(const std::wstring& Text, double& Value, wchar_t DecimalSeparator) {
  std::string plain;
  if (!ToPlainNumber(Text, DecimalSeparator, plain))
    return false;
  double parsed = 0;
  const auto [end, error] = std::from_chars(plain.data(), plain.data() + plain.size(), parsed);
  // from_chars reports a value beyond double's range as an error, and the finiteness check keeps
  // any non-finite result out.
  if (error != std::errc() || end != plain.data() + plain.size() || !std::isfinite(parsed))
    return false;
  Value = parsed;
  return true;
}

bool TryStrToFloat(const std::wstring& Text, double& Value) {
  return TryStrToFloat(Text, Value, UserDecimalSeparator());
}

double StrToFloat(const std::wstring& Text) {
  double value = 0;
  if (!TryStrToFloat(Text, value))
    throw EConvertError("'" + Utf16ToUtf8(Text) + "' is not a valid floating point value");
  return value;
}

wchar_t UserDecimalSeparator() {
  wchar_t separator[4] = {};
  // The count returned includes the terminating null, so a result below 2 means no separator
  // character came back.
  if (GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, separator, 4) < 2)
    return L'.';
  return separator[0];
}

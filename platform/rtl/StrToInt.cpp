/*
 * Converts text to 32- and 64-bit integers. ParseInteger reads an optional sign and a decimal or
 * "$"/"0x" hexadecimal magnitude into 64 bits, and then each Try function applies its own range.
 * The StrTo functions raise EConvertError where the matching Try function returns false.
 */
#include "platform/rtl/StrToInt.h"

#include <limits>

#include "platform/rtl/Errors.h"
#include "platform/rtl/Utf.h"

namespace {

int DigitValue(wchar_t c) {
  if (c >= L'0' && c <= L'9')
    return c - L'0';
  if (c >= L'a' && c <= L'f')
    return c - L'a' + 10;
  if (c >= L'A' && c <= L'F')
    return c - L'A' + 10;
  // 99 is above any base, so any other character fails the digit check in ParseInteger.
  return 99;
}

struct TParsedInteger {
  bool Negative = false;
  bool Hexadecimal = false;
  uint64_t Magnitude = 0;
};

// Sign and magnitude of the text; false when it is not a number or the magnitude passes 64 bits.
bool ParseInteger(const std::wstring& text, TParsedInteger& parsed) {
  size_t p = 0;
  while (p < text.size() && text[p] == L' ') ++p;
  if (p < text.size() && (text[p] == L'+' || text[p] == L'-'))
    parsed.Negative = text[p++] == L'-';
  unsigned base = 10;
  if (p < text.size() && text[p] == L'$') {
    base = 16;
    ++p;
  } else if (p + 1 < text.size() && text[p] == L'0' && (text[p + 1] == L'x' || text[p + 1] == L'X')) {
    base = 16;
    p += 2;
  }
  // A sign or prefix with nothing after it, such as "-" or "0x", is not a number.
  if (p == text.size())
    return false;
  parsed.Hexadecimal = base == 16;
  uint64_t value = 0;
  for (; p < text.size(); ++p) {
    const auto digit = static_cast<unsigned>(DigitValue(text[p]));
    // This rejects before multiplying: value*base+digit stays within 64 bits exactly when value <=
    // (max-digit)/base.
    if (digit >= base || value > (std::numeric_limits<uint64_t>::max() - digit) / base)
      return false;
    value = value * base + digit;
  }
  parsed.Magnitude = value;
  return true;
}

template <typename T>
T ReadOrRaise(bool (*tryRead)(const std::wstring&, T&), const std::wstring& text, const char* kind) {
  T value{};
  if (!tryRead(text, value))
    throw EConvertError("'" + Utf16ToUtf8(text) + "' is not a valid " + kind);
  return value;
}

}  // namespace

bool TryStrToInt(const std::wstring& Text, int32_t& Value) {
  TParsedInteger parsed;
  if (!ParseInteger(Text, parsed))
    return false;
  // Hexadecimal digits cover all 32 bits ("$FFFFFFFF" is -1), decimal ones the signed range.
  const uint64_t limit = parsed.Hexadecimal ? 0xFFFFFFFF : parsed.Negative ? uint64_t{1} << 31 : INT32_MAX;
  if (parsed.Magnitude > limit)
    return false;
  const auto bits = static_cast<uint32_t>(parsed.Magnitude);
  // The negation is done in unsigned arithmetic. "-2147483648" has magnitude 2^31, and 0 -
  // 0x80000000 is 0x80000000, which is INT32_MIN; "-$1" gives 0xFFFFFFFF, which is -1.
  Value = static_cast<int32_t>(parsed.Negative ? 0u - bits : bits);
  return true;
}

bool TryStrToUInt64(const std::wstring& Text, uint64_t& Value) {
  TParsedInteger parsed;
  // "-0" is zero; any other negative is out of range.
  if (!ParseInteger(Text, parsed) || (parsed.Negative && parsed.Magnitude != 0))
    return false;
  Value = parsed.Magnitude;
  return true;
}

bool TryStrToUInt(const std::wstring& Text, uint32_t& Value) {
  uint64_t wide = 0;
  // This reuses the 64-bit parse, so "-0" is accepted here too, and then limits the result to the
  // 32-bit range.
  if (!TryStrToUInt64(Text, wide) || wide > std::numeric_limits<uint32_t>::max())
    return false;
  Value = static_cast<uint32_t>(wide);
  return true;
}

int32_t StrToInt(const std::wstring& Text) { return ReadOrRaise(TryStrToInt, Text, "integer value"); }

uint32_t StrToUInt(const std::wstring& Text) { return ReadOrRaise(TryStrToUInt, Text, "unsigned integer value"); }

uint64_t StrToUInt64(const std::wstring& Text) { return ReadOrRaise(TryStrToUInt64, Text, "unsigned integer value"); }

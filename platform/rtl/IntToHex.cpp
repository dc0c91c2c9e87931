/*
 * Builds hex digits from the lowest four bits upward, each inserted at the front, then pads zeros
 * to Digits; zero gives "0".
 */
#include "platform/rtl/IntToHex.h"

std::wstring UIntToHex(uint64_t Value, int Digits) {
  static constexpr wchar_t HexDigits[] = L"0123456789ABCDEF";
  std::wstring text;
  do {
    text.insert(text.begin(), HexDigits[Value & 0xF]);
    Value >>= 4;
  } while (Value != 0);
  if (static_cast<int>(text.size()) < Digits)
    text.insert(0, static_cast<size_t>(Digits) - text.size(), L'0');
  return text;
}

#pragma once
#include <cstdint>
#include <string>

// Integers read from text: optional leading spaces, an optional sign, then decimal digits or
// hexadecimal digits after "$" or "0x" (either letter case). Nothing may follow the digits. A value
// outside the type's range is not a number of that type, except that hexadecimal digits give a
// 32-bit integer all its bits ("$FFFFFFFF" is -1), as stored settings expect. The unsigned forms take
// no minus sign.
bool TryStrToInt(const std::wstring& Text, int32_t& Value);
bool TryStrToUInt(const std::wstring& Text, uint32_t& Value);
bool TryStrToUInt64(const std::wstring& Text, uint64_t& Value);

// The same, raising EConvertError (naming the text) when it is not such a number.
int32_t StrToInt(const std::wstring& Text);
uint32_t StrToUInt(const std::wstring& Text);
uint64_t StrToUInt64(const std::wstring& Text);

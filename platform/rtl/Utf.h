#pragma once
#include <string>
#include <string_view>

// Conversions between UTF-8 and UTF-16. Malformed input never fails: each invalid sequence (a stray
// continuation byte, a truncated sequence, an unpaired surrogate) becomes U+FFFD.
std::wstring Utf8ToUtf16(std::string_view text);
std::string Utf16ToUtf8(std::wstring_view text);

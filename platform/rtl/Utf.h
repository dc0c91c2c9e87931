#pragma once
#include <string>
#include <string_view>

// Conversions between UTF-8 and UTF-16. Malformed input never fails: each invalid sequence (a stray
// continuation byte, a truncated sequence, an unpaired surrogate) becomes U+FFFD.
std::wstring Utf8ToUtf16(std::string_view text);
std::string Utf16ToUtf8(std::wstring_view text);

// The text as valid UTF-8 of at most maxCharacters characters (invalid sequences as U+FFFD), ending in
// "..." when it was cut; for messages that quote what a file holds.
std::string BoundedUtf8(std::string_view text, size_t maxCharacters);

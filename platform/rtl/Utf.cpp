/*
 * Converts between UTF-8 and UTF-16 one code point at a time. DecodeUtf8 reads a point that
 * AppendUtf16 writes, while Utf16ToUtf8 joins surrogate pairs itself and hands each point to
 * AppendUtf8. BoundedUtf8 goes to UTF-16 and back, so its result carries U+FFFD in place of
 * invalid sequences.
 */
#include "platform/rtl/Utf.h"

#include <cstdint>

namespace {

constexpr char32_t ReplacementChar = 0xFFFD;

void AppendUtf16(std::wstring& out, char32_t cp) {
  if (cp < 0x10000) {
    out += static_cast<wchar_t>(cp);
  } else {
    // U+1F600 less 0x10000 is 0xF600, giving the surrogates 0xD83D and 0xDE00.
    cp -= 0x10000;
    out += static_cast<wchar_t>(0xD800 + (cp >> 10));
    out += static_cast<wchar_t>(0xDC00 + (cp & 0x3FF));
  }
}

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Decodes one UTF-8 sequence at text[i], advancing i; invalid input yields U+FFFD and skips one byte.
char32_t DecodeUtf8(std::string_view text, size_t& i) {
  const auto lead = static_cast<uint8_t>(text[i]);
  size_t length = 0;
  char32_t cp = 0;
  char32_t minimum = 0;
  if (lead < 0x80) {
    ++i;
    return lead;
  } else if ((lead & 0xE0) == 0xC0) {
    length = 2, cp = lead & 0x1F, minimum = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, cp = lead & 0x0F, minimum = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, cp = lead & 0x07, minimum = 0x10000;
  } else {
    ++i;
    return ReplacementChar;
  }
  // A sequence cut off by the end yields U+FFFD for its lead byte only; the bytes after it are
  // read again as leads, so a final E2 82 gives two U+FFFD.
  if (i + length > text.size()) {
    ++i;
    return ReplacementChar;
  }
  for (size_t k = 1; k < length; ++k) {
    const auto next = static_cast<uint8_t>(text[i + k]);
    if ((next & 0xC0) != 0x80) {
      ++i;
      return ReplacementChar;
    }
    cp = (cp << 6) | (next & 0x3F);
  }
  // The minimum rejects overlong forms (C0 80 would be 0); surrogates and points past U+10FFFF are
  // no characters.
  if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    ++i;
    return ReplacementChar;
  }
  i += length;
  return cp;
}

}  // namespace

std::wstring Utf8ToUtf16(std::string_view text) {
  std::wstring out;
  // Each byte yields at most one UTF-16 unit (four bytes make two), so the reserve is an upper
  // bound.
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();)
    AppendUtf16(out, DecodeUtf8(text, i));
  return out;
}

std::string Utf16ToUtf8(std::wstring_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const char32_t unit = static_cast<char16_t>(text[i]);
    // A high surrogate joins a following low one into one point; any other surrogate becomes
    // U+FFFD.
    if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.size()) {
      const char32_t low = static_cast<char16_t>(text[i + 1]);
      if (low >= 0xDC00 && low <= 0xDFFF) {
        AppendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
        ++i;
        continue;
      }
    }
    AppendUtf8(out, (unit >= 0xD800 && unit <= 0xDFFF) ? ReplacementChar : unit);
  }
  return out;
}

std::string BoundedUtf8(std::string_view text, size_t maxCharacters) {
  std::wstring wide = Utf8ToUtf16(text);
  size_t characters = 0, end = 0;
  while (end < wide.size() && characters < maxCharacters) {
    // A pair counts as one character; Utf8ToUtf16 writes a high surrogate only before a low one,
    // so testing the high unit suffices. With maxCharacters 3, "héllo" becomes "hél...".
    const bool pair = wide[end] >= 0xD800 && wide[end] <= 0xDBFF && end + 1 < wide.size();
    end += pair ? 2 : 1;
    ++characters;
  }
  if (end == wide.size())
    return Utf16ToUtf8(wide);
  wide.resize(end);
  return Utf16ToUtf8(wide) + "...";
}

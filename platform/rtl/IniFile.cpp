#include "platform/rtl/IniFile.h"

#include <windows.h>

#include <cstdint>
#include <vector>

#include "platform/rtl/Utf.h"

namespace {

int DigitValue(wchar_t c) {
  if (c >= L'0' && c <= L'9')
    return c - L'0';
  if (c >= L'a' && c <= L'f')
    return c - L'a' + 10;
  if (c >= L'A' && c <= L'F')
    return c - L'A' + 10;
  return 99;
}

bool TryStrToInt(const std::wstring& text, int& value) {
  size_t at = 0;
  while (at < text.size() && text[at] == L' ') ++at;
  bool negative = false;
  if (at < text.size() && (text[at] == L'-' || text[at] == L'+'))
    negative = text[at++] == L'-';
  int base = 10;
  if (at < text.size() && text[at] == L'$') {
    base = 16;
    ++at;
  } else if (at + 1 < text.size() && text[at] == L'0' && (text[at + 1] == L'x' || text[at + 1] == L'X')) {
    base = 16;
    at += 2;
  }
  if (at == text.size())
    return false;
  // Hexadecimal values cover the 32 bits unsigned ("$FFFFFFFF" is -1), decimal ones the signed range.
  const int64_t limit = base == 16 ? int64_t{0xFFFFFFFF} : int64_t{INT32_MAX} + (negative ? 1 : 0);
  int64_t magnitude = 0;
  for (; at < text.size(); ++at) {
    const int digit = DigitValue(text[at]);
    if (digit >= base)
      return false;
    magnitude = magnitude * base + digit;
    if (magnitude > limit)
      return false;
  }
  const int64_t signedValue = negative ? -magnitude : magnitude;
  value = static_cast<int32_t>(static_cast<uint32_t>(signedValue));
  return true;
}

}  // namespace

TIniFile::~TIniFile() {
  try {
    UpdateFile();
  } catch (...) {
  }
}

constexpr size_t MaxIniValueLength = 128 * 1024;

std::wstring TIniFile::ReadString(const std::wstring& section, const std::wstring& ident,
                                  const std::wstring& defaultValue) const {
  std::vector<wchar_t> buffer(2048);
  for (;;) {
    const DWORD length = GetPrivateProfileStringW(section.c_str(), ident.c_str(), defaultValue.c_str(), buffer.data(),
                                                  static_cast<DWORD>(buffer.size()), FFileName.c_str());
    // A value that filled the buffer may have been cut: try again with more room.
    if (length + 1 < buffer.size())
      return std::wstring(buffer.data(), length);
    // No value of ours is this long: a damaged file gives the default rather than exhausting memory.
    if (buffer.size() >= MaxIniValueLength)
      return defaultValue;
    buffer.resize(buffer.size() * 4);
  }
}

int TIniFile::ReadInteger(const std::wstring& section, const std::wstring& ident, int defaultValue) const {
  int value = 0;
  return TryStrToInt(ReadString(section, ident, L""), value) ? value : defaultValue;
}

bool TIniFile::ReadBool(const std::wstring& section, const std::wstring& ident, bool defaultValue) const {
  return ReadInteger(section, ident, defaultValue ? 1 : 0) != 0;
}

void TIniFile::WriteString(const std::wstring& section, const std::wstring& ident, const std::wstring& value) {
  if (!WritePrivateProfileStringW(section.c_str(), ident.c_str(), value.c_str(), FFileName.c_str()))
    throw EIniFileException("cannot write to " + Utf16ToUtf8(FFileName));
}

void TIniFile::WriteInteger(const std::wstring& section, const std::wstring& ident, int value) {
  WriteString(section, ident, std::to_wstring(value));
}

void TIniFile::WriteBool(const std::wstring& section, const std::wstring& ident, bool value) {
  WriteString(section, ident, value ? L"1" : L"0");
}

void TIniFile::UpdateFile() {
  // Null section, key and value make the system write its cached copy of the file.
  WritePrivateProfileStringW(nullptr, nullptr, nullptr, FFileName.c_str());
}

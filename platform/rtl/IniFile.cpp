#include "platform/rtl/IniFile.h"

#include <windows.h>

#include <cstdint>
#include <vector>

#include "platform/rtl/StrToInt.h"
#include "platform/rtl/Utf.h"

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
  int32_t value = 0;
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

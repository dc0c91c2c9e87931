#pragma once
#include <string>

#include "platform/rtl/Errors.h"

// A value that cannot be written to an ini file.
class EIniFileException : public EError {
public:
  using EError::EError;
};

// An ini file on the system's profile API. Reads never fail: a missing file, section, key or a value
// that is not of the asked type gives the default. Writes go to the file at once and raise
// EIniFileException when the system refuses them.
class TIniFile {
public:
  explicit TIniFile(std::wstring fileName) : FFileName(std::move(fileName)) {}
  // Flushes the system's cache of the file.
  ~TIniFile();
  TIniFile(const TIniFile&) = delete;
  TIniFile& operator=(const TIniFile&) = delete;

  const std::wstring& FileName() const { return FFileName; }

  std::wstring ReadString(const std::wstring& section, const std::wstring& ident,
                          const std::wstring& defaultValue) const;
  // Decimal, or hexadecimal with "$" or "0x"; anything else, or a number outside 32 bits, reads as the default.
  int ReadInteger(const std::wstring& section, const std::wstring& ident, int defaultValue) const;
  // Any integer but 0 reads as true.
  bool ReadBool(const std::wstring& section, const std::wstring& ident, bool defaultValue) const;

  void WriteString(const std::wstring& section, const std::wstring& ident, const std::wstring& value);
  void WriteInteger(const std::wstring& section, const std::wstring& ident, int value);
  // Written as 1 or 0.
  void WriteBool(const std::wstring& section, const std::wstring& ident, bool value);

  // Writes what the system still holds back of this file.
  void UpdateFile();

private:
  std::wstring FFileName;
};

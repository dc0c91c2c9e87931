#pragma once
#include <windows.h>

#include <string>

#include "platform/rtl/RegistryKey.h"

// The registry read and written like an ini file: the file name is a key under the root key
// (HKEY_CURRENT_USER unless set), a section is a subkey of it, an entry is a value in that subkey.
class TRegIniFile {
public:
  explicit TRegIniFile(std::wstring fileName) : FFileName(std::move(fileName)) {}

  HKEY RootKey() const { return FRootKey; }
  void SetRootKey(HKEY rootKey) { FRootKey = rootKey; }
  const std::wstring& FileName() const { return FFileName; }

  // The default when the section or the value is missing; ERegistryException for a value that is not a
  // string (REG_SZ or REG_EXPAND_SZ, read as stored).
  std::wstring ReadString(const std::wstring& section, const std::wstring& ident,
                          const std::wstring& defaultValue) const;
  // Writes a REG_SZ value, creating the section's key when missing; ERegistryException when refused.
  void WriteString(const std::wstring& section, const std::wstring& ident, const std::wstring& value);
  // Deletes the value ident of the section. A missing section or value is no error.
  void DeleteKey(const std::wstring& section, const std::wstring& ident);

private:
  std::wstring SectionPath(const std::wstring& section) const;

  std::wstring FFileName;
  HKEY FRootKey = HKEY_CURRENT_USER;
};

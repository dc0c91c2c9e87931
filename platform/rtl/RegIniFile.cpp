/*
 * Maps ini-style calls onto the registry: SectionPath turns a section into a key path under the
 * root key, and each call opens that key with only the rights it needs and closes it on return.
 * Failures the caller should see become ERegistryException naming the path and status.
 */
#include "platform/rtl/RegIniFile.h"

#include <cstring>
#include <vector>

#include "platform/rtl/RegistryKey.h"
#include "platform/rtl/Utf.h"

namespace {

// The message reads like "cannot read App\Window\Left (error N)", with the status number as
// Windows returned it.
[[noreturn]] void RaiseRegistryError(const char* what, const std::wstring& path, LSTATUS status) {
  throw ERegistryException(std::string(what) + " " + Utf16ToUtf8(path) + " (error " + std::to_string(status) + ")");
}

// The string a REG_SZ or REG_EXPAND_SZ value holds; stored data need not end with a null character.
std::wstring StringFromData(const std::vector<BYTE>& data, DWORD size) {
  // The division drops an odd trailing byte. A stored "abc" with its terminator is 8 bytes, which
  // is 4 characters, then cut to 3 at the first null.
  std::wstring text(size / sizeof(wchar_t), L'\0');
  memcpy(text.data(), data.data(), text.size() * sizeof(wchar_t));
  if (const size_t end = text.find(L'\0'); end != std::wstring::npos)
    text.resize(end);
  return text;
}

}  // namespace

// With file name "App" and section "Window" this gives "App\Window". An empty file name leaves the
// section relative to the root key, and an empty section means the file's own key.
std::wstring TRegIniFile::SectionPath(const std::wstring& section) const {
  if (FFileName.empty())
    return section;
  if (section.empty())
    return FFileName;
  return FFileName + L"\\" + section;
}

std::wstring TRegIniFile::ReadString(const std::wstring& section, const std::wstring& ident,
                                     const std::wstring& defaultValue) const {
  const std::wstring path = SectionPath(section);
  const TRegistryKey key = TRegistryKey::Open(FRootKey, path, KEY_QUERY_VALUE);
  if (!key)
    return defaultValue;
  // This is a first guess. A larger value reports the size it needs through ERROR_MORE_DATA, and
  // the buffer grows to that size.
  std::vector<BYTE> data(256);
  for (;;) {
    DWORD type = REG_NONE;
    DWORD size = static_cast<DWORD>(data.size());
    const LSTATUS status = RegQueryValueExW(key.Get(), ident.c_str(), nullptr, &type, data.data(), &size);
    if (status == ERROR_FILE_NOT_FOUND)
      return defaultValue;
    if (status == ERROR_MORE_DATA) {
      data.resize(size);  // the value may grow again between the calls: loop
      continue;
    }
    if (status != ERROR_SUCCESS)
      RaiseRegistryError("cannot read", path + L"\\" + ident, status);
    // The type is checked only after a successful read, so a missing value still gives the default
    // while a value of another type raises.
    if (type != REG_SZ && type != REG_EXPAND_SZ)
      throw ERegistryException("the value " + Utf16ToUtf8(path + L"\\" + ident) + " is not a string");
    return StringFromData(data, size);
  }
}

void TRegIniFile::WriteString(const std::wstring& section, const std::wstring& ident, const std::wstring& value) {
  const std::wstring path = SectionPath(section);
  const TRegistryKey key = TRegistryKey::Create(FRootKey, path, KEY_SET_VALUE);
  if (!key)
    throw ERegistryException("cannot open " + Utf16ToUtf8(path));
  // The byte count includes the terminating null: "abc" is 4 characters, or 8 bytes.
  const DWORD size = static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t));
  const LSTATUS status =
      RegSetValueExW(key.Get(), ident.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()), size);
  if (status != ERROR_SUCCESS)
    RaiseRegistryError("cannot write", path + L"\\" + ident, status);
}

void TRegIniFile::DeleteKey(const std::wstring& section, const std::wstring& ident) {
  const std::wstring path = SectionPath(section);
  const TRegistryKey key = TRegistryKey::Open(FRootKey, path, KEY_SET_VALUE);
  if (!key)
    return;  // no section, so no value either
  const LSTATUS status = RegDeleteValueW(key.Get(), ident.c_str());
  if (status != ERROR_SUCCESS && status != ERROR_FILE_NOT_FOUND)
    RaiseRegistryError("cannot delete", path + L"\\" + ident, status);
}

/*
 * Each call opens its own registry wrapper rooted at HKEY_CURRENT_USER, reads, writes or deletes
 * the named value under the Run key, and swallows any exception, so a failure comes back as
 * nothing or an empty string.
 */
#include "shell/WindowsReg.h"

#include <windows.h>

#include "platform/rtl/RegIniFile.h"

namespace {

constexpr wchar_t RunKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";

TRegIniFile OpenRegistry() {
  // The root key is set before any use, so every access goes to the current user's hive.
  TRegIniFile registry(L"");
  registry.SetRootKey(HKEY_CURRENT_USER);
  return registry;
}

}  // namespace

void AddToStartup(const std::wstring& name, const std::wstring& command) {
  try {
    OpenRegistry().WriteString(RunKey, name, command);
  } catch (...) {
  }
}

void RemoveFromStartup(const std::wstring& name) {
  try {
    OpenRegistry().DeleteKey(RunKey, name);
  } catch (...) {
  }
}

bool IsInStartup(const std::wstring& name, const std::wstring& /*command*/) { return !StartupCommand(name).empty(); }

std::wstring StartupCommand(const std::wstring& name) {
  try {
    return OpenRegistry().ReadString(RunKey, name, L"");
  } catch (...) {
    return {};
  }
}

/*
 * Reads and writes DWORD theme values in a key below HKEY_CURRENT_USER. Every query reads one
 * value through ReadThemeValue and counts it as light only when it equals 1. Each setter writes
 * the system value and then the apps value through WriteThemeValue. IsDarkTheme settles the
 * program's own theme setting against these answers.
 */
#include "toolkit/WindowsThemeManager.h"

#include <utility>

#include "platform/rtl/RegistryKey.h"
#include "platform/rtl/Utf.h"

namespace {

constexpr const wchar_t* AppsUseLightThemeValue = L"AppsUseLightTheme";
constexpr const wchar_t* SystemUsesLightThemeValue = L"SystemUsesLightTheme";
constexpr const wchar_t* EnableTransparencyValue = L"EnableTransparency";

}  // namespace

TWindowsThemeManager::TWindowsThemeManager(std::wstring keyPath) : FKeyPath(std::move(keyPath)) {}

void TWindowsThemeManager::SetDarkTheme() {
  WriteThemeValue(FKeyPath, SystemUsesLightThemeValue, 0);
  WriteThemeValue(FKeyPath, AppsUseLightThemeValue, 0);
}

void TWindowsThemeManager::SetLightTheme() {
  WriteThemeValue(FKeyPath, SystemUsesLightThemeValue, 1);
  WriteThemeValue(FKeyPath, AppsUseLightThemeValue, 1);
}

bool TWindowsThemeManager::UsesDarkTheme() const { return !UsesLightTheme(); }

// Light only when both values are 1; a mix such as apps 1 and system 0 makes UsesDarkTheme true.
bool TWindowsThemeManager::UsesLightTheme() const { return AppsUseLightTheme() && SystemUsesLightTheme(); }

bool TWindowsThemeManager::SystemUsesLightTheme() const {
  // Only exactly 1 means light: 0, 2 or a missing value all count as not light.
  return ReadThemeValue(FKeyPath, SystemUsesLightThemeValue) == 1;
}

bool TWindowsThemeManager::AppsUseLightTheme() const { return ReadThemeValue(FKeyPath, AppsUseLightThemeValue) == 1; }

bool TWindowsThemeManager::TransparencyEnabled() const {
  return ReadThemeValue(FKeyPath, EnableTransparencyValue) == 1;
}

DWORD TWindowsThemeManager::ReadThemeValue(const std::wstring& keyPath, const wchar_t* valueName) const {
  const TRegistryKey key = TRegistryKey::Open(HKEY_CURRENT_USER, keyPath, KEY_QUERY_VALUE);
  if (!key)
    return 0;
  DWORD value = 0;
  DWORD size = sizeof(value);
  // size must hold the buffer's byte count on entry; RRF_RT_REG_DWORD rejects any other value type
  // with an error code.
  if (RegGetValueW(key.Get(), nullptr, valueName, RRF_RT_REG_DWORD, nullptr, &value, &size) != ERROR_SUCCESS)
    return 0;
  return value;
}

void TWindowsThemeManager::WriteThemeValue(const std::wstring& keyPath, const wchar_t* valueName, DWORD value) {
  const TRegistryKey key = TRegistryKey::Open(HKEY_CURRENT_USER, keyPath, KEY_SET_VALUE);
  if (!key)
    return;
  const LSTATUS status =
      RegSetValueExW(key.Get(), valueName, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof(value));
  if (status != ERROR_SUCCESS)
    throw ERegistryException("Failed to set data for '" + Utf16ToUtf8(valueName) + "'");
}

bool IsDarkTheme(TZelTheme Theme, const TWindowsThemeManager& Windows) {
  // An explicit light or dark choice wins over whatever Windows is set to.
  if (Theme == thLight || Theme == thDark)
    return Theme == thDark;
  // Any other theme follows only the apps value, not the system value.
  return !Windows.AppsUseLightTheme();
}

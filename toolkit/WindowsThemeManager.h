#pragma once
#include <windows.h>

#include <string>

#include "toolkit/ZelTypes.h"

// Answers whether Windows is set to its light or dark look, and can switch it, through the per-user
// Personalize values. Holds no state: every call reads the registry afresh, so answers follow changes
// made in Windows while the program runs. A key or value that cannot be read counts as 0 (dark).
class TWindowsThemeManager {
public:
  static constexpr const wchar_t* PersonalizeKeyPath =
      L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";

  // The key path under HKEY_CURRENT_USER can be another one (tests use a key of their own).
  explicit TWindowsThemeManager(std::wstring keyPath = PersonalizeKeyPath);

  // Both write the two light-theme values, the system's first; they never create the key and write
  // nothing when it is missing. A write Windows refuses on an existing key raises ERegistryException.
  void SetDarkTheme();
  void SetLightTheme();

  bool UsesDarkTheme() const;
  bool UsesLightTheme() const;
  bool SystemUsesLightTheme() const;
  bool AppsUseLightTheme() const;
  bool TransparencyEnabled() const;

private:
  // The value as a 32-bit integer; 0 when the key cannot be opened or the value is missing or no
  // REG_DWORD. Opens the key for reading only, so a read never fails for lack of write rights.
  DWORD ReadThemeValue(const std::wstring& keyPath, const wchar_t* valueName) const;
  void WriteThemeValue(const std::wstring& keyPath, const wchar_t* valueName, DWORD value);

  std::wstring FKeyPath;
};

// Whether the program draws dark in a theme of its own: light and dark as chosen, anything else (the
// automatic theme) as Windows draws its apps.
bool IsDarkTheme(TZelTheme Theme, const TWindowsThemeManager& Windows);

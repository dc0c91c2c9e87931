/*
 * Points the current user's desktop WallPaper value at a file in a temporary folder, and this
 * process's APPDATA at a folder beside it that holds the Themes folders. The constructor saves the
 * old value and variable before changing either, so the destructor can tell a missing one from a
 * present one.
 */
#include "tests/common/DesktopWallpaper.h"

#include <windows.h>

namespace {

constexpr wchar_t DesktopKey[] = L"Control Panel\\Desktop";

void SetWallPaperValue(const std::wstring& value) {
  RegSetKeyValueW(HKEY_CURRENT_USER, DesktopKey, L"WallPaper", REG_SZ, value.c_str(),
                  static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
}

}  // namespace

TDesktopWallpaper::TDesktopWallpaper() {
  wchar_t value[MAX_PATH] = {};
  DWORD size = sizeof(value);
  FHadValue =
      RegGetValueW(HKEY_CURRENT_USER, DesktopKey, L"WallPaper", RRF_RT_REG_SZ, nullptr, value, &size) == ERROR_SUCCESS;
  FValue = value;
  wchar_t appData[MAX_PATH] = {};
  FHadAppData = GetEnvironmentVariableW(L"APPDATA", appData, MAX_PATH) > 0;
  FAppData = appData;
  SetWallPaperValue(FFolder.File(L"wallpaper.jpg"));
  const std::wstring appDataHere = FFolder.File(L"AppData");
  SetEnvironmentVariableW(L"APPDATA", appDataHere.c_str());
  for (const wchar_t* folder : {L"", L"\\Microsoft", L"\\Microsoft\\Windows", L"\\Microsoft\\Windows\\Themes"})
    CreateDirectoryW((appDataHere + folder).c_str(), nullptr);
  FFile = appDataHere + L"\\Microsoft\\Windows\\Themes\\TranscodedWallpaper";
}

TDesktopWallpaper::~TDesktopWallpaper() {
  if (FHadValue)
    SetWallPaperValue(FValue);
  else
    RegDeleteKeyValueW(HKEY_CURRENT_USER, DesktopKey, L"WallPaper");
  // A null value removes the variable, for the case where APPDATA was not set before.
  SetEnvironmentVariableW(L"APPDATA", FHadAppData ? FAppData.c_str() : nullptr);
}

#pragma once
#include <windows.h>

#include <string>

#include "tests/common/TempFolder.h"
#include "toolkit/ZelColorUtils.h"

// Points the accent, desktop and wallpaper colour reads at a fresh registry key and a wallpaper path
// of the test's own (no file there at first); both go, and the sources are restored, at the end.
class TTestColorSources {
public:
  TTestColorSources();
  ~TTestColorSources();
  TTestColorSources(const TTestColorSources&) = delete;
  TTestColorSources& operator=(const TTestColorSources&) = delete;

  void SetDword(const std::wstring& key, const std::wstring& name, DWORD value);
  void SetString(const std::wstring& key, const std::wstring& name, const std::wstring& value);
  const std::wstring& WallpaperFileName() const { return FWallpaper; }

private:
  TColorSources FSaved;
  std::wstring FKeyPath;
  TTempFolder FFolder;
  std::wstring FWallpaper;
};

inline constexpr wchar_t DesktopKey[] = L"Control Panel\\Desktop";
inline constexpr wchar_t ColorsKey[] = L"Control Panel\\Colors";
inline constexpr wchar_t DwmKey[] = L"SOFTWARE\\Microsoft\\Windows\\DWM";

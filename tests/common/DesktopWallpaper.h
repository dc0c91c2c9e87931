#pragma once
#include <string>

#include "tests/common/TempFolder.h"

// The wallpaper of the prefix's desktop: the "WallPaper" value says there is one, and the file Windows
// keeps of it lies under the %APPDATA% that the programs started from here inherit. Both are restored
// at the end.
class TDesktopWallpaper {
public:
  TDesktopWallpaper();
  ~TDesktopWallpaper();
  TDesktopWallpaper(const TDesktopWallpaper&) = delete;
  TDesktopWallpaper& operator=(const TDesktopWallpaper&) = delete;

  // Where the wallpaper's picture is to be written.
  const std::wstring& File() const { return FFile; }

private:
  TTempFolder FFolder;
  bool FHadValue = false, FHadAppData = false;
  std::wstring FValue, FAppData, FFile;
};

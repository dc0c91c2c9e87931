// Tapglow.exe. The program so far reads its settings and writes them back, so that a settings file
// with every option and its comment lies in the data folder after the first start.
#include <windows.h>

#include "core/AppData.h"
#include "core/JsonIO.h"
#include "core/Settings.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  try {
    TSettings settings;
    const std::wstring fileName = GetDataFilePath(L"settings.json");
    LoadFromJsonFile(fileName, settings);
    settings.FirstStart = false;
    SaveToJsonFile(fileName, settings);
    return 0;
  } catch (const std::exception&) {
    return 1;
  }
}

/*
 * Redirects the colour-source reads to a registry key of the fixture's own under HKEY_CURRENT_USER
 * and a wallpaper path in its temporary folder. The previous sources are saved on construction and
 * restored in the destructor before the key is deleted. The set helpers create each subkey on
 * demand and throw on any registry failure.
 */
#include "tests/toolkit/ColorSourcesFixture.h"

#include <stdexcept>

namespace {

HKEY CreateKey(const std::wstring& path) {
  HKEY key = nullptr;
  if (RegCreateKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr) !=
      ERROR_SUCCESS)
    throw std::runtime_error("cannot create a test registry key");
  return key;
}

// The key is closed before the status is checked, so a failed write still releases its handle.
void SetValue(const std::wstring& path, const std::wstring& name, DWORD type, const void* data, DWORD size) {
  HKEY key = CreateKey(path);
  const LSTATUS status = RegSetValueExW(key, name.c_str(), 0, type, static_cast<const BYTE*>(data), size);
  RegCloseKey(key);
  if (status != ERROR_SUCCESS)
    throw std::runtime_error("cannot write a test registry value");
}

}  // namespace

TTestColorSources::TTestColorSources() : FSaved(GetColorSources()) {
  static unsigned counter = 0;
  // The process id and a per-process counter keep every instance's key distinct; for example, the
  // third fixture in process 4120 uses Software\TapglowTests\4120-3.
  FKeyPath = L"Software\\TapglowTests\\" + std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(++counter);
  RegCloseKey(CreateKey(FKeyPath));
  FWallpaper = FFolder.File(L"TranscodedWallpaper");
  SetColorSources({HKEY_CURRENT_USER, FKeyPath + L"\\", FWallpaper});
}

TTestColorSources::~TTestColorSources() {
  SetColorSources(FSaved);
  RegDeleteTreeW(HKEY_CURRENT_USER, FKeyPath.c_str());
  RegDeleteKeyW(HKEY_CURRENT_USER, FKeyPath.c_str());
}

void TTestColorSources::SetDword(const std::wstring& key, const std::wstring& name, DWORD value) {
  SetValue(FKeyPath + L"\\" + key, name, REG_DWORD, &value, sizeof(value));
}

void TTestColorSources::SetString(const std::wstring& key, const std::wstring& name, const std::wstring& value) {
  SetValue(FKeyPath + L"\\" + key, name, REG_SZ, value.c_str(),
           static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
}

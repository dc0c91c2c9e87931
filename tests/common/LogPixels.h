#pragma once
#include <windows.h>

#include <optional>

// Sets the user's LogPixels, the DPI that the system reports for its monitors to processes started
// afterwards, and puts the old value back.
class TLogPixels {
public:
  explicit TLogPixels(DWORD dpi) {
    DWORD value = 0;
    DWORD size = sizeof(value);
    if (RegGetValueW(HKEY_CURRENT_USER, DesktopKey, L"LogPixels", RRF_RT_REG_DWORD, nullptr, &value, &size) ==
        ERROR_SUCCESS)
      FOld = value;
    RegSetKeyValueW(HKEY_CURRENT_USER, DesktopKey, L"LogPixels", REG_DWORD, &dpi, sizeof(dpi));
  }
  ~TLogPixels() {
    if (FOld)
      RegSetKeyValueW(HKEY_CURRENT_USER, DesktopKey, L"LogPixels", REG_DWORD, &*FOld, sizeof(*FOld));
    else
      RegDeleteKeyValueW(HKEY_CURRENT_USER, DesktopKey, L"LogPixels");
  }
  TLogPixels(const TLogPixels&) = delete;
  TLogPixels& operator=(const TLogPixels&) = delete;

private:
  static constexpr wchar_t DesktopKey[] = L"Control Panel\\Desktop";
  std::optional<DWORD> FOld;
};

#include "shell/StartupSettings.h"

#include <cwchar>

#include "core/JsonIO.h"
#include "platform/rtl/TextFile.h"

namespace {

constexpr int MaxKeepAttempts = 100;

bool AlreadyExists(DWORD error) { return error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS; }

}  // namespace

std::wstring UnreadableFileName(const std::wstring& fileName, const SYSTEMTIME& time, int attempt) {
  const size_t nameStart = fileName.find_last_of(L"\\/") + 1;
  size_t dot = fileName.find_last_of(L'.');
  if (dot == std::wstring::npos || dot < nameStart)
    dot = fileName.size();
  wchar_t stamp[48];
  std::swprintf(stamp, std::size(stamp), L".unreadable-%04u%02u%02u-%02u%02u%02u", time.wYear, time.wMonth, time.wDay,
                time.wHour, time.wMinute, time.wSecond);
  std::wstring kept = fileName.substr(0, dot) + stamp;
  if (attempt > 1)
    kept += L"-" + std::to_wstring(attempt);
  return kept + fileName.substr(dot);
}

std::wstring KeepUnreadableFile(const std::wstring& fileName) {
  SYSTEMTIME now{};
  GetLocalTime(&now);
  for (int attempt = 1; attempt <= MaxKeepAttempts; ++attempt) {
    const std::wstring kept = UnreadableFileName(fileName, now, attempt);
    if (MoveFileExW(fileName.c_str(), kept.c_str(), MOVEFILE_WRITE_THROUGH))
      return kept;
    if (AlreadyExists(GetLastError()))
      continue;
    // A file held open without delete sharing cannot move, but may still be copied.
    if (CopyFileW(fileName.c_str(), kept.c_str(), TRUE))
      return kept;
    if (!AlreadyExists(GetLastError()))
      return {};
  }
  return {};
}

std::unique_ptr<TSettings> LoadStartupSettings(const std::wstring& fileName, TSettingsLoadResult& result) {
  result = {};
  // A save cut short by the end of its process leaves its complete temporary file; the settings file
  // itself is still whole.
  RemoveLeftoverTempFiles(fileName);
  auto settings = std::make_unique<TSettings>();
  try {
    LoadFromJsonFile(fileName, *settings);
    return settings;
  } catch (const EJsonFileError& error) {
    result.Unreadable = true;
    result.Reason = error.what();
  }
  result.KeptFileName = KeepUnreadableFile(fileName);
  // The members read before the fault are dropped too: the defaults fit together, a mix may not.
  return std::make_unique<TSettings>();
}

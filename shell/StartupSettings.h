#pragma once
#include <windows.h>

#include <memory>
#include <string>

#include "core/Settings.h"

// What loading the settings file at start-up came to.
struct TSettingsLoadResult {
  bool Unreadable = false;    // the file was there but could not be read: the settings are the defaults
  std::string Reason;         // what was wrong with it
  std::wstring KeptFileName;  // where the unreadable file lies now; empty when it could not be kept
};

// Loads the settings file into fresh settings. A file that cannot be read (not JSON, a value of the
// wrong kind, unreadable) leaves all the defaults, not a mix, and is moved aside under a name that says
// so before anything can overwrite it, so the user's hand-edited file is never lost. Leftover temporary
// files of earlier saves of it are removed first.
std::unique_ptr<TSettings> LoadStartupSettings(const std::wstring& fileName, TSettingsLoadResult& result);

// The name an unreadable file is kept under: "settings.json" becomes
// "settings.unreadable-20261212-140512.json", with "-2", "-3", ... after the time for further attempts.
std::wstring UnreadableFileName(const std::wstring& fileName, const SYSTEMTIME& time, int attempt);

// Moves the file to its unreadable name (copies it when it cannot be moved); the new name, or empty.
std::wstring KeepUnreadableFile(const std::wstring& fileName);

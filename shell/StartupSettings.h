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

// A monitor index that names no monitor (negative, or beyond the last one) becomes the first.
int ValidMonitorIndex(int index, int monitorCount);

// Brings the values a hand-edited file may hold into what the settings window offers, so that none puts
// the overlay off-screen, keeps it from hiding or asks for pictures of thousands of pixels: percentages
// to 0..100, positions to 0..300, the hide timeout to 500..5000 ms, the bar size to 40..115, the monitor
// to one that is there. A choice outside its items becomes the item the program took it for (the
// automatic theme, no click effect, no animation, the bar for any key mode but 0, the thin border).
void ClampSettings(TSettings& settings, int monitorCount);

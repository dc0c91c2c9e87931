/*
 * Checks how startup settings are loaded. A missing file gives the defaults, and a readable file
 * is loaded and left unchanged. A file that cannot be parsed, or that has a value of the wrong
 * kind, gives all the defaults, and the file is moved aside under a timestamped name that never
 * overwrites an earlier one. The file also checks the name format and how a monitor index outside
 * the monitor count is clamped.
 */
#include <gtest/gtest.h>

#include "core/JsonIO.h"
#include "shell/StartupSettings.h"
#include "tests/common/TempFolder.h"

namespace {

TEST(StartupSettings, AMissingFileGivesTheDefaults) {
  TTempFolder folder;
  TSettingsLoadResult result;
  // No file counts as a first start, not as an unreadable one.
  const auto settings = LoadStartupSettings(folder.File(L"settings.json"), result);
  EXPECT_FALSE(result.Unreadable);
  EXPECT_TRUE(settings->FirstStart);
}

TEST(StartupSettings, AReadableFileIsLoadedAndLeftAlone) {
  TTempFolder folder;
  WriteFileBytes(folder.File(L"settings.json"), "{ \"FirstStart\": false, \"KeyMonitor\": 1 }");
  TSettingsLoadResult result;
  const auto settings = LoadStartupSettings(folder.File(L"settings.json"), result);
  EXPECT_FALSE(result.Unreadable);
  EXPECT_FALSE(settings->FirstStart);
  EXPECT_EQ(settings->KeyMonitor, 1);
  // Loading does not rewrite the file.
  EXPECT_EQ(ReadFileBytes(folder.File(L"settings.json")), "{ \"FirstStart\": false, \"KeyMonitor\": 1 }");
}

// The members read before the fault must not survive either: the result is all defaults.
TEST(StartupSettings, AnUnreadableFileGivesAllTheDefaultsAndIsKeptAside) {
  // The first text breaks off in mid-value, and the second is valid JSON with a string where a
  // number belongs. Both cases must be reported as unreadable.
  const char* const broken[] = {
      "{ \"FirstStart\": false, \"KeyHighlightEnabled\": false, \"KeyMonitor\": tw",         // not JSON
      "{ \"FirstStart\": false, \"KeyHighlightEnabled\": false, \"KeyMonitor\": \"two\" }",  // wrong kind
  };
  for (const char* bytes : broken) {
    SCOPED_TRACE(bytes);
    TTempFolder folder;
    const std::wstring fileName = folder.File(L"settings.json");
    WriteFileBytes(fileName, bytes);
    TSettingsLoadResult result;
    const auto settings = LoadStartupSettings(fileName, result);
    EXPECT_TRUE(result.Unreadable);
    EXPECT_FALSE(result.Reason.empty());
    EXPECT_TRUE(settings->FirstStart);
    EXPECT_TRUE(settings->KeyHighlightEnabled);
    ASSERT_FALSE(result.KeptFileName.empty());
    // The kept copy holds exactly the broken bytes.
    EXPECT_EQ(ReadFileBytes(result.KeptFileName), bytes);
    // The original name no longer exists, so the next start sees a missing file.
    EXPECT_EQ(GetFileAttributesW(fileName.c_str()), INVALID_FILE_ATTRIBUTES);
  }
}

TEST(StartupSettings, AKeptFileNeverReplacesAnEarlierOne) {
  TTempFolder folder;
  const std::wstring fileName = folder.File(L"settings.json");
  WriteFileBytes(fileName, "first");
  const std::wstring first = KeepUnreadableFile(fileName);
  WriteFileBytes(fileName, "second");
  const std::wstring second = KeepUnreadableFile(fileName);
  ASSERT_FALSE(first.empty());
  ASSERT_FALSE(second.empty());
  // The same source name kept twice within one run still gives two distinct names.
  EXPECT_NE(first, second);
  EXPECT_EQ(ReadFileBytes(first), "first");
  EXPECT_EQ(ReadFileBytes(second), "second");
}

TEST(StartupSettings, UnreadableNamesSayWhatAndWhen) {
  // The name uses year, month and day, then hour, minute and second, each zero-padded; the day of
  // week and the milliseconds do not appear.
  const SYSTEMTIME time{2026, 12, 6, 12, 14, 5, 9, 0};
  EXPECT_EQ(UnreadableFileName(L"C:\\data\\settings.json", time, 1),
            L"C:\\data\\settings.unreadable-20261212-140509.json");
  // Counter 1 adds nothing, and counter 3 adds "-3" before the extension.
  EXPECT_EQ(UnreadableFileName(L"C:\\data\\settings.json", time, 3),
            L"C:\\data\\settings.unreadable-20261212-140509-3.json");
  // The dot in the folder name is not taken as an extension, so with none the suffix goes at the
  // end.
  EXPECT_EQ(UnreadableFileName(L"C:\\my.data\\settings", time, 1), L"C:\\my.data\\settings.unreadable-20261212-140509");
}

TEST(StartupSettings, AMonitorIndexThatNamesNoMonitorBecomesTheFirst) {
  struct TCase {
    int Index, Count, Expected;
  };
  // Only an index from 0 to count minus 1 is kept. Count itself, anything past it, negatives and
  // the int extremes all give 0.
  for (const TCase& c : {TCase{0, 1, 0}, TCase{2, 3, 2}, TCase{2, 1, 0}, TCase{3, 3, 0}, TCase{-1, 2, 0},
                         TCase{INT_MIN, 1, 0}, TCase{INT_MAX, 2, 0}})
    EXPECT_EQ(ValidMonitorIndex(c.Index, c.Count), c.Expected) << c.Index << " of " << c.Count;
}

}  // namespace

// Settings files that were once read as defaults and overwritten, or whose values put the overlay
// off-screen or froze it, and the messages they gave.
#include <gtest/gtest.h>

#include <string>

#include "core/JsonIO.h"
#include "platform/rtl/Utf.h"
#include "shell/StartupSettings.h"
#include "tests/common/HostileFiles.h"
#include "tests/common/TempFolder.h"

namespace {

bool IsValidUtf8(const std::string& text) { return Utf16ToUtf8(Utf8ToUtf16(text)) == text; }

struct TClamped {
  int KeyPosHoriz, KeyPosVert, KeySize, MouseSize, MouseAlpha, KeyAlpha, KeyHideTimeout, KeyMonitor, KeyAnimation,
      KeyMode, Theme, MouseWidth, MouseClickMode;
};

TClamped ValuesOf(const TSettings& s) {
  return {s.KeyPosHoriz, s.KeyPosVert,   s.KeySize, s.MouseSize, s.MouseAlpha, s.KeyAlpha,      s.KeyHideTimeout,
          s.KeyMonitor,  s.KeyAnimation, s.KeyMode, s.Theme,     s.MouseWidth, s.MouseClickMode};
}

// What a file that cannot be read leaves: the settings as a new TSettings has them.
const TClamped Defaults = ValuesOf(TSettings{});

TEST(SettingsHostile, CorpusFilesAreSetAsideOrLoadedIntoRange) {
  const struct {
    const wchar_t* File;
    const char* Reason;  // part of the message for an unreadable file; null for one that loads
    int Line;
    TClamped Values;
  } cases[] = {
      {L"array-top.json", "not a JSON object", 1, Defaults},
      {L"second-object.json", "unexpected '{'; expected end of input", 5, Defaults},
      {L"fault-inside-a-character.json", "invalid literal", 4, Defaults},
      {L"huge-number.json", "a number is too large", 3, Defaults},
      {L"out-of-range.json", nullptr, 0, {300, 0, 40, 100, 0, 100, 500, 0, 0, 1, 0, 0, 0}},
      {L"extreme-values.json", nullptr, 0, {298, 297, 115, 0, 50, 100, 500, 0, 8, 0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Utf16ToUtf8(c.File));
    TTempFolder folder;
    const std::wstring fileName = folder.File(L"settings.json");
    const std::string bytes = HostileFile(c.File).Bytes;
    WriteFileBytes(fileName, bytes);
    TSettingsLoadResult result;
    auto settings = LoadStartupSettings(fileName, result);
    ClampSettings(*settings, 1);
    const TClamped v = ValuesOf(*settings);
    const TClamped e = c.Values;
    EXPECT_EQ(
        std::tie(v.KeyPosHoriz, v.KeyPosVert, v.KeySize, v.MouseSize, v.MouseAlpha, v.KeyAlpha, v.KeyHideTimeout),
        std::tie(e.KeyPosHoriz, e.KeyPosVert, e.KeySize, e.MouseSize, e.MouseAlpha, e.KeyAlpha, e.KeyHideTimeout));
    EXPECT_EQ(std::tie(v.KeyMonitor, v.KeyAnimation, v.KeyMode, v.Theme, v.MouseWidth, v.MouseClickMode),
              std::tie(e.KeyMonitor, e.KeyAnimation, e.KeyMode, e.Theme, e.MouseWidth, e.MouseClickMode));
    if (!c.Reason) {
      EXPECT_FALSE(result.Unreadable) << result.Reason;
      continue;
    }
    ASSERT_TRUE(result.Unreadable);
    ASSERT_FALSE(result.KeptFileName.empty());
    EXPECT_EQ(ReadFileBytes(result.KeptFileName), bytes);
    // Plain, short and valid: it reaches a balloon and the debugger output.
    EXPECT_NE(result.Reason.find(c.Reason), std::string::npos) << result.Reason;
    EXPECT_NE(result.Reason.find("line " + std::to_string(c.Line) + ", column "), std::string::npos) << result.Reason;
    EXPECT_TRUE(IsValidUtf8(result.Reason)) << result.Reason;
    EXPECT_LE(result.Reason.size(), Utf16ToUtf8(fileName).size() + 250) << result.Reason;
    EXPECT_EQ(result.Reason.find("json.exception"), std::string::npos) << result.Reason;
    EXPECT_EQ(result.Reason.find("last read"), std::string::npos) << result.Reason;
  }
}

TEST(SettingsHostile, ValuesAtTheEdgesOfTheirRangesStay) {
  TSettings settings;
  settings.KeyAlpha = 0;
  settings.MouseSize = 100;
  settings.KeyPosHoriz = 0;
  settings.KeyPosVert = 300;
  settings.KeyHideTimeout = 5000;
  settings.KeySize = 115;
  settings.KeyMonitor = 2;
  settings.KeyAnimation = 8;
  settings.MouseClickMode = 3;
  settings.Theme = 2;
  settings.MouseWidth = 2;
  settings.KeyMode = 1;
  ClampSettings(settings, 3);
  const TClamped v = ValuesOf(settings);
  EXPECT_EQ(std::tie(v.KeyAlpha, v.MouseSize, v.KeyPosHoriz, v.KeyPosVert, v.KeyHideTimeout, v.KeySize, v.KeyMonitor),
            std::make_tuple(0, 100, 0, 300, 5000, 115, 2));
  EXPECT_EQ(std::tie(v.KeyAnimation, v.MouseClickMode, v.Theme, v.MouseWidth, v.KeyMode),
            std::make_tuple(8, 3, 2, 2, 1));
}

// A member named "" is a member like any other: its object value must not be taken for the file's own
// opening brace, which would put what it holds into the settings.
TEST(SettingsHostile, AnObjectUnderAnEmptyNameIsSkippedLikeAnyUnknownMember) {
  TTempFolder folder;
  const std::wstring fileName = folder.File(L"settings.json");
  WriteFileBytes(fileName, "{ \"\": { \"KeySize\": 85, \"FirstStart\": false }, \"KeySize\": 100 }");
  TSettings settings;
  LoadFromJsonFile(fileName, settings);
  EXPECT_EQ(settings.KeySize, 100);
  EXPECT_TRUE(settings.FirstStart);
}

TEST(SettingsHostile, LeftoverTemporaryFilesOfEndedSavesGoAtTheNextStart) {
  TTempFolder folder;
  const std::wstring fileName = folder.File(L"settings.json");
  WriteFileBytes(fileName, "{ \"FirstStart\": false }");
  // 999999 is no process id (those are multiples of four); ours runs, so its save may be under way.
  const std::wstring ended = fileName + L".999999-0.tmp";
  const std::wstring running = fileName + L"." + std::to_wstring(GetCurrentProcessId()) + L"-0.tmp";
  const std::wstring others[] = {fileName + L".bak.tmp", fileName + L".12-x.tmp", folder.File(L"form.ini.999999-0.tmp"),
                                 folder.File(L"tg1A2B.tmp")};
  for (const std::wstring& name : {ended, running}) WriteFileBytes(name, "{ \"FirstStart\": true }");
  for (const std::wstring& name : others) WriteFileBytes(name, "someone else's");
  TSettingsLoadResult result;
  const auto settings = LoadStartupSettings(fileName, result);
  EXPECT_FALSE(settings->FirstStart);
  EXPECT_EQ(GetFileAttributesW(ended.c_str()), INVALID_FILE_ATTRIBUTES);
  EXPECT_NE(GetFileAttributesW(running.c_str()), INVALID_FILE_ATTRIBUTES);
  for (const std::wstring& name : others) EXPECT_NE(GetFileAttributesW(name.c_str()), INVALID_FILE_ATTRIBUTES);
}

}  // namespace

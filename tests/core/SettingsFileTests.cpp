/*
 * Tests the JSON settings file. SaveToJsonFile writes each property of a TRttiObject with its
 * comment attribute, and LoadFromJsonFile reads the values back into an existing object. The
 * fixture gives each test its own temporary folder with a settings.json path in it: Write puts raw
 * bytes there and Load reads them into default settings. The cases cover the exact saved text,
 * round trips, case-insensitive names, skipped unknown members, truncation to 32 bits, byte order
 * marks and comments, error positions, nested objects with string lists, and size and folder
 * failures.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CommentAttribute.h"
#include "core/JsonIO.h"
#include "core/Settings.h"
#include "platform/rtl/Errors.h"
#include "platform/rtl/Utf.h"
#include "tests/common/TempFolder.h"

namespace {

// The file a fresh TSettings saves: every option, its comment, its default.
const char* const DefaultFileLines[] = {
    "{",
    "    // The theme (0 = auto, 1 = Light, 2 = Dark)", "    \"Theme\": 0,", "",
    "    // Highlight the cursor position", "    \"CurHighlightEnabled\": false,", "",
    "    // Highlight the keystrokes", "    \"KeyHighlightEnabled\": true,", "",
    "    // use shortcut to toggle cursor highlight", "    \"UseCurShortcut\": true,", "",
    "    // cursor highlight toggle shortcut", "    \"CurShortcut\": \"Ctrl+Alt+Shift+M\",", "",
    "    // use shortcut to toggle key highlight", "    \"UseKeyShortcut\": true,", "",
    "    // keystroke highlight toggle shortcut", "    \"KeyShortcut\": \"Ctrl+Alt+Shift+K\",", "",
    "    // first start", "    \"FirstStart\": true,", "",
    "    // mouse highlight theme", "    \"MouseTheme\": \"cursors\\\\1_0.svg\",", "",
    "    // mouse color", "    \"MouseColor\": 4293975906,", "",
    "    // left click color", "    \"MouseLColor\": 4284870778,", "",
    "    // right click color", "    \"MouseRColor\": 4293954914,", "",
    "    // Mouse highlight size in percent", "    \"MouseSize\": 50,", "",
    "    // mouse highlight opacity in percent", "    \"MouseAlpha\": 50,", "",
    "    // mouse highlight width [0..2]", "    \"MouseWidth\": 0,", "",
    "    // show highlight border", "    \"MouseShowBorder\": true,", "",
    "    // shopw highlight background", "    \"MouseShowBG\": true,", "",
    "    // show highlight glow", "    \"MouseShowGlow\": false,", "",
    "    // change color on left click", "    \"MouseShowLColor\": true,", "",
    "    // change color on right click", "    \"MouseShowRColor\": true,", "",
    "    // highlight only when clicked", "    \"MouseHighlightOnClick\": false,", "",
    "    // size change mode 0=nothing 1=shrink 2=expand 3=mark", "    \"MouseClickMode\": 0,", "",
    "    // keystroke highlight theme", "    \"KeyTheme\": \"keystrokes\\\\8.svg\",", "",
    "    // Opacity of the keystroke highlighter window", "    \"KeyAlpha\": 100,", "",
    "    // background color", "    \"KeyBGColor\": 4280558628,", "",
    "    // key color", "    \"KeyKeyColor\": 4288586152,", "",
    "    // modifier key color", "    \"KeyModifierKeyColor\": 4288259785,", "",
    "    // group shortcut keys", "    \"KeyGroupShortcuts\": false,", "",
    "    // show only shortcuts", "    \"KeyShowOnlyShortcuts\": false,", "",
    "    // Show symbols on special keys if available", "    \"KeyShowSymbol\": true,", "",
    "    // Show mouse clicks as keys", "    \"KeyShowMouseClicks\": false,", "",
    "    // 0 none, 1 ...", "    \"KeyAnimation\": 8,", "",
    "    // show on monitor", "    \"KeyMonitor\": 0,", "",
    "    // keystorke form style 0=corner 1=bar", "    \"KeyMode\": 0,", "",
    "    // keystroke form horiz position in percent [0..300]", "    \"KeyPosHoriz\": 298,", "",
    "    // keystroke form vert position in percent [0..300]", "    \"KeyPosVert\": 297,", "",
    "    // keystroke form size in percent", "    \"KeySize\": 70,", "",
    "    // keystroke form hide timeout in miliseconds", "    \"KeyHideTimeout\": 1500",
    "}",
};

// Puts CRLF between lines and none after the last, since the saved file ends right after its
// closing brace.
std::string JoinCrLf(const std::vector<std::string>& lines) {
  std::string text;
  for (size_t i = 0; i < lines.size(); ++i)
    text += (i ? "\r\n" : "") + lines[i];
  return text;
}

class SettingsFile : public testing::Test {
protected:
  std::wstring File() const { return FFolder.File(L"settings.json"); }
  void Write(std::string_view bytes) const { WriteFileBytes(File(), bytes); }
  // Loads into a default TSettings, so any key the file lacks keeps its default.
  TSettings Load() const {
    TSettings settings;
    LoadFromJsonFile(File(), settings);
    return settings;
  }

  // Each test gets a new fixture object and so its own TTempFolder.
  TTempFolder FFolder;
};

TEST_F(SettingsFile, FreshSettingsSaveToTheDocumentedFile) {
  SaveToJsonFile(File(), TSettings());
  const std::vector<std::string> expected(std::begin(DefaultFileLines), std::end(DefaultFileLines));
  // 115 lines: a comment, a value and a blank line for each of the 38 options, less the blank
  // after the last, plus the two braces (38 × 3 − 1 + 2).
  ASSERT_EQ(expected.size(), 115u);
  EXPECT_EQ(ReadFileBytes(File()), JoinCrLf(expected));
}

TEST_F(SettingsFile, EveryPropertyIsEnumeratedWithKindAndComment) {
  const TSettings settings;
  const auto properties = settings.GetProperties();
  // 38 matches the options listed in DefaultFileLines.
  ASSERT_EQ(properties.size(), 38u);
  for (const TPropertyInfo& property : properties) {
    const auto* comment = property.AttributeOf<TCommentAttribute>();
    ASSERT_NE(comment, nullptr) << std::string(property.Name.begin(), property.Name.end());
    EXPECT_FALSE(comment->Comment().empty());
  }
  // Lowercase and uppercase spellings find the same property, and colours come back as Cardinal,
  // the unsigned kind.
  EXPECT_EQ(settings.FindProperty(L"mousecolor")->Kind, TPropertyKind::Cardinal);
  EXPECT_EQ(settings.FindProperty(L"KEYSIZE")->Kind, TPropertyKind::Integer);
  EXPECT_EQ(settings.FindProperty(L"FirstStart")->Kind, TPropertyKind::Boolean);
  EXPECT_EQ(settings.FindProperty(L"KeyTheme")->Kind, TPropertyKind::String);
  EXPECT_EQ(settings.FindProperty(L"NoSuchOption"), nullptr);
}

TEST_F(SettingsFile, LoadAfterSaveGivesBackEveryValue) {
  // The values exercise escaping and range: a non-ASCII letter, a quote, a backslash and a tab, a
  // path with characters outside Latin-1, an all-ones colour and a negative position.
  TSettings saved;
  saved.Theme = 2;
  saved.CurShortcut = L"Ctrl+\u00D6";
  saved.KeyShortcut = L"quote \" backslash \\ tab \t end";
  saved.MouseTheme = L"C:\\Themes\\\u65E5\u672C\\x.svg";
  saved.MouseColor = 0xFFFFFFFF;
  saved.KeyPosHoriz = -5;
  saved.FirstStart = false;
  SaveToJsonFile(File(), saved);

  const TSettings loaded = Load();
  for (const TPropertyInfo& property : saved.GetProperties())
    EXPECT_EQ(property.Get(loaded), property.Get(saved)) << std::string(property.Name.begin(), property.Name.end());
  EXPECT_NE(ReadFileBytes(File()).find("tab \\u0009 end\""), std::string::npos);
}

TEST_F(SettingsFile, NamesMatchWithoutRegardToCaseAndTheLastOneWins) {
  // Both spellings of Theme match; 2 wins because it comes later in the file.
  Write(R"({"keyhidetimeout": 900, "THEME": 1, "Theme": 2})");
  const TSettings settings = Load();
  EXPECT_EQ(settings.KeyHideTimeout, 900);
  EXPECT_EQ(settings.Theme, 2);
}

TEST_F(SettingsFile, MissingKeysKeepDefaultsAndUnknownMembersAreSkippedWhole) {
  // Unknown members are skipped along with everything inside them, so the KeySize, KeyAlpha and
  // Theme nested in them are not applied; empty objects and null are skipped too.
  Write(R"({
    "Unknown": 5, "List": [1, [2], {"KeySize": 1}],
    "Nested": {"KeySize": 1, "deeper": {"KeyAlpha": 1, "x": [{"Theme": 2}]}},
    "KeySize": 85,
    "Empty": {}, "Null": null
  })");
  const TSettings settings = Load();
  const TSettings defaults;
  EXPECT_EQ(settings.KeySize, 85);
  EXPECT_EQ(settings.KeyAlpha, defaults.KeyAlpha);
  EXPECT_EQ(settings.Theme, defaults.Theme);
  EXPECT_EQ(settings.MouseColor, defaults.MouseColor);
}

TEST_F(SettingsFile, IntegersKeepTheirLow32Bits) {
  const struct {
    const char* Text;
    uint32_t MouseColor;
    int32_t KeySize;
  } cases[] = {
      {R"({"MouseColor": -1, "KeySize": -1})", 0xFFFFFFFF, -1},
      {R"({"MouseColor": 4294967296, "KeySize": 4294967297})", 0, 1},
      {R"({"MouseColor": 4294967295, "KeySize": 2147483648})", 0xFFFFFFFF, INT32_MIN},
  };
  for (const auto& c : cases) {
    Write(c.Text);
    const TSettings settings = Load();
    EXPECT_EQ(settings.MouseColor, c.MouseColor) << c.Text;
    EXPECT_EQ(settings.KeySize, c.KeySize) << c.Text;
  }
}

TEST_F(SettingsFile, ByteOrderMarksAndCommentsChangeNothing) {
  // A line comment plus block comments between name, colon and value, with the expected Ö written
  // as its UTF-8 bytes.
  const std::string body = "{\r\n// c\r\n\"KeySize\" /* here */ : /* and here */ 40, /* x */ \"CurShortcut\": \"Alt+\xC3\x96\"}";
  std::string utf16le = "\xFF\xFE", utf16be = "\xFE\xFF";
  // Each UTF-16 unit is written in both byte orders after the matching mark, so the same text is
  // tried as plain UTF-8, UTF-8 with BOM, UTF-16LE and UTF-16BE.
  for (wchar_t c : Utf8ToUtf16(body)) {
    utf16le += static_cast<char>(c & 0xFF), utf16le += static_cast<char>(c >> 8);
    utf16be += static_cast<char>(c >> 8), utf16be += static_cast<char>(c & 0xFF);
  }
  for (const std::string& bytes : {body, "\xEF\xBB\xBF" + body, utf16le, utf16be}) {
    Write(bytes);
    const TSettings settings = Load();
    EXPECT_EQ(settings.KeySize, 40);
    EXPECT_EQ(settings.CurShortcut, L"Alt+\u00D6");
  }
}

TEST_F(SettingsFile, AMissingFileKeepsTheDefaults) {
  TSettings settings;
  // A value set beforehand shows that a missing file leaves the object exactly as it was.
  settings.KeySize = 55;
  EXPECT_NO_THROW(LoadFromJsonFile(FFolder.File(L"absent.json"), settings));
  EXPECT_EQ(settings.KeySize, 55);
}

TEST_F(SettingsFile, FaultsRaiseWithFileAndPositionAfterApplyingWhatCameBefore) {
  const struct {
    const char* Text;
    int Line;
  } cases[] = {
      {"{\n\"KeySize\": 40,\n\"Theme\": \"dark\"\n}", 3},         // string for an Integer
      {"{\n\"KeySize\": 40,\n\"Theme\": 1.5\n}", 3},              // fraction for an Integer
      {"{\n\"KeySize\": 40,\n\"FirstStart\": 1\n}", 3},           // number for a Boolean
      {"{\n\"KeySize\": 40,\n\"KeyTheme\": true\n}", 3},          // Boolean for a string
      {"{\n\"KeySize\": 40,\n\"Theme\": {\"a\": 1}\n}", 3},       // object for a scalar
      {"{\n\"KeySize\": 40,\n\"Theme\": [1]\n}", 3},              // array for a scalar
      {"{\n\"KeySize\": 40,\n\"Theme\": x1\n}", 3},              // not JSON
      {"{\n\"KeySize\": 40,\n\"KeyTheme\": \"open\n}", 3},        // unterminated string
  };
  for (const auto& c : cases) {
    Write(c.Text);
    TSettings settings;
    try {
      LoadFromJsonFile(File(), settings);
      // ADD_FAILURE rather than FAIL, so the checks after the try still run for this case.
      ADD_FAILURE() << "no error for " << c.Text;
    } catch (const EJsonFileError& error) {
      EXPECT_EQ(error.Line(), c.Line) << c.Text << " -> " << error.what();
      EXPECT_GT(error.Column(), 0) << error.what();
      EXPECT_NE(std::string(error.what()).find("settings.json\", line " + std::to_string(c.Line)), std::string::npos)
          << error.what();
    }
    EXPECT_EQ(settings.KeySize, 40) << c.Text;
    EXPECT_EQ(settings.Theme, 0) << c.Text;
  }
}

// A nested object and a string list, which the writer and reader support beside the settings' scalars.
class TInner : public TRttiObject {
public:
  std::span<const TPropertyInfo> GetProperties() const override {
    // Built once and shared by every instance; the returned span points into this static vector.
    static const std::vector<TPropertyInfo> properties = {
        MakeProperty<&TInner::Count>(L"Count", std::make_shared<TCommentAttribute>(L"how many")),
        MakeProperty<&TInner::Names>(L"Names"),
    };
    return properties;
  }
  int32_t Count = 1;
  // The quote in the second element checks that list items are escaped like strings.
  TRttiStringList Names{L"a", L"b\"c"};
};

class TOuter : public TRttiObject {
public:
  std::span<const TPropertyInfo> GetProperties() const override {
    // Inner has a comment attribute while Flag and Last have none, so the output shows both cases.
    static const std::vector<TPropertyInfo> properties = {
        MakeProperty<&TOuter::Inner>(L"Inner", std::make_shared<TCommentAttribute>(L"nested")),
        MakeProperty<&TOuter::Flag>(L"Flag"),
        MakeProperty<&TOuter::Last>(L"Last"),
    };
    return properties;
  }
  TInner Inner;
  bool Flag = true;
  std::wstring Last = L"z";
};

TEST_F(SettingsFile, NestedObjectsAndStringListsRoundTrip) {
  std::wstring text;
  // In this output the nested object is indented four more spaces, and a blank line follows each
  // commented member except the last; members without a comment get no comment line and no blank.
  WriteJsonObject(text, L"", TOuter());
  EXPECT_EQ(text,
            L"{\r\n"
            L"    // nested\r\n"
            L"    \"Inner\": {\r\n"
            L"        // how many\r\n"
            L"        \"Count\": 1,\r\n"
            L"\r\n"
            L"        \"Names\": [\"a\", \"b\\\"c\"]\r\n"
            L"    },\r\n"
            L"\r\n"
            L"    \"Flag\": true,\r\n"
            L"    \"Last\": \"z\"\r\n"
            L"}");

  // Inside Names only string elements are kept, in order; 3 and ["y"] are dropped.
  Write(R"({"Inner": {"Count": 7, "Names": ["x", 3, ["y"], "w"]}, "Flag": false, "Last": "q"})");
  TOuter outer;
  LoadFromJsonFile(File(), outer);
  EXPECT_EQ(outer.Inner.Count, 7);
  EXPECT_EQ(outer.Inner.Names, (TRttiStringList{L"x", L"w"}));
  EXPECT_FALSE(outer.Flag);
  EXPECT_EQ(outer.Last, L"q");
}

TEST_F(SettingsFile, AHugeFileIsRefusedWithoutBeingRead) {
  // One byte over 16 MiB; the error text must say the file is too large.
  Write(std::string(16 * 1024 * 1024 + 1, ' '));
  TSettings settings;
  try {
    LoadFromJsonFile(File(), settings);
    FAIL() << "no error";
  } catch (const EJsonFileError& error) {
    EXPECT_NE(std::string(error.what()).find("too large"), std::string::npos) << error.what();
  }
}

TEST_F(SettingsFile, SaveIntoAMissingFolderRaises) {
  // The folders on this path do not exist; saving raises EFileError instead of creating them.
  EXPECT_THROW(SaveToJsonFile(FFolder.File(L"no\\such\\settings.json"), TSettings()), EFileError);
}

}  // namespace

// Mutated copies of the shipped themes, of a saved settings file and of small pictures, made by a
// fixed-seed generator so that every run tries the same bounded set of cases. Whatever a case holds: nothing raises
// where the program cannot take it, every case ends within its time limit, settings end in range, and a file that
// cannot be read is set aside whole with a short, valid message.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "core/AppData.h"
#include "core/CurTheme.h"
#include "core/JsonIO.h"
#include "core/Settings.h"
#include "core/Theme.h"
#include "platform/gdiplus/PictureFile.h"
#include "platform/rtl/Utf.h"
#include "platform/svg/SvgBitmap.h"
#include "platform/svg/SvgDocument.h"
#include "platform/svg/SvgRenderer.h"
#include "shell/PreviewBackground.h"
#include "shell/StartupSettings.h"
#include "tests/common/HostileFiles.h"
#include "tests/common/ProcessMemory.h"
#include "tests/common/TempFolder.h"
#include "tests/common/TestMonitors.h"
#include "toolkit/ZelColorUtils.h"
#include "toolkit/ZelImageDrawerBitmap.h"
#include "toolkit/ZelItemBitmap.h"

namespace {

constexpr uint32_t FuzzSeed = 20261212;
constexpr int SvgCases = 400;
constexpr int KeyThemeCases = 100;
constexpr int CursorThemeCases = 60;
constexpr int SettingsCases = 400;
constexpr int PictureCases = 400;
// ms of processor time: the preview's own bound, and room for the window's reads and the checks.
constexpr DWORD CaseLimit = PreviewBackgroundTimeLimit + 1000;

struct TSeedFile {
  std::string Name;
  std::string Bytes;
};

std::vector<TSeedFile> ShippedFiles(const std::wstring& pattern) {
  std::vector<TSeedFile> files;
  const std::wstring folder = GetProgramFolder() + pattern.substr(0, pattern.find_last_of(L'\\') + 1);
  WIN32_FIND_DATAW found;
  const HANDLE search = FindFirstFileW((GetProgramFolder() + pattern).c_str(), &found);
  if (search == INVALID_HANDLE_VALUE)
    return files;
  do {
    files.push_back({Utf16ToUtf8(found.cFileName), ReadFileBytes(folder + found.cFileName)});
  } while (FindNextFileW(search, &found));
  FindClose(search);
  std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) { return a.Name < b.Name; });
  return files;
}

// Values that broke or stalled something once, or sit at the edge of a type.
const char* const HostileNumbers[] = {"4294967295",
                                      "-2147483649",
                                      "2147483647",
                                      "-2147483648",
                                      "1e30",
                                      "-1e30",
                                      "1e-30",
                                      "1e308",
                                      "1e400",
                                      "-1e400",
                                      "0",
                                      "-0",
                                      "-1",
                                      "1e-300",
                                      "NaN",
                                      "inf",
                                      "",
                                      "0.0000001",
                                      "99999999999999999999999999",
                                      "100000",
                                      "32768",
                                      "-5",
                                      "1e5000"};

// Fragments a theme could hold, each hostile in its own way; the generator also repeats them.
const char* const SvgFragments[] = {
    R"x(<rect x="0" y="0" width="4294967295" height="1e30" fill="#0e6bb5" stroke="#fff" stroke-width="1e30"/>)x",
    R"x(<circle cx="50" cy="50" r="1e30" fill="none" stroke="#0e6bb5" stroke-width="1e30"/>)x",
    R"x(<ellipse cx="50" cy="50" rx="1e-30" ry="1e30" fill="#0e6bb5"/>)x",
    R"x(<path d="M0 0 L100 100 L0 100 Z" fill="none" stroke="#000" stroke-dasharray="1e-30"/>)x",
    R"x(<path d="M0 0 C1e38 -1e38 -1e38 1e38 90 90 A1e30 1e30 0 1 1 10 90 Z" stroke="#fff"/>)x",
    R"x(<filter id="f"><feGaussianBlur stdDeviation="1e30"/><feOffset dx="1e30"/><feGaussianBlur stdDeviation="3"/></filter>)x",
    R"x(<g filter="url(#f)" opacity="0.5"><rect width="100" height="100" fill="#0e6bb5"/></g>)x",
    R"x(<g transform="scale(1e30) rotate(1e30)"><circle r="1" fill="#fff"/></g>)x",
    R"x(<g id="loop"><use href="#loop"/><use href="#svg"/></g>)x",
    R"x(<clipPath id="c"><rect width="1e30" height="-1"/></clipPath><rect clip-path="url(#c)" width="50" height="50"/>)x",
    R"x(<svg x="1e30" width="1e30" height="1e-30" viewBox="0 0 1e-30 1e30"><rect width="100" height="100"/></svg>)x",
    R"x(<linearGradient id="g" x2="1e30" gradientTransform="scale(1e-30)"><stop offset="0"/><stop offset="1" stop-color="#fff"/></linearGradient><rect width="100" height="100" fill="url(#g)" stroke="url(#g)"/>)x",
};

// Integers a hand-edited settings file may hold: out of every range, and at the edges of 32 and 64 bits.
const char* const JsonIntegers[] = {
    "4294967295", "-2147483649", "2147483647", "-2147483648",          "0",     "-1", "100000", "32768", "-5",
    "1000",       "65535",       "-300",       "18446744073709551615", "1e5000"};

const char* const JsonValues[] = {"true",         "null",        "\"\"",        "[]",  "{}",
                                  "[{}]",         "\"\\u0000\"", "\"\\ud800\"", "1.5", "{\"a\": [1, {\"b\": null}]}",
                                  "\"\xe2\x82\"", "tru",         "\xff"};

class TMutator {
public:
  explicit TMutator(uint32_t seed) : FRandom(seed) {}

  int Below(int n) { return n <= 0 ? 0 : static_cast<int>(FRandom() % static_cast<uint32_t>(n)); }
  template <typename T, size_t N>
  const T& Pick(const T (&items)[N]) {
    return items[Below(static_cast<int>(N))];
  }

  // One to four changes that keep the file's shape (numbers, values, fragments), and now and then one
  // that breaks it (bytes erased, inserted or repeated, the end cut off, a JSON file reshaped).
  std::string Mutate(std::string text, bool json) {
    for (int changes = 1 + Below(4); changes > 0; --changes) {
      switch (Below(3)) {
        case 0:
        case 1:
          ReplaceNumber(text, json);
          break;
        case 2:
          json ? ReplaceJsonValue(text) : InsertFragment(text);
          break;
      }
    }
    if (Below(4) == 0) {
      switch (Below(json ? 5 : 4)) {
        case 0:
          EraseRange(text);
          break;
        case 1:
          InsertBytes(text);
          break;
        case 2:
          RepeatRange(text);
          break;
        case 3:
          text.resize(static_cast<size_t>(Below(static_cast<int>(text.size()) + 1)));
          break;
        case 4:
          ReshapeJson(text);
          break;
      }
    }
    return text;
  }

  // One to four changes to a picture's bytes: a field overwritten with an integer at the edge of a
  // type (sizes, lengths, offsets), bytes changed, inserted, erased or repeated, the end cut off.
  std::string MutateBinary(std::string bytes) {
    for (int changes = 1 + Below(4); changes > 0 && !bytes.empty(); --changes) {
      switch (Below(6)) {
        case 0:
        case 1:
          OverwriteInteger(bytes);
          break;
        case 2:
          bytes[static_cast<size_t>(Below(static_cast<int>(bytes.size())))] = static_cast<char>(Below(256));
          break;
        case 3:
          InsertBytes(bytes);
          break;
        case 4:
          Below(2) ? EraseRange(bytes) : RepeatRange(bytes);
          break;
        case 5:
          bytes.resize(static_cast<size_t>(Below(static_cast<int>(bytes.size()) + 1)));
          break;
      }
    }
    return bytes;
  }

private:
  std::mt19937 FRandom;

  void OverwriteInteger(std::string& bytes) {
    static const uint32_t values[] = {0,     1,     0xFF,       0xFFFF,     0x7FFF,     0x8000,
                                      16384, 16385, 0x40000010, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFF};
    const uint32_t value = Pick(values);
    const size_t size = Below(2) ? 4 : 2;
    const size_t at = static_cast<size_t>(Below(static_cast<int>(bytes.size())));
    const bool bigEndian = Below(2);
    for (size_t i = 0; i < size && at + i < bytes.size(); ++i) {
      const size_t shift = 8 * (bigEndian ? size - 1 - i : i);
      bytes[at + i] = static_cast<char>((value >> shift) & 0xFF);
    }
  }

  size_t Anywhere(const std::string& text) { return static_cast<size_t>(Below(static_cast<int>(text.size()) + 1)); }

  void ReplaceNumber(std::string& text, bool json) {
    std::vector<std::pair<size_t, size_t>> numbers;
    for (size_t i = 0; i < text.size();) {
      if (!isdigit(static_cast<unsigned char>(text[i]))) {
        ++i;
        continue;
      }
      const size_t start = i;
      while (i < text.size() && (isdigit(static_cast<unsigned char>(text[i])) || text[i] == '.')) ++i;
      numbers.emplace_back(start, i - start);
    }
    if (numbers.empty())
      return;
    const auto [at, length] = numbers[static_cast<size_t>(Below(static_cast<int>(numbers.size())))];
    text.replace(at, length, json ? Pick(JsonIntegers) : Pick(HostileNumbers));
  }
  void EraseRange(std::string& text) {
    const size_t at = Anywhere(text);
    text.erase(at, static_cast<size_t>(1 + Below(20)));
  }
  void InsertBytes(std::string& text) {
    std::string bytes;
    for (int n = 1 + Below(8); n > 0; --n) bytes += static_cast<char>(Below(256));
    text.insert(Anywhere(text), bytes);
  }
  void RepeatRange(std::string& text) {
    if (text.empty())
      return;
    const size_t at = static_cast<size_t>(Below(static_cast<int>(text.size())));
    const std::string piece = text.substr(at, static_cast<size_t>(1 + Below(200)));
    std::string repeated;
    for (int n = 1 + Below(50); n > 0; --n) repeated += piece;
    text.insert(at, repeated);
  }
  // After a tag, so that it most often lands where an element may stand.
  void InsertFragment(std::string& text) {
    size_t at = text.find('>', Anywhere(text));
    at = at == std::string::npos ? text.size() : at + 1;
    std::string fragment;
    const int copies = Below(4) == 0 ? 1 + Below(3000) : 1;
    const std::string one = Pick(SvgFragments);
    for (int n = 0; n < copies; ++n) fragment += one;
    text.insert(at, fragment);
  }
  void ReplaceJsonValue(std::string& text) {
    const size_t colon = text.find(": ", Anywhere(text));
    if (colon == std::string::npos)
      return;
    const size_t end = text.find_first_of(",\r\n}", colon + 2);
    text.replace(colon + 2, (end == std::string::npos ? text.size() : end) - colon - 2, Pick(JsonValues));
  }
  void ReshapeJson(std::string& text) {
    switch (Below(4)) {
      case 0:
        text = "[" + text + "]";
        break;
      case 1:
        text += "\r\n{ \"KeySize\": 40 }";
        break;
      case 2:
        text += Pick(JsonValues);
        break;
      case 3:
        text = "// a comment\r\n/* and another */" + text + "// the end";
        break;
    }
  }
};

std::string Describe(const char* kind, int index, const std::string& seed) {
  return std::string(kind) + " case " + std::to_string(index) + " (from " + seed + ", generator seed " +
         std::to_string(FuzzSeed) + ")";
}

struct TMutatedCase {
  std::string Bytes;
  std::string What;
};

// Case `index` made from the seeds in turn, written to `fileName`.
TMutatedCase MutatedFile(TMutator& mutator, const std::vector<TSeedFile>& seeds, int index, const char* kind,
                         const std::wstring& fileName) {
  const TSeedFile& seed = seeds[static_cast<size_t>(index) % seeds.size()];
  TMutatedCase mutated{mutator.Mutate(seed.Bytes, false), Describe(kind, index, seed.Name)};
  WriteFileBytes(fileName, mutated.Bytes);
  return mutated;
}

// A failing case is kept in the temporary folder for whoever looks into it.
std::string KeepCase(const std::string& description, const std::string& bytes) {
  wchar_t temp[MAX_PATH] = {};
  GetTempPathW(MAX_PATH, temp);
  const std::wstring name =
      std::wstring(temp) + L"tapglow-fuzz-" + std::to_wstring(std::hash<std::string>{}(description)) + L".txt";
  WriteFileBytes(name, bytes);
  return Utf16ToUtf8(name);
}

// Small files that state the largest sizes, through every road a picture takes: refused at once beyond
// the limits; within them the wallpaper's copy is made, while the window's own decodes (a thumbnail, an
// image control, the wallpaper's colour) refuse them. Each case stays within its time and, where the decoder holds the
// whole picture, within the memory goal.
TEST(HostileFuzz, PicturesAtTheLimitsAreShownOrRefusedInBoundedTimeAndMemory) {
  TTempFolder folder;
  const std::wstring file = folder.File(L"TranscodedWallpaper");
  const TColorSources saved = GetColorSources();
  TColorSources sources = saved;
  sources.WallpaperFileName = file;
  SetColorSources(sources);
  // What one case holds is given back before the next: the peak stays below the goal over the start.
  const SIZE_T memoryBefore = PeakProcessMemory();
  for (const THostileFile& picture : AtLimitPictures()) {
    const std::string name = Utf16ToUtf8(picture.Name);
    SCOPED_TRACE(name);
    const bool refused = name.starts_with("refused-");
    WriteFileBytes(file, picture.Bytes);
    TCaseWatchdog watchdog(name, CaseLimit);
    const TPreviewBackground background = WallpaperPreviewBackground(file, folder.File(L"bg.png"));
    const DWORD wallpaperTime = watchdog.ProcessorTime();
    EXPECT_EQ(background.ImageType, refused ? itSolid : itBitmap);
    const TZelItemBitmap thumbnail(file, 0, 0, nullptr, {64, 64});
    EXPECT_FALSE(thumbnail.Bitmap());
    EXPECT_FALSE(TImageDrawerBitmap(file).IsValid());
    const DWORD windowTime = watchdog.ProcessorTime() - wallpaperTime;
    // Only a 4K screen's wallpaper is read for its colour on the window's thread.
    uint32_t color = 0;
    EXPECT_EQ(GetWallpaperColor(color), name.starts_with("4k-"));
    const DWORD colorTime = watchdog.ProcessorTime() - wallpaperTime - windowTime;
    EXPECT_LE(watchdog.ProcessorTime(), CaseLimit);
    // The window's thread is held no longer than an answer may take, the backdrop's colour included.
    EXPECT_LE(windowTime, 100u);
    EXPECT_LE(colorTime, 100u);
    const SIZE_T grown = PeakProcessMemory() - memoryBefore;
    EXPECT_LT(grown, SIZE_T{200} << 20);
    std::printf("%s (%zu bytes): wallpaper %lu ms, thumbnail and image control %lu ms, colour %lu ms, peak +%zu MB\n",
                name.c_str(), picture.Bytes.size(), wallpaperTime, windowTime, colorTime, grown >> 20);
  }
  SetColorSources(saved);
}

TEST(HostileFuzz, MutatedSvgDocumentsRenderInBoundedTime) {
  const std::vector<TSeedFile> seeds = ShippedFiles(L"keystrokes\\*.svg");
  const std::vector<TSeedFile> cursors = ShippedFiles(L"cursors\\*.svg");
  ASSERT_FALSE(seeds.empty());
  ASSERT_FALSE(cursors.empty());
  TMutator mutator(FuzzSeed);
  int rendered = 0;
  for (int i = 0; i < SvgCases; ++i) {
    const TSeedFile& seed =
        i % 2 ? seeds[static_cast<size_t>(i / 2) % seeds.size()] : cursors[static_cast<size_t>(i / 2) % cursors.size()];
    const std::string bytes = mutator.Mutate(seed.Bytes, false);
    const std::string what = Describe("SVG", i, seed.Name);
    TSvgDocument document;
    try {
      document.ParseText(Utf8ToUtf16(bytes));
    } catch (const EError&) {
      continue;  // not XML: refused before rendering, as the themes refuse it
    }
    ++rendered;
    for (int side : {54, 150}) {
      TCaseWatchdog watchdog(what, CaseLimit);
      auto bitmap = CreateSvgRenderBitmap(side, side);
      EXPECT_NO_THROW(RenderSvg(document, *bitmap)) << what << ", kept as " << KeepCase(what, bytes);
      EXPECT_LE(watchdog.ProcessorTime(), CaseLimit) << what << " at " << side << ", kept as " << KeepCase(what, bytes);
    }
  }
  // Mutations that mostly break the XML would test the parser only.
  EXPECT_GT(rendered, SvgCases / 2);
}

TEST(HostileFuzz, MutatedThemesGiveKeyBarsAndHaloPicturesInBoundedTime) {
  const std::vector<TSeedFile> keyThemes = ShippedFiles(L"keystrokes\\*.svg");
  const std::vector<TSeedFile> cursorThemes = ShippedFiles(L"cursors\\*.svg");
  ASSERT_FALSE(keyThemes.empty());
  ASSERT_FALSE(cursorThemes.empty());
  TTestMonitors monitors({TestMonitor({0, 0, 1920, 1080})});
  TTempFolder folder;
  TMutator mutator(FuzzSeed + 1);
  for (int i = 0; i < KeyThemeCases; ++i) {
    const auto [bytes, what] = MutatedFile(mutator, keyThemes, i, "key theme", folder.File(L"theme.svg"));
    TSettings settings;
    settings.KeyTheme = folder.File(L"theme.svg");
    settings.KeyMode = i % 2;
    TKeyTheme theme(settings);
    TKeyList keys;
    for (const wchar_t* caption : {L"Ctrl", L"Q", L"Page Down"}) {
      keys.push_back(std::make_unique<TKey>());
      keys.back()->Caption = caption;
    }
    TCaseWatchdog watchdog(what, CaseLimit);
    std::unique_ptr<Gdiplus::Bitmap> background, group;
    EXPECT_NO_THROW(background = theme.GetBGImage(keys, 0, 96)) << what;
    EXPECT_NO_THROW(group = theme.GetKeysImage(keys, 0, 96)) << what;
    EXPECT_LE(watchdog.ProcessorTime(), CaseLimit) << what << ", kept as " << KeepCase(what, bytes);
    ASSERT_TRUE(background && group) << what;
    EXPECT_EQ(background->GetHeight(), 70u) << what << ", kept as " << KeepCase(what, bytes);
    EXPECT_LE(background->GetWidth(), 1920u) << what << ", kept as " << KeepCase(what, bytes);
  }
  for (int i = 0; i < CursorThemeCases; ++i) {
    const auto [bytes, what] = MutatedFile(mutator, cursorThemes, i, "cursor theme", folder.File(L"cursor.svg"));
    TSettings settings;
    settings.MouseTheme = folder.File(L"cursor.svg");
    settings.MouseShowGlow = true;
    settings.MouseClickMode = 2;
    TCurTheme theme(settings);
    TCaseWatchdog watchdog(what, CaseLimit);
    EXPECT_NO_THROW(theme.RecreateImages(96)) << what;
    EXPECT_LE(watchdog.ProcessorTime(), CaseLimit) << what << ", kept as " << KeepCase(what, bytes);
  }
}

TEST(HostileFuzz, MutatedSettingsFilesLoadIntoRangeOrAreSetAsideWhole) {
  TTempFolder seedFolder;
  SaveToJsonFile(seedFolder.File(L"settings.json"), TSettings());
  const std::vector<std::string> seeds = {ReadFileBytes(seedFolder.File(L"settings.json")),
                                          HostileFile(L"out-of-range.json").Bytes};
  TMutator mutator(FuzzSeed + 2);
  int unreadable = 0;
  for (int i = 0; i < SettingsCases; ++i) {
    const std::string bytes = mutator.Mutate(seeds[static_cast<size_t>(i) % seeds.size()], true);
    const std::string what = Describe("settings", i, i % 2 ? "out-of-range.json" : "the default settings");
    TTempFolder folder;
    const std::wstring fileName = folder.File(L"settings.json");
    WriteFileBytes(fileName, bytes);
    TCaseWatchdog watchdog(what, CaseLimit);
    TSettingsLoadResult result;
    std::unique_ptr<TSettings> settings;
    ASSERT_NO_THROW(settings = LoadStartupSettings(fileName, result)) << what << ", kept as " << KeepCase(what, bytes);
    ClampSettings(*settings, 1);
    EXPECT_LE(watchdog.ProcessorTime(), CaseLimit) << what;
    if (result.Unreadable) {
      ++unreadable;
      ASSERT_FALSE(result.KeptFileName.empty()) << what;
      EXPECT_EQ(ReadFileBytes(result.KeptFileName), bytes) << what;
      EXPECT_EQ(Utf16ToUtf8(Utf8ToUtf16(result.Reason)), result.Reason) << what << ": " << result.Reason;
      EXPECT_LE(result.Reason.size(), Utf16ToUtf8(fileName).size() + 250) << what << ": " << result.Reason;
      EXPECT_EQ(result.Reason.find("json.exception"), std::string::npos) << what << ": " << result.Reason;
      continue;
    }
    EXPECT_TRUE(settings->KeySize >= 40 && settings->KeySize <= 115) << what;
    EXPECT_TRUE(settings->KeyHideTimeout >= 500 && settings->KeyHideTimeout <= 5000) << what;
    EXPECT_TRUE(settings->KeyPosHoriz >= 0 && settings->KeyPosHoriz <= 300) << what;
    EXPECT_TRUE(settings->MouseSize >= 0 && settings->MouseSize <= 100) << what;
    // What loads is what is saved and read back.
    SaveToJsonFile(fileName, *settings);
    TSettings again;
    LoadFromJsonFile(fileName, again);
    std::wstring first, second;
    WriteJsonObject(first, L"", *settings);
    WriteJsonObject(second, L"", again);
    EXPECT_EQ(first, second) << what;
  }
  // Both ways out are taken often.
  EXPECT_GT(unreadable, SettingsCases / 5);
  EXPECT_LT(unreadable, SettingsCases * 4 / 5);
}

// Mutated PNG, JPEG, BMP and ICO files: each decodes or is refused in bounded time and memory, its
// average colour reads only its own pixels, and now and then its preview copy is written and bounded.
TEST(HostileFuzz, MutatedPicturesDecodeOrAreRefusedInBoundedTimeAndMemory) {
  const std::vector<THostileFile> seeds = SeedPictures();
  TMutator mutator(FuzzSeed + 3);
  TTempFolder folder;
  const SIZE_T memoryBefore = PeakProcessMemory();
  int decoded = 0;
  for (int i = 0; i < PictureCases; ++i) {
    const THostileFile& seed = seeds[static_cast<size_t>(i) % seeds.size()];
    const std::string bytes = mutator.MutateBinary(seed.Bytes);
    const std::string what = Describe("picture", i, Utf16ToUtf8(seed.Name));
    TCaseWatchdog watchdog(what, CaseLimit);
    const std::unique_ptr<Gdiplus::Bitmap> picture = DecodePicture(bytes);
    if (picture) {
      ++decoded;
      EXPECT_TRUE(
          IsPictureSizeAllowed({static_cast<LONG>(picture->GetWidth()), static_cast<LONG>(picture->GetHeight())}))
          << what;
      uint32_t average = 0;
      EXPECT_TRUE(GetAverageColor(*picture, average)) << what;
    }
    if (i % 8 == 0) {
      WriteFileBytes(folder.File(L"wallpaper"), bytes);
      const TPreviewBackground background =
          WallpaperPreviewBackground(folder.File(L"wallpaper"), folder.File(L"bg.png"));
      if (background.ImageType == itBitmap) {
        const std::unique_ptr<Gdiplus::Bitmap> copy = LoadPictureFile(folder.File(L"bg.png"));
        ASSERT_TRUE(copy) << what;
        EXPECT_LE(copy->GetWidth(), 3u * PreviewPictureWidth) << what;
        EXPECT_LE(copy->GetHeight(), 3u * PreviewPictureHeight) << what;
      }
    }
    EXPECT_LE(watchdog.ProcessorTime(), CaseLimit) << what << ", kept as " << KeepCase(what, bytes);
    ASSERT_LT(PeakProcessMemory(), memoryBefore + (SIZE_T{200} << 20)) << what << ", kept as " << KeepCase(what, bytes);
  }
  // Mutations that break every picture would test the header checks only.
  EXPECT_GT(decoded, PictureCases / 5);
}

}  // namespace

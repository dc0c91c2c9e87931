// Tapglow.exe started with each hostile theme and settings file of the corpus: it stays up, answers
// at once, shows typed keys, and ends with its settings, or the set-aside copy of an unreadable file,
// intact. With each hostile picture as the desktop's wallpaper its settings window opens at once.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/JsonIO.h"
#include "core/Settings.h"
#include "platform/rtl/Utf.h"
#include "tests/common/HostileFiles.h"
#include "tests/common/ProcessMemory.h"
#include "tests/common/ProgramRun.h"
#include "tests/common/PumpMessages.h"
#include "tests/common/TempFolder.h"

namespace {

// Before the bounds a hostile cursor theme held the start for 21 to 30 s.
constexpr DWORD StartLimit = 10000;
constexpr DWORD AnswerLimit = 1000;
constexpr DWORD EndTimeout = 15000;

// A program folder of its own for each case, with its data beside the executable.
class TProgramFolder {
public:
  TProgramFolder() { TProgramRun::PrepareProgramFolder(FFolder.Path()); }
  const std::wstring& Path() const { return FFolder.Path(); }
  std::wstring File(std::wstring_view name) const { return FFolder.File(name); }
  std::wstring SettingsFile() const { return FFolder.File(L"settings.json"); }
  // Settings of a program that has started before: no first-start greeting.
  void SaveStartedSettings() const {
    TSettings settings;
    settings.FirstStart = false;
    SaveToJsonFile(SettingsFile(), settings);
  }
  TSettings SavedSettings() const {
    TSettings settings;
    LoadFromJsonFile(SettingsFile(), settings);
    return settings;
  }

private:
  TTempFolder FFolder;
};

class ProgramHostile : public testing::Test {
protected:
  // Starts the program, checks that it comes up in time and answers, types three keys and checks the
  // key bar; leaves it running.
  static std::unique_ptr<TProgramRun> StartAndType(const TProgramFolder& folder) {
    const ULONGLONG start = GetTickCount64();
    auto run = std::make_unique<TProgramRun>(folder.Path(), false);
    EXPECT_FALSE(run->Failed());
    EXPECT_TRUE(run->WaitForTrayIcon(StartLimit)) << "no tray icon after " << GetTickCount64() - start << " ms";
    ExpectAnswers(*run);
    for (const WORD key : {'T', 'A', 'P'}) SendKeyCombination({key});
    // Looked for at once: the shortest hide timeout is half a second.
    HWND keyBar = nullptr;
    for (const ULONGLONG deadline = GetTickCount64() + 2000; !keyBar && GetTickCount64() < deadline; Sleep(20)) {
      keyBar = run->FindWindowOfClass(L"TfrmScreencast");
      if (keyBar && !IsWindowVisible(keyBar))
        keyBar = nullptr;
    }
    EXPECT_TRUE(keyBar) << "typed keys show no key bar";
    if (keyBar) {
      RECT bar{}, screen{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)}, common{};
      GetWindowRect(keyBar, &bar);
      EXPECT_TRUE(IntersectRect(&common, &bar, &screen) && EqualRect(&common, &bar))
          << "the key bar is not wholly on the screen: " << bar.left << ", " << bar.top << ", " << bar.right << ", "
          << bar.bottom;
    }
    Sleep(300);
    EXPECT_TRUE(run->Running()) << "ended after the keys";
    ExpectAnswers(*run);
    return run;
  }
  static void ExpectAnswers(const TProgramRun& run) {
    const HWND main = run.FindWindowOfClass(L"TfrmMain");
    ASSERT_TRUE(main);
    DWORD_PTR answer = 0;
    EXPECT_TRUE(SendMessageTimeoutW(main, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, AnswerLimit, &answer))
        << "no answer within " << AnswerLimit << " ms";
  }
  static void End(TProgramRun& run) {
    ASSERT_TRUE(run.EndSession(EndTimeout)) << "the program did not end with the session";
    EXPECT_EQ(run.ExitCode(), 0u);
  }
};

TEST_F(ProgramHostile, EachHostileThemeAsKeyAndCursorTheme) {
  const TProgramFolder folder;
  for (const THostileFile& file : HostileFiles(L".svg")) {
    SCOPED_TRACE(Utf16ToUtf8(file.Name));
    const std::wstring theme = folder.File(file.Name);
    WriteFileBytes(theme, file.Bytes);
    TSettings settings;
    settings.FirstStart = false;
    settings.CurHighlightEnabled = true;
    settings.KeyTheme = theme;
    settings.MouseTheme = theme;
    SaveToJsonFile(folder.SettingsFile(), settings);
    auto run = StartAndType(folder);
    End(*run);
    const TSettings saved = folder.SavedSettings();
    EXPECT_EQ(saved.KeyTheme, theme);
    EXPECT_EQ(saved.MouseTheme, theme);
    EXPECT_TRUE(saved.CurHighlightEnabled);
  }
}

TEST_F(ProgramHostile, EachHostileSettingsFile) {
  for (const THostileFile& file : HostileFiles(L".json")) {
    SCOPED_TRACE(Utf16ToUtf8(file.Name));
    const TProgramFolder folder;
    WriteFileBytes(folder.SettingsFile(), file.Bytes);
    // What a save cut short by the end of its process leaves.
    const std::wstring leftover = folder.SettingsFile() + L".999999-0.tmp";
    WriteFileBytes(leftover, "{ \"FirstStart\": true }");
    auto run = StartAndType(folder);
    End(*run);
    EXPECT_EQ(GetFileAttributesW(leftover.c_str()), INVALID_FILE_ATTRIBUTES) << "the leftover is still there";

    bool readable = true;
    try {
      WriteFileBytes(folder.File(L"original.json"), file.Bytes);
      TSettings loaded;
      LoadFromJsonFile(folder.File(L"original.json"), loaded);
    } catch (const EJsonFileError&) {
      readable = false;
    }
    const TSettings saved = folder.SavedSettings();
    EXPECT_FALSE(saved.FirstStart);
    if (readable) {
      // Saved as loaded, brought into range.
      EXPECT_TRUE(saved.KeySize >= 40 && saved.KeySize <= 115) << saved.KeySize;
      EXPECT_TRUE(saved.KeyPosHoriz >= 0 && saved.KeyPosHoriz <= 300) << saved.KeyPosHoriz;
      EXPECT_TRUE(saved.KeyHideTimeout >= 500 && saved.KeyHideTimeout <= 5000) << saved.KeyHideTimeout;
      EXPECT_TRUE(saved.MouseSize >= 0 && saved.MouseSize <= 100) << saved.MouseSize;
      continue;
    }
    WIN32_FIND_DATAW found;
    const HANDLE search = FindFirstFileW(folder.File(L"settings.unreadable-*.json").c_str(), &found);
    ASSERT_NE(search, INVALID_HANDLE_VALUE) << "the unreadable file was not kept";
    FindClose(search);
    EXPECT_EQ(ReadFileBytes(folder.File(found.cFileName)), file.Bytes);
  }
}

// The wallpaper of the prefix's desktop: the "WallPaper" value says there is one, and the file Windows
// keeps of it lies under the %APPDATA% that the programs started from here inherit. Both are restored
// at the end.
class TDesktopWallpaper {
public:
  TDesktopWallpaper() {
    wchar_t value[MAX_PATH] = {};
    DWORD size = sizeof(value);
    FHadValue = RegGetValueW(HKEY_CURRENT_USER, DesktopKey, L"WallPaper", RRF_RT_REG_SZ, nullptr, value, &size) ==
                ERROR_SUCCESS;
    FValue = value;
    wchar_t appData[MAX_PATH] = {};
    FHadAppData = GetEnvironmentVariableW(L"APPDATA", appData, MAX_PATH) > 0;
    FAppData = appData;
    SetWallPaperValue(FFolder.File(L"wallpaper.jpg"));
    const std::wstring appDataHere = FFolder.File(L"AppData");
    SetEnvironmentVariableW(L"APPDATA", appDataHere.c_str());
    for (const wchar_t* folder : {L"", L"\\Microsoft", L"\\Microsoft\\Windows", L"\\Microsoft\\Windows\\Themes"})
      CreateDirectoryW((appDataHere + folder).c_str(), nullptr);
    FFile = appDataHere + L"\\Microsoft\\Windows\\Themes\\TranscodedWallpaper";
  }
  ~TDesktopWallpaper() {
    if (FHadValue)
      SetWallPaperValue(FValue);
    else
      RegDeleteKeyValueW(HKEY_CURRENT_USER, DesktopKey, L"WallPaper");
    SetEnvironmentVariableW(L"APPDATA", FHadAppData ? FAppData.c_str() : nullptr);
  }
  TDesktopWallpaper(const TDesktopWallpaper&) = delete;
  TDesktopWallpaper& operator=(const TDesktopWallpaper&) = delete;

  const std::wstring& File() const { return FFile; }

private:
  static constexpr wchar_t DesktopKey[] = L"Control Panel\\Desktop";
  static void SetWallPaperValue(const std::wstring& value) {
    RegSetKeyValueW(HKEY_CURRENT_USER, DesktopKey, L"WallPaper", REG_SZ, value.c_str(),
                    static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
  }

  TTempFolder FFolder;
  bool FHadValue = false, FHadAppData = false;
  std::wstring FValue, FAppData, FFile;
};

// The pictures at the limits whose names are picked.
std::vector<THostileFile> AtLimitPicturesNamed(const std::function<bool(const std::string&)>& picked) {
  std::vector<THostileFile> pictures = AtLimitPictures();
  std::erase_if(pictures, [&](const THostileFile& picture) { return !picked(Utf16ToUtf8(picture.Name)); });
  return pictures;
}

// Nobody holds the file: another program can rename it (and back) at once.
bool CanRename(const std::wstring& fileName) {
  const std::wstring moved = fileName + L".moved";
  return MoveFileW(fileName.c_str(), moved.c_str()) && MoveFileW(moved.c_str(), fileName.c_str());
}

struct TTimedOpening {
  HWND Window = nullptr;
  ULONGLONG Milliseconds = 0;
};

// Opens the settings window from the tray: the window, and how long it took to show.
TTimedOpening OpenSettingsWindowTimed(const TProgramRun& run) {
  const ULONGLONG start = GetTickCount64();
  const HWND window = OpenSettingsWindow(run, 5000);
  return {window, GetTickCount64() - start};
}

bool CloseSettingsWindow(const TProgramRun& run, HWND window) {
  PostMessageW(window, WM_CLOSE, 0, 0);
  return PumpMessagesUntil([&] { return !SettingsWindowOf(run); }, 5000);
}

void ExpectEveryWindowAnswers(const TProgramRun& run, const std::string& when) {
  for (HWND window : run.TopLevelWindows()) {
    DWORD_PTR answer = 0;
    EXPECT_TRUE(SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, AnswerLimit, &answer))
        << "a window did not answer within " << AnswerLimit << " ms " << when;
  }
}

// With each picture as the desktop's wallpaper in turn, the settings window opens within a second, twice,
// every window answers, the wallpaper can be replaced meanwhile, the program stays small, and it ends
// with the session.
TEST_F(ProgramHostile, EachHostilePictureAsTheDesktopWallpaper) {
  constexpr DWORD OpenLimit = 1000;
  constexpr SIZE_T MemoryLimit = SIZE_T{200} << 20;
  const TProgramFolder folder;
  folder.SaveStartedSettings();
  TDesktopWallpaper desktop;
  TProgramRun run(folder.Path(), false);
  ASSERT_TRUE(run.WaitForTrayIcon(StartLimit));
  // The first opening builds what every later one reuses (fonts, thumbnails); the pictures are timed after it.
  WriteFileBytes(desktop.File(), EncodedPicture(64, 40, 0xFF3070A0, L"image/jpeg"));
  HWND window = OpenSettingsWindow(run);
  ASSERT_TRUE(window);
  // The program reads this very wallpaper: its scaled copy appears.
  EXPECT_TRUE(PumpMessagesUntil(
      [&] { return GetFileAttributesW(folder.File(L"bg.png").c_str()) != INVALID_FILE_ATTRIBUTES; }, 5000));
  ASSERT_TRUE(CloseSettingsWindow(run, window));
  std::vector<THostileFile> pictures = HostilePictures();
  const std::vector<THostileFile> atLimit = AtLimitPictures();
  pictures.insert(pictures.end(), atLimit.begin(), atLimit.end());
  const std::wstring copy = folder.File(L"bg.png");
  for (const THostileFile& picture : pictures) {
    const std::string name = Utf16ToUtf8(picture.Name);
    SCOPED_TRACE(name);
    WriteFileBytes(desktop.File(), picture.Bytes);
    // A picture at the limits gives the same preview at every opening: its copy, or grey (no copy).
    const bool atTheLimit =
        std::any_of(atLimit.begin(), atLimit.end(), [&](const auto& p) { return p.Name == picture.Name; });
    const bool shown = atTheLimit && !name.starts_with("refused-");
    std::string firstCopy;
    for (int opening = 0; opening < 2; ++opening) {
      DeleteFileW(copy.c_str());
      TTimedOpening opened = OpenSettingsWindowTimed(run);
      if (opened.Window && opened.Milliseconds > OpenLimit) {
        // The suite runs seven other programs beside this one, which can stall a single opening; a
        // picture that holds the window holds it at every opening, so a slow one is timed once more,
        // after the pause every opening has (an opening closed at once slows the next).
        std::printf("%s: opening %d took %llu ms; timed again\n", name.c_str(), opening, opened.Milliseconds);
        ASSERT_TRUE(CloseSettingsWindow(run, opened.Window)) << "the window stays";
        DeleteFileW(copy.c_str());
        PumpMessagesFor(300);
        opened = OpenSettingsWindowTimed(run);
      }
      window = opened.Window;
      ASSERT_TRUE(window) << "no settings window";
      EXPECT_LE(opened.Milliseconds, OpenLimit) << "the settings window took that long to show";
      ExpectEveryWindowAnswers(run, "with the settings window open");
      EXPECT_TRUE(CanRename(desktop.File())) << "the wallpaper is held open";
      PumpMessagesFor(300);
      ExpectEveryWindowAnswers(run, "while the background is made");
      if (atTheLimit) {
        const bool copied = PumpMessagesUntil(
            [&] { return GetFileAttributesW(copy.c_str()) != INVALID_FILE_ATTRIBUTES; }, shown ? 5000 : 500);
        EXPECT_EQ(copied, shown) << "opening " << opening;
        if (copied && opening == 0) {
          firstCopy = ReadFileBytes(copy);
        } else if (copied) {
          EXPECT_TRUE(ReadFileBytes(copy) == firstCopy) << "another copy at the second opening";
        }
      }
      ASSERT_TRUE(CloseSettingsWindow(run, window)) << "the window stays";
    }
    EXPECT_LT(PeakProcessMemory(run.Process()), MemoryLimit);
    EXPECT_TRUE(CanRename(desktop.File())) << "the wallpaper is held open";
  }
  std::printf("peak working set with every picture as the wallpaper: %zu MB\n", PeakProcessMemory(run.Process()) >> 20);
  End(run);
}

// Every keystroke theme thumbnail replaced by a small file of a giant picture: the settings window, which
// decodes them on its own thread, still shows at once and the program stays small.
TEST_F(ProgramHostile, GiantThumbnailsHoldNeitherTheWindowNorMemory) {
  constexpr DWORD OpenLimit = 2000;
  constexpr SIZE_T MemoryLimit = SIZE_T{200} << 20;
  for (const THostileFile& picture : AtLimitPicturesNamed([](const std::string& name) {
         return name == "refused-16384x8192-rle8.bmp" || name == "8k-7680x4320.png";
       })) {
    const std::string name = Utf16ToUtf8(picture.Name);
    SCOPED_TRACE(name);
    const TProgramFolder folder;
    folder.SaveStartedSettings();
    int replaced = 0;
    for (int n = 1; GetFileAttributesW(folder.File(L"keystrokes\\" + std::to_wstring(n) + L".png").c_str()) !=
                    INVALID_FILE_ATTRIBUTES;
         ++n, ++replaced)
      WriteFileBytes(folder.File(L"keystrokes\\" + std::to_wstring(n) + L".png"), picture.Bytes);
    EXPECT_GE(replaced, 9);
    TProgramRun run(folder.Path(), false);
    ASSERT_TRUE(run.WaitForTrayIcon(StartLimit));
    const TTimedOpening opened = OpenSettingsWindowTimed(run);
    ASSERT_TRUE(opened.Window) << "no settings window";
    const ULONGLONG shown = opened.Milliseconds;
    EXPECT_LE(shown, OpenLimit);
    ExpectEveryWindowAnswers(run, "with the settings window open");
    EXPECT_LT(PeakProcessMemory(run.Process()), MemoryLimit);
    std::printf("%s as every keystroke thumbnail: window in %llu ms, peak working set %zu MB\n", name.c_str(), shown,
                PeakProcessMemory(run.Process()) >> 20);
    End(run);
  }
}

// Ended as taskkill ends a program (WM_CLOSE to each of its windows) while the settings window's
// background is made from an 8K wallpaper: it ends within a second, with code 0.
TEST_F(ProgramHostile, EndsAtOnceWhileAWallpaperIsDecoded) {
  constexpr DWORD EndLimit = 1000;
  TDesktopWallpaper desktop;
  for (const THostileFile& picture : AtLimitPicturesNamed(
           [](const std::string& name) { return name.starts_with("8k-") || name.starts_with("triple-"); })) {
    const std::string name = Utf16ToUtf8(picture.Name);
    SCOPED_TRACE(name);
    const TProgramFolder folder;
    folder.SaveStartedSettings();
    WriteFileBytes(desktop.File(), picture.Bytes);
    TProgramRun run(folder.Path(), false);
    ASSERT_TRUE(run.WaitForTrayIcon(StartLimit));
    ASSERT_TRUE(OpenSettingsWindow(run));
    PumpMessagesFor(100);
    const ULONGLONG start = GetTickCount64();
    for (HWND window : run.TopLevelWindows()) PostMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(WaitForSingleObject(run.Process(), 5000), WAIT_OBJECT_0);
    const ULONGLONG ended = GetTickCount64() - start;
    EXPECT_LE(ended, EndLimit) << "ended " << ended << " ms after it was told";
    EXPECT_EQ(run.ExitCode(), 0u);
    std::printf("%s: ended %llu ms after it was told\n", name.c_str(), ended);
  }
}

}  // namespace

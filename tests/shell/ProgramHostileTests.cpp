// Tapglow.exe started with each hostile theme and settings file of the corpus: it stays up, answers
// at once, shows typed keys, and ends with its settings, or the set-aside copy of an unreadable file,
// intact. With each hostile picture as the desktop's wallpaper its settings window opens at once.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/JsonIO.h"
#include "core/Settings.h"
#include "platform/gdiplus/PictureFile.h"
#include "platform/rtl/UniqueHandle.h"
#include "platform/rtl/Utf.h"
#include "tests/common/BusyMachine.h"
#include "tests/common/CostlyPictures.h"
#include "tests/common/DesktopWallpaper.h"
#include "tests/common/HostileFiles.h"
#include "tests/common/ProcessMemory.h"
#include "tests/common/ProgramRun.h"
#include "tests/common/PumpMessages.h"
#include "tests/common/TempFolder.h"
#include "tests/common/ThreadTimes.h"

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

// The window answers within AnswerLimit, or on a busy machine later with little work on its thread.
void ExpectWindowAnswers(HWND window, const std::string& when) {
  const TUniqueHandle<TNullHandleTraits<HANDLE, &CloseHandle>> thread(
      OpenThread(THREAD_QUERY_LIMITED_INFORMATION, FALSE, GetWindowThreadProcessId(window, nullptr)));
  ASSERT_TRUE(thread.Get()) << "the window has gone " << when;
  const TWorkWatch watch(thread.Get());
  DWORD_PTR answer = 0;
  const bool answered =
      SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, static_cast<UINT>(BusyMachineClockCap), &answer);
  const TTimedWait wait = watch.Taken();
  ASSERT_TRUE(answered) << "no answer within " << wait.Elapsed << " ms " << when;
  EXPECT_TRUE(InTimeOrHeldUpByABusyMachine(wait, AnswerLimit)) << when;
  if (wait.Elapsed > AnswerLimit)
    std::printf("answered after %llu ms, with %llu ms of processor time\n", wait.Elapsed, wait.Work);
}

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
    ExpectWindowAnswers(main, "");
  }

  static void End(TProgramRun& run) {
    ASSERT_TRUE(run.EndSession(EndTimeout)) << "the program did not end with the session";
    EXPECT_EQ(run.ExitCode(), 0u);
  }
};

// The rule the waits on the program are held to: a thread blocked in a wait works nothing, yet fails. A
// thread whose times could not be read may have worked all along.
TEST_F(ProgramHostile, ALateAnswerPassesOnlyWithLittleWorkAndWithinTheClockCap) {
  constexpr ULONGLONG Limit = 1000;
  const struct {
    const char* Case;
    TTimedWait Wait;
    bool Passes;
  } cases[] = {
      {"in time, however much work", {Limit, 5 * Limit}, true},
      {"late on a busy machine", {BusyMachineClockCap, Limit}, true},
      {"late with too much work", {Limit + 1, Limit + 1}, false},
      {"blocked beyond the cap", {BusyMachineClockCap + 1, 0}, false},
      {"blocked for eleven seconds", {11 * Limit, 0}, false},
      {"in time, its work unknown", {Limit, 0, false}, true},
      {"late, its work unknown", {Limit + 1, 0, false}, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(static_cast<bool>(InTimeOrHeldUpByABusyMachine(c.Wait, Limit)), c.Passes) << c.Case;
  // A watch on a thread whose times it may not read knows that it did not.
  const TUniqueHandle<TNullHandleTraits<HANDLE, &CloseHandle>> unreadable(
      OpenThread(SYNCHRONIZE, FALSE, GetCurrentThreadId()));
  ASSERT_TRUE(unreadable.Get());
  EXPECT_FALSE(TWorkWatch(unreadable.Get()).Taken().WorkKnown);
  EXPECT_TRUE(TWorkWatch().Taken().WorkKnown);
}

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
  TTimedWait Taken{};  // with the processor time of the program's window thread
};

// Opens the settings window from the tray: the window, and how long it took to show.
TTimedOpening OpenSettingsWindowTimed(const TProgramRun& run) {
  const TWorkWatch watch(run.Thread());
  const HWND window = OpenSettingsWindow(run, 5000);
  return {window, watch.Taken()};
}

bool CloseSettingsWindow(const TProgramRun& run, HWND window) {
  PostMessageW(window, WM_CLOSE, 0, 0);
  return PumpMessagesUntil([&] { return !SettingsWindowOf(run); }, 5000);
}

void ExpectEveryWindowAnswers(const TProgramRun& run, const std::string& when) {
  for (HWND window : run.TopLevelWindows()) ExpectWindowAnswers(window, when);
}

// A wallpaper as large as users have: an 8K screen's photograph as a 24-bit BMP, 100 MB of pixels.
THostileFile LargeBmpWallpaper() {
  constexpr uint32_t Width = 7680, Height = 4320, Stride = Width * 3;
  std::string bytes(54 + size_t{Stride} * Height, '\0');
  const auto put = [&](size_t at, uint32_t value, int size) {
    for (int i = 0; i < size; ++i) bytes[at + i] = static_cast<char>(value >> (8 * i));
  };
  bytes[0] = 'B';
  bytes[1] = 'M';
  put(2, static_cast<uint32_t>(bytes.size()), 4);
  put(10, 54, 4);
  put(14, 40, 4);
  put(18, Width, 4);
  put(22, Height, 4);
  put(26, 1, 2);
  put(28, 24, 2);
  // Gradients across and down, with a little noise.
  std::vector<uint8_t> across(Stride);
  for (uint32_t x = 0; x < Stride; ++x) across[x] = static_cast<uint8_t>(x / 3 * 200 / Width + x % 3 * 30);
  for (uint32_t y = 0; y < Height; ++y) {
    char* row = bytes.data() + 54 + size_t{y} * Stride;
    const auto down = static_cast<uint8_t>(y * 25 / Height);
    for (uint32_t x = 0; x < Stride; ++x) row[x] = static_cast<char>((across[x] + down) ^ ((x ^ y) & 7));
  }
  return {L"8k-7680x4320-24bit.bmp", std::move(bytes)};
}

// The pictures the wallpaper tests show, in groups that run side by side: each hostile picture, each at
// the limits, a large one and each costly one. A picture at the limits, the large one and the costly ones
// give the same preview at every opening: its copy, or grey (no copy) for one named "refused-" and for a
// costly one.
constexpr int WallpaperGroups = 4;

struct TWallpaperCase {
  THostileFile Picture;
  bool Compared = false;  // the preview is known: shown, or grey
  bool Shown = false;
};

std::vector<TWallpaperCase> WallpaperCases(int group) {
  std::vector<TWallpaperCase> cases;
  for (THostileFile& picture : HostilePictures()) cases.push_back({std::move(picture)});
  std::vector<THostileFile> known = AtLimitPictures();
  known.push_back(LargeBmpWallpaper());
  for (THostileFile& picture : known) {
    const bool shown = !Utf16ToUtf8(picture.Name).starts_with("refused-");
    cases.push_back({std::move(picture), true, shown});
  }
  for (THostileFile& picture : CostlyPictures()) cases.push_back({std::move(picture), true, false});
  std::vector<TWallpaperCase> ofGroup;
  for (size_t i = 0; i < cases.size(); ++i)
    if (static_cast<int>(i % WallpaperGroups) == group)
      ofGroup.push_back(std::move(cases[i]));
  return ofGroup;
}

class ProgramHostileWallpaper : public ProgramHostile, public testing::WithParamInterface<int> {};

// With each picture of a group as the desktop's wallpaper in turn, the settings window opens within a
// second, twice, every window answers, the wallpaper can be replaced meanwhile, the program stays small
// (a large wallpaper file is not held in memory), and it ends with the session. The opening follows the
// busy-machine rule: a window thread that waited for the picture's make would work little, but the
// maker's own tests hold a make for good and see that neither its start nor its end waits for it.
TEST_P(ProgramHostileWallpaper, EachPictureAsTheDesktopWallpaper) {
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
  const std::wstring copy = folder.File(L"bg.png");
  for (const TWallpaperCase& wallpaper : WallpaperCases(GetParam())) {
    const std::string name = Utf16ToUtf8(wallpaper.Picture.Name);
    SCOPED_TRACE(name);
    WriteFileBytes(desktop.File(), wallpaper.Picture.Bytes);
    std::string firstCopy;
    for (int opening = 0; opening < 2; ++opening) {
      DeleteFileW(copy.c_str());
      TTimedOpening opened = OpenSettingsWindowTimed(run);
      if (opened.Window && !InTimeOrHeldUpByABusyMachine(opened.Taken, OpenLimit)) {
        // The suite runs other programs beside this one, which can stall a single opening past even a
        // busy machine's allowance; a picture that holds the window holds it at every opening, so a slow
        // one is timed once more, after the pause every opening has (an opening closed at once slows the
        // next).
        std::printf("%s: opening %d took %llu ms, %llu ms of processor time; timed again\n", name.c_str(), opening,
                    opened.Taken.Elapsed, opened.Taken.Work);
        ASSERT_TRUE(CloseSettingsWindow(run, opened.Window)) << "the window stays";
        DeleteFileW(copy.c_str());
        PumpMessagesFor(300);
        opened = OpenSettingsWindowTimed(run);
      }
      window = opened.Window;
      ASSERT_TRUE(window) << "no settings window";
      EXPECT_TRUE(InTimeOrHeldUpByABusyMachine(opened.Taken, OpenLimit))
          << "the settings window took that long to show";
      ExpectEveryWindowAnswers(run, "with the settings window open");
      // Renamed away and back while the picture is made. A make that looks for the file in that moment
      // rightly gives grey, so a picture whose copy is compared is renamed once its make is over.
      if (!wallpaper.Compared) {
        EXPECT_TRUE(CanRename(desktop.File())) << "the wallpaper is held open";
      }
      PumpMessagesFor(300);
      ExpectEveryWindowAnswers(run, "while the background is made");
      if (wallpaper.Compared) {
        const bool copied = PumpMessagesUntil(
            [&] { return GetFileAttributesW(copy.c_str()) != INVALID_FILE_ATTRIBUTES; }, wallpaper.Shown ? 8000 : 500);
        EXPECT_TRUE(CanRename(desktop.File())) << "the wallpaper is held open";
        EXPECT_EQ(copied, wallpaper.Shown) << "opening " << opening;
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
  std::printf("peak working set with every picture of the group as the wallpaper: %zu MB\n",
              PeakProcessMemory(run.Process()) >> 20);
  End(run);
}

INSTANTIATE_TEST_SUITE_P(Group, ProgramHostileWallpaper, testing::Range(0, WallpaperGroups));

// Every theme thumbnail of a program folder replaced by the picture; how many were replaced.
int ReplaceEveryThumbnail(const TProgramFolder& folder, const std::string& picture) {
  int replaced = 0;
  for (const wchar_t* themes : {L"keystrokes\\", L"cursors\\", L"colors\\"})
    for (int n = 1;
         GetFileAttributesW(folder.File(themes + std::to_wstring(n) + L".png").c_str()) != INVALID_FILE_ATTRIBUTES;
         ++n, ++replaced)
      WriteFileBytes(folder.File(themes + std::to_wstring(n) + L".png"), picture);
  return replaced;
}

// With the picture as every theme thumbnail, the settings window, which decodes them on its own thread,
// shows within the limit at each of `openings`, every window answers, and the program stays small.
void ExpectThumbnailsHoldNeitherTheWindowNorMemory(const THostileFile& picture, DWORD openLimit, int openings = 1) {
  constexpr SIZE_T MemoryLimit = SIZE_T{200} << 20;
  const std::string name = Utf16ToUtf8(picture.Name);
  SCOPED_TRACE(name);
  const TProgramFolder folder;
  folder.SaveStartedSettings();
  EXPECT_GE(ReplaceEveryThumbnail(folder, picture.Bytes), 20);
  TProgramRun run(folder.Path(), false);
  ASSERT_TRUE(run.WaitForTrayIcon(StartLimit));
  ULONGLONG slowest = 0;
  for (int opening = 0; opening < openings; ++opening) {
    const TTimedOpening opened = OpenSettingsWindowTimed(run);
    ASSERT_TRUE(opened.Window) << "no settings window";
    slowest = std::max(slowest, opened.Taken.Elapsed);
    // The thumbnails are decoded on the window thread, whose work a busy machine does not stretch.
    EXPECT_TRUE(InTimeOrHeldUpByABusyMachine(opened.Taken, openLimit)) << "opening " << opening;
    ExpectEveryWindowAnswers(run, "with the settings window open");
    ASSERT_TRUE(CloseSettingsWindow(run, opened.Window)) << "the window stays";
  }
  EXPECT_LT(PeakProcessMemory(run.Process()), MemoryLimit);
  std::printf("%s as every theme thumbnail: window in %llu ms at the slowest of %d, peak working set %zu MB\n",
              name.c_str(), slowest, openings, PeakProcessMemory(run.Process()) >> 20);
  ASSERT_TRUE(run.EndSession(EndTimeout)) << "the program did not end with the session";
  EXPECT_EQ(run.ExitCode(), 0u);
}

// Every theme thumbnail replaced by a small file of a giant picture, of one that costs its decoder
// seconds inside one call, or of one that costs a good part of the window thread's limit: the settings
// window, which decodes them on its own thread, still shows at once, answers, and the program stays small.
TEST_F(ProgramHostile, GiantThumbnailsHoldNeitherTheWindowNorMemory) {
  std::vector<THostileFile> pictures = AtLimitPicturesNamed(
      [](const std::string& name) { return name == "refused-16384x8192-rle8.bmp" || name == "8k-7680x4320.png"; });
  pictures.push_back({L"scans-20000-1920x1080.jpg", ProgressiveJpegOfEmptyScans(1920, 1080, 20000)});
  // Within every limit of one thumbnail; twenty of them took three seconds together.
  pictures.push_back({L"scans-64-2048x2048.jpg", ProgressiveJpegOfEmptyScans(2048, 2048, MaxJpegScans)});
  for (const THostileFile& picture : pictures) ExpectThumbnailsHoldNeitherTheWindowNorMemory(picture, 2000);
}

// The costly pictures, whose headers make a decoder work or allocate far past their size, as every theme
// thumbnail. A GIF whose frame data breaks off, which Wine's decoder leaves in memory at every try, as
// every thumbnail of a window opened six times.
class ProgramCostlyThumbnails : public ProgramHostile {};

TEST_F(ProgramCostlyThumbnails, HoldNeitherTheWindowNorMemory) {
  for (const THostileFile& picture : CostlyPictures()) ExpectThumbnailsHoldNeitherTheWindowNorMemory(picture, 3000);
  const THostileFile broken{L"broken-frame.gif", GifOfOneColour(2048, 2048, {{0, 0, 2048, 2048, 2048 * 1536}})};
  ExpectThumbnailsHoldNeitherTheWindowNorMemory(broken, 3000, 6);
}

// Ended as taskkill ends a program (WM_CLOSE to each of its windows) while the settings window's
// background is made from an 8K wallpaper: it ends with code 0, giving the decode up rather than
// finishing it. The program waits half a second for the decode to end, on the clock; what it works
// meanwhile and on its way out is bounded in processor time, which a busy machine does not inflate, and
// the end comes within the limit on the clock too, unless a busy machine holds it up.
TEST_F(ProgramHostile, EndsAtOnceWhileAWallpaperIsDecoded) {
  constexpr ULONGLONG EndLimit = 1000;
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
    TThreadTimes threads(run.ProcessId());
    ASSERT_GT(threads.Count(), 0u);
    const ULONGLONG workBefore = threads.Milliseconds();
    const ULONGLONG start = GetTickCount64();
    for (HWND window : run.TopLevelWindows()) PostMessageW(window, WM_CLOSE, 0, 0);
    for (int waited = 0; waited < 1000 && WaitForSingleObject(run.Process(), 10) == WAIT_TIMEOUT; ++waited)
      threads.Sample();
    ASSERT_EQ(WaitForSingleObject(run.Process(), 0), WAIT_OBJECT_0) << "the program did not end";
    const ULONGLONG ended = GetTickCount64() - start, work = threads.Milliseconds() - workBefore;
    EXPECT_LE(work, EndLimit) << "the end took " << work << " ms of processor time";
    EXPECT_TRUE(InTimeOrHeldUpByABusyMachine({ended, work, threads.AllRead()}, EndLimit));
    EXPECT_EQ(run.ExitCode(), 0u);
    std::printf("%s: ended %llu ms after it was told, with %llu ms of processor time\n", name.c_str(), ended, work);
  }
}

}  // namespace

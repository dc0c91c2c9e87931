// Wallpapers as large as users have them (the pictures scripts/bench writes with make-wallpapers.py):
// each as the desktop's wallpaper of a running Tapglow whose settings window is opened twice, measured
// from outside (peak working set, whether the preview showed the picture, how long its windows took to
// answer); then each preview copy made in this process, in processor time. Then hostile and ordinary
// pictures (make-hostile-pictures.py), each as two theme thumbnails and as the wallpaper: how soon the
// window shows, how slowly any window answers meanwhile, the peak working set, the processor time Tapglow
// still takes 3 s after the window was opened, whether it died (and its exit code), how long it takes to
// end at the closing message, whether it left a file in the temporary folder, and for the wallpaper
// whether the preview showed the picture.
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <functional>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "bench/harness/Benchmark.h"
#include "platform/rtl/Utf.h"
#include "platform/win/ThreadTime.h"
#include "shell/PreviewBackground.h"
#include "tests/common/DesktopWallpaper.h"
#include "tests/common/ProcessMemory.h"
#include "tests/common/ProgramRun.h"
#include "tests/common/PumpMessages.h"
#include "tests/common/TempFolder.h"
#include "tests/common/ThreadTimes.h"

namespace {

constexpr DWORD StartTimeout = 30000;
// Longer than any make the limits allow: a preview not there by then is grey.
constexpr DWORD PreviewTimeout = 8000;
constexpr int Openings = 2;

std::wstring PictureFolder(const wchar_t* name = L"wallpapers") {
  wchar_t path[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring folder(path);
  return folder.substr(0, folder.find_last_of(L'\\') + 1) + name + L"\\";
}

std::vector<std::wstring> Pictures(const std::wstring& folder = PictureFolder()) {
  std::vector<std::wstring> names;
  WIN32_FIND_DATAW found;
  const HANDLE search = FindFirstFileW((folder + L"*.*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE)
    return names;
  do {
    if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
      names.push_back(found.cFileName);
  } while (FindNextFileW(search, &found));
  FindClose(search);
  std::sort(names.begin(), names.end());
  return names;
}

bool FileExists(const std::wstring& fileName) {
  return GetFileAttributesW(fileName.c_str()) != INVALID_FILE_ATTRIBUTES;
}

double FileMegabytes(const std::wstring& fileName) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  GetFileAttributesExW(fileName.c_str(), GetFileExInfoStandard, &data);
  return ((static_cast<ULONGLONG>(data.nFileSizeHigh) << 32) | data.nFileSizeLow) / 1e6;
}

// The slowest answer of the run's windows to a message, in milliseconds.
ULONGLONG SlowestAnswer(const TProgramRun& run) {
  ULONGLONG slowest = 0;
  for (HWND window : run.TopLevelWindows()) {
    const ULONGLONG start = GetTickCount64();
    DWORD_PTR answer = 0;
    SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 5000, &answer);
    slowest = std::max(slowest, GetTickCount64() - start);
  }
  return slowest;
}

struct TOpeningFigures {
  bool Previewed = false;
  ULONGLONG SlowestAnswer = 0;
};

// Opens the settings window and waits for the preview's copy of the wallpaper, asking the windows to
// answer meanwhile.
TOpeningFigures OpenAndWaitForPreview(const TProgramRun& run, const std::wstring& copy) {
  TOpeningFigures figures;
  DeleteFileW(copy.c_str());
  const HWND window = OpenSettingsWindow(run, 5000);
  if (!window)
    return figures;
  const ULONGLONG start = GetTickCount64();
  while (!FileExists(copy) && GetTickCount64() - start < PreviewTimeout) {
    figures.SlowestAnswer = std::max(figures.SlowestAnswer, SlowestAnswer(run));
    PumpMessagesFor(50);
  }
  figures.Previewed = FileExists(copy);
  figures.SlowestAnswer = std::max(figures.SlowestAnswer, SlowestAnswer(run));
  PostMessageW(window, WM_CLOSE, 0, 0);
  PumpMessagesUntil([&] { return !SettingsWindowOf(run); }, 5000);
  return figures;
}

// How a run of Tapglow ended: by itself before the closing message (died), or after it.
struct TRunEnd {
  bool Started = true;
  bool Died = false;
  bool Ended = false;  // within StartTimeout of the closing message
  DWORD ExitCode = 0;
  ULONGLONG EndMilliseconds = 0;  // from the closing message to the end
};

TRunEnd EndOf(TProgramRun& run) {
  TRunEnd end;
  if (!run.Running()) {
    end.Died = true;
    end.ExitCode = run.ExitCode();
    return end;
  }
  const ULONGLONG start = GetTickCount64();
  end.Ended = run.EndSession(StartTimeout);
  end.EndMilliseconds = GetTickCount64() - start;
  end.ExitCode = end.Ended ? run.ExitCode() : 0;
  return end;
}

// A Tapglow of its own, with settings of a program that started before: `place` puts the picture where
// a user's file would be (in the program folder, or the desktop's wallpaper); `measure` runs once it is up.
TRunEnd RunWithPicture(const std::wstring& picture,
                       const std::function<void(const TTempFolder& folder, const TDesktopWallpaper& desktop)>& place,
                       const std::function<void(const TProgramRun& run, const TTempFolder& folder)>& measure) {
  TTempFolder folder;
  TProgramRun::PrepareProgramFolder(folder.Path());
  WriteFileBytes(folder.File(L"settings.json"), "{ \"FirstStart\": false }");
  TDesktopWallpaper desktop;
  place(folder, desktop);
  TProgramRun run(folder.Path(), false);
  if (!run.WaitForTrayIcon(StartTimeout)) {
    std::printf("%-22s Tapglow.exe did not start\n", Utf16ToUtf8(picture).c_str());
    TRunEnd end = EndOf(run);
    end.Started = false;
    return end;
  }
  measure(run, folder);
  std::fflush(stdout);
  const TRunEnd end = EndOf(run);
  // Wine's tray takes two seconds over removing an icon.
  Sleep(3000);
  return end;
}

void FromOutside(const std::vector<std::wstring>& pictures) {
  std::printf(
      "\nEach picture as the wallpaper, the settings window opened %d times (goal: under 200 MB, "
      "previewed, answers within 1 s)\n",
      Openings);
  std::printf("%-22s %9s %16s %10s %16s\n", "", "file", "peak working set", "previewed", "slowest answer");
  for (const std::wstring& picture : pictures) {
    const auto asWallpaper = [&](const TTempFolder&, const TDesktopWallpaper& desktop) {
      CopyFileW((PictureFolder() + picture).c_str(), desktop.File().c_str(), FALSE);
    };
    RunWithPicture(picture, asWallpaper, [&](const TProgramRun& run, const TTempFolder& folder) {
      std::string previewed;
      ULONGLONG slowest = 0;
      for (int opening = 0; opening < Openings; ++opening) {
        const TOpeningFigures figures = OpenAndWaitForPreview(run, folder.File(L"bg.png"));
        previewed += figures.Previewed ? "yes " : "NO ";
        slowest = std::max(slowest, figures.SlowestAnswer);
      }
      std::printf("%-22s %6.1f MB %13zu MB %10s %13llu ms\n", Utf16ToUtf8(picture).c_str(),
                  FileMegabytes(PictureFolder() + picture), PeakProcessMemory(run.Process()) >> 20,
                  previewed.c_str(), slowest);
    });
  }
}

// The preview's copy made here, with no time limit: what the make costs in processor time.
void MadeHere(const std::vector<std::wstring>& pictures) {
  TTempFolder folder;
  TDecodeLimit unlimited;
  unlimited.TimeLimit = INFINITE;
  std::printf("\nThe preview's copy made in this process, processor time (the limit is %lu ms)\n",
              PreviewBackgroundTimeLimit);
  for (const std::wstring& picture : pictures) {
    std::vector<double> times;
    bool made = true;
    for (int run = 0; run < 3; ++run) {
      const ULONGLONG start = ThreadProcessorTime();
      try {
        ScaleImageToFile(PictureFolder() + picture, folder.File(L"bg.png"), PreviewPictureWidth, PreviewPictureHeight,
                         unlimited);
      } catch (const std::exception&) {
        made = false;
      }
      times.push_back(static_cast<double>(ThreadProcessorTime() - start));
    }
    std::sort(times.begin(), times.end());
    std::printf("%-22s %s median %6.0f ms, worst %6.0f ms\n", Utf16ToUtf8(picture).c_str(),
                made ? "made    " : "REFUSED ", times[1], times[2]);
    std::fflush(stdout);
  }
}

// The slowest answer of the run's windows and the process's peak memory, asked again and again on a
// thread of its own while it lives: an opening holds the thread that would otherwise ask, and a process
// that has died no longer tells its memory.
class TAnswerWatch {
public:
  explicit TAnswerWatch(const TProgramRun& run)
      : FThread([this, &run] {
          while (!FDone) {
            FSlowest = std::max<ULONGLONG>(FSlowest, SlowestAnswer(run));
            FPeakMemory = std::max<SIZE_T>(FPeakMemory, PeakProcessMemory(run.Process()));
            Sleep(20);
          }
        }) {}
  ~TAnswerWatch() {
    FDone = true;
    FThread.join();
  }
  TAnswerWatch(const TAnswerWatch&) = delete;
  TAnswerWatch& operator=(const TAnswerWatch&) = delete;
  ULONGLONG Slowest() const { return FSlowest; }
  SIZE_T PeakMemory() const { return FPeakMemory; }

private:
  std::atomic<bool> FDone{false};
  std::atomic<ULONGLONG> FSlowest{0};
  std::atomic<SIZE_T> FPeakMemory{0};
  std::thread FThread;
};

struct THostileFigures {
  ULONGLONG SlowestOpening = 0;  // until the window showed
  ULONGLONG SlowestAnswer = 0;   // from the tray click to 3 s after the window showed
  double LaterCore = 0;          // share of a core used from 3 s to 4 s after the window showed, at most
  SIZE_T PeakMemory = 0;
  bool Opened = true;
};

// Opens the settings window `Openings` times, or until the program has died.
THostileFigures OpenWatched(const TProgramRun& run) {
  THostileFigures figures;
  // What the start took, in case the process dies before the watch first asks.
  figures.PeakMemory = PeakProcessMemory(run.Process());
  for (int opening = 0; opening < Openings && run.Running(); ++opening) {
    ULONGLONG shown = 0;
    HWND window = nullptr;
    {
      TAnswerWatch watch(run);
      const ULONGLONG start = GetTickCount64();
      window = OpenSettingsWindow(run, 30000);
      shown = GetTickCount64() - start;
      PumpMessagesFor(3000);
      figures.SlowestAnswer = std::max(figures.SlowestAnswer, watch.Slowest());
      figures.PeakMemory = std::max(figures.PeakMemory, watch.PeakMemory());
    }
    figures.SlowestOpening = std::max(figures.SlowestOpening, shown);
    figures.Opened = figures.Opened && window;
    TThreadTimes threads(run.ProcessId());
    const ULONGLONG before = threads.Milliseconds(), start = GetTickCount64();
    PumpMessagesFor(1000);
    threads.Sample();
    const double core =
        static_cast<double>(threads.Milliseconds() - before) / static_cast<double>(GetTickCount64() - start);
    figures.LaterCore = std::max(figures.LaterCore, core);
    if (window)
      PostMessageW(window, WM_CLOSE, 0, 0);
    PumpMessagesUntil([&] { return !SettingsWindowOf(run); }, 30000);
  }
  figures.Opened = figures.Opened && run.Running();
  figures.PeakMemory = std::max(figures.PeakMemory, PeakProcessMemory(run.Process()));
  return figures;
}

// The names in the temporary folder, but for the folders of this process's own runs.
std::set<std::wstring> TempFolderNames() {
  wchar_t temp[MAX_PATH + 1] = {};
  GetTempPathW(MAX_PATH, temp);
  const std::wstring ownRuns = L"tapglow-test-" + std::to_wstring(GetCurrentProcessId()) + L"-";
  std::set<std::wstring> names;
  WIN32_FIND_DATAW found;
  const HANDLE search = FindFirstFileW((std::wstring(temp) + L"*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE)
    return names;
  do {
    const std::wstring name = found.cFileName;
    if (name != L"." && name != L".." && name.rfind(ownRuns, 0) != 0)
      names.insert(name);
  } while (FindNextFileW(search, &found));
  FindClose(search);
  return names;
}

// What a run left in the temporary folder: "-", or the first new name and how many more there are.
std::string TempLeft(const std::set<std::wstring>& before, const std::set<std::wstring>& after) {
  std::vector<std::wstring> left;
  std::set_difference(after.begin(), after.end(), before.begin(), before.end(), std::back_inserter(left));
  if (left.empty())
    return "-";
  std::string text = Utf16ToUtf8(left.front());
  if (left.size() > 1)
    text += " (+" + std::to_string(left.size() - 1) + ")";
  return text;
}

// An exception's code (as a process that crashed ends with) in hex, any other in decimal.
std::string ExitCodeText(DWORD code) {
  char text[16];
  std::snprintf(text, sizeof(text), code > 0xFFFF ? "0x%08lX" : "%lu", code);
  return text;
}

// "no", or the exit code of a run that ended by itself.
std::string DiedText(const TRunEnd& end) {
  if (!end.Died)
    return end.Started ? "no" : "no start";
  return (end.Started ? "died " : "died at start ") + ExitCodeText(end.ExitCode);
}

// How long the run took to end after the closing message, with its exit code when that is not 0.
std::string EndText(const TRunEnd& end) {
  if (end.Died)
    return "-";
  if (!end.Ended)
    return "not in " + std::to_string(StartTimeout / 1000) + " s";
  std::string text = std::to_string(end.EndMilliseconds) + " ms";
  if (end.ExitCode != 0)
    text += " code " + ExitCodeText(end.ExitCode);
  return text;
}

// Each hostile picture as the first keystroke and cursor theme thumbnail, then as the wallpaper; a run
// that dies is told and the next one goes on.
void HostileFromOutside(const std::vector<std::wstring>& pictures) {
  const std::wstring source = PictureFolder(L"hostile-pictures");
  int nameWidth = 22;
  for (const std::wstring& picture : pictures)
    nameWidth = std::max(nameWidth, static_cast<int>(picture.size()));
  for (const bool asWallpaper : {false, true}) {
    std::printf(
        "\nEach picture as %s, the settings window opened %d times (goal: shown within 3 s, answers within "
        "1 s, under 200 MB, under 5 %% of a core 3 s after the window showed, alive, ended at the closing "
        "message with code 0, nothing left in the temporary folder%s)\n",
        asWallpaper ? "the wallpaper" : "the first keystroke and cursor thumbnail", Openings,
        asWallpaper ? ", previewed" : "");
    std::printf("%-*s %14s %16s %16s %16s %10s %22s %18s  %s\n", nameWidth, "", "window shown", "slowest answer",
                "peak working set", "core 3 s later", asWallpaper ? "previewed" : "", "died", "end after closing",
                "temp left");
    for (const std::wstring& picture : pictures) {
      const auto placeIt = [&](const TTempFolder& folder, const TDesktopWallpaper& desktop) {
        if (asWallpaper) {
          CopyFileW((source + picture).c_str(), desktop.File().c_str(), FALSE);
          return;
        }
        for (const wchar_t* thumbnail : {L"keystrokes\\1.png", L"cursors\\1.png"})
          CopyFileW((source + picture).c_str(), folder.File(thumbnail).c_str(), FALSE);
      };
      const std::set<std::wstring> tempBefore = TempFolderNames();
      THostileFigures figures;
      bool previewed = false;
      const TRunEnd end = RunWithPicture(picture, placeIt, [&](const TProgramRun& run, const TTempFolder& folder) {
        figures = OpenWatched(run);
        previewed = FileExists(folder.File(L"bg.png"));
      });
      const std::string tempLeft = TempLeft(tempBefore, TempFolderNames());
      std::printf("%-*s %11llu ms%s %13llu ms %13zu MB %14.1f %% %10s %22s %18s  %s\n", nameWidth,
                  Utf16ToUtf8(picture).c_str(), figures.SlowestOpening, figures.Opened ? "  " : " !",
                  figures.SlowestAnswer, figures.PeakMemory >> 20, figures.LaterCore * 100,
                  asWallpaper ? (previewed ? "yes" : "NO") : "", DiedText(end).c_str(), EndText(end).c_str(),
                  tempLeft.c_str());
      std::fflush(stdout);
    }
  }
}

void WallpaperBench() {
  const std::vector<std::wstring> pictures = Pictures();
  if (pictures.empty()) {
    std::printf("no pictures in %s (scripts/bench writes them)\n", Utf16ToUtf8(PictureFolder()).c_str());
    return;
  }
  MadeHere(pictures);
  FromOutside(pictures);
}

void HostilePictureBench() {
  const std::vector<std::wstring> pictures = Pictures(PictureFolder(L"hostile-pictures"));
  if (pictures.empty()) {
    std::printf("no pictures in %s (scripts/bench writes them)\n",
                Utf16ToUtf8(PictureFolder(L"hostile-pictures")).c_str());
    return;
  }
  HostileFromOutside(pictures);
}

const TBenchRegistration registration("wallpaper", WallpaperBench);
const TBenchRegistration hostileRegistration("hostile-pictures", HostilePictureBench);

}  // namespace

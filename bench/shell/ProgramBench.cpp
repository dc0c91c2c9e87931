// Tapglow.exe as a whole: start-up time to the tray icon, memory, GDI and USER objects around a
// typing session, and the processor share while idle with both overlays on.
#include <windows.h>

#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bench/harness/Benchmark.h"
#include "tests/common/ProgramRun.h"
#include "tests/common/PumpMessages.h"
#include "tests/common/TempFolder.h"
#include "tests/common/XKeyboard.h"

namespace {

constexpr DWORD StartTimeout = 30000;
constexpr int InjectedKeys = 10000;
constexpr int ShortcutToggles = 100;
constexpr DWORD IdleMilliseconds = 10000;

struct TProcessFigures {
  double WorkingSetMiB = 0;
  DWORD GdiObjects = 0;
  DWORD UserObjects = 0;
  size_t Windows = 0;
};

BOOL CALLBACK CountWindow(HWND, LPARAM count) {
  ++*reinterpret_cast<size_t*>(count);
  return TRUE;
}

// The process's windows, top-level and child: what USER objects come to where the count is missing.
size_t CountWindows(const TProgramRun& run) {
  size_t count = 0;
  for (HWND window : run.TopLevelWindows()) {
    ++count;
    EnumChildWindows(window, CountWindow, reinterpret_cast<LPARAM>(&count));
  }
  return count;
}

TProcessFigures ReadProcessFigures(const TProgramRun& run) {
  PROCESS_MEMORY_COUNTERS memory{};
  memory.cb = sizeof(memory);
  GetProcessMemoryInfo(run.Process(), &memory, sizeof(memory));
  return {memory.WorkingSetSize / (1024.0 * 1024.0), GetGuiResources(run.Process(), GR_GDIOBJECTS),
          GetGuiResources(run.Process(), GR_USEROBJECTS), CountWindows(run)};
}

bool Grown(const TProcessFigures& before, const TProcessFigures& after) {
  return after.GdiObjects > before.GdiObjects || after.UserObjects > before.UserObjects ||
         after.Windows > before.Windows;
}

// Processor time of a thread, kernel and user, in 100 ns units. Thread times, because Wine answers
// another process's times with zero; the GUI thread is where the program does its work.
ULONGLONG ProcessorTime(HANDLE thread) {
  FILETIME creation, exit, kernel, user;
  GetThreadTimes(thread, &creation, &exit, &kernel, &user);
  const auto value = [](const FILETIME& time) {
    return (static_cast<ULONGLONG>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
  };
  return value(kernel) + value(user);
}

void WriteSettings(const std::wstring& folder, const char* json) {
  const HANDLE file =
      CreateFileW((folder + L"settings.json").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  DWORD written = 0;
  WriteFile(file, json, static_cast<DWORD>(strlen(json)), &written, nullptr);
  CloseHandle(file);
}

void TypeKeys(int count) {
  // Letters and now and then a shortcut, in small bursts, as fast typing gives.
  for (int i = 0; i < count; ++i) {
    if (i % 20 == 19)
      SendKeyCombination({VK_CONTROL, static_cast<WORD>('A' + i % 26)});
    else
      SendKeyCombination({static_cast<WORD>('A' + i % 26)});
    if (i % 50 == 49)
      Sleep(5);
  }
}

void StartUpBench(const std::wstring& folder) {
  TBenchTable table("Tapglow.exe from CreateProcess to its tray icon, both overlays on", 1e6, "1 s");
  std::unique_ptr<TProgramRun> run;
  const auto startRun = [&] {
    run = std::make_unique<TProgramRun>(folder, false);
    if (!run->WaitForTrayIcon(StartTimeout))
      std::printf("the tray icon did not come\n");
  };
  for (const bool firstStart : {true, false}) {
    const auto prepare = [&] {
      run.reset();
      // Wine's tray takes two seconds over removing an icon and answers no one meanwhile.
      Sleep(3000);
      WriteSettings(folder, firstStart ? "{ \"CurHighlightEnabled\": true }"
                                       : "{ \"FirstStart\": false, \"CurHighlightEnabled\": true }");
    };
    table.Measure(firstStart ? "first start (with the balloon)" : "later start", startRun, {1, 5}, prepare);
  }
  run.reset();
  table.Print();
}

bool HaloVisible(const TProgramRun& run) {
  for (HWND window : run.TopLevelWindows()) {
    wchar_t caption[64] = {};
    GetWindowTextW(window, caption, 64);
    if (std::wstring(caption) == L"frmMouseHighlight" && IsWindowVisible(window))
      return true;
  }
  return false;
}

// The share of one core that the GUI thread takes over the idle seconds.
double IdleShare(const TProgramRun& run) {
  const ULONGLONG before = ProcessorTime(run.Thread());
  const ULONGLONG wallBefore = GetTickCount64();
  Sleep(IdleMilliseconds);
  const double busyMs = (ProcessorTime(run.Thread()) - before) / 10000.0;
  return busyMs / static_cast<double>(GetTickCount64() - wallBefore);
}

// Which overlay the idle share comes from: each one alone.
void IdleShareBench(const std::wstring& folder) {
  struct TCase {
    const char* Name;
    const char* Settings;
  };
  std::printf("\nGUI thread over %.0f idle seconds, share of one core (budget 1 %%)\n", IdleMilliseconds / 1000.0);
  for (const TCase& c : {
           TCase{"neither overlay", "{ \"FirstStart\": false, \"KeyHighlightEnabled\": false }"},
           TCase{"keystroke overlay only", "{ \"FirstStart\": false }"},
           TCase{"cursor halo only",
                 "{ \"FirstStart\": false, \"CurHighlightEnabled\": true, "
                 "\"KeyHighlightEnabled\": false }"},
       }) {
    WriteSettings(folder, c.Settings);
    TProgramRun run(folder);
    if (!run.WaitForTrayIcon(StartTimeout)) {
      std::printf("Tapglow.exe did not start\n");
      return;
    }
    Sleep(1000);
    std::printf("%-44s %6.2f %%\n", c.Name, 100 * IdleShare(run));
    run.EndSession(StartTimeout);
    // Wine's tray takes two seconds over removing an icon.
    Sleep(3000);
  }
  std::fflush(stdout);
}

void SessionBench(const std::wstring& folder) {
  WriteSettings(folder, "{ \"FirstStart\": false, \"CurHighlightEnabled\": true, \"KeyHighlightEnabled\": true }");
  TProgramRun run(folder);
  if (!run.WaitForTrayIcon(StartTimeout)) {
    std::printf("Tapglow.exe did not start\n");
    return;
  }
  // A few keys first: the overlay makes its window at the first key, which is no growth.
  TypeKeys(10);
  Sleep(3000);
  const TProcessFigures started = ReadProcessFigures(run);

  TypeKeys(InjectedKeys);
  for (int i = 0; i < ShortcutToggles; ++i) {
    SendKeyCombination({VK_CONTROL, VK_MENU, VK_SHIFT, 'M'});
    Sleep(50);
  }
  // An even number of toggles: the halo is on again; a lost press would leave it off.
  if (!HaloVisible(run))
    SendKeyCombination({VK_CONTROL, VK_MENU, VK_SHIFT, 'M'});
  Sleep(3000);  // the key bar fades out
  const TProcessFigures typed = ReadProcessFigures(run);

  const bool haloOn = HaloVisible(run);
  const double idleShare = IdleShare(run);
  const TProcessFigures idle = ReadProcessFigures(run);
  run.EndSession(StartTimeout);

  std::printf("\nTapglow.exe over a session (both overlays on)\n");
  std::printf("%-44s %14s %12s %12s %8s\n", "", "working set", "GDI objects", "USER objects", "windows");
  const auto count = [](DWORD value) { return value ? std::to_string(value) : std::string("n/a"); };
  const auto row = [&](const char* name, const TProcessFigures& figures) {
    std::printf("%-44s %10.1f MiB %12s %12s %8zu\n", name, figures.WorkingSetMiB, count(figures.GdiObjects).c_str(),
                count(figures.UserObjects).c_str(), figures.Windows);
  };
  row("after start and 10 keys", started);
  char typedName[64];
  std::snprintf(typedName, sizeof typedName, "after %d keys and %d shortcut toggles", InjectedKeys, ShortcutToggles);
  row(typedName, typed);
  row("after 10 idle seconds", idle);
  if (!started.GdiObjects)
    std::printf("(n/a: the system answers no GDI or USER object count; Wine does not keep one)\n");
  std::printf("objects or windows grown: %s\n", Grown(started, typed) || Grown(started, idle) ? "YES" : "no");
  std::printf("GUI thread over %.0f idle seconds: %.2f %% of one core (budget 1 %%)%s\n", IdleMilliseconds / 1000.0,
              100 * idleShare, haloOn ? "" : " (the halo was off)");
  std::fflush(stdout);
}

void ProgramBench() {
  TTempFolder folder;
  TProgramRun::PrepareProgramFolder(folder.Path());
  StartUpBench(folder.Path());
  SessionBench(folder.Path());
  IdleShareBench(folder.Path());
}

HWND VisibleKeyOverlay(const TProgramRun& run) {
  const HWND overlay = run.FindWindowOfClass(L"TfrmScreencast");
  return overlay && IsWindowVisible(overlay) ? overlay : nullptr;
}

// Types one key through the X server and runs this thread's message loop (which turns the X event into
// input) until the key overlay shows.
void TypeUntilShown(const TProgramRun& run, const TXKeyboard& keyboard, const char* key) {
  keyboard.Type(key);
  const ULONGLONG deadline = GetTickCount64() + 3000;
  while (!VisibleKeyOverlay(run) && GetTickCount64() < deadline) PumpMessagesFor(1);
}

// From outside, as a user sees it: a key typed on the keyboard (xdotool through the X server, its start
// included) to the key overlay on the screen, for the first key after start and for later keys.
void FirstKeyBench(const std::wstring& folder, bool bar) {
  if (!TXKeyboard::Available()) {
    std::printf("\nfirst key: xdotool is not installed\n");
    return;
  }
  WriteSettings(folder, bar ? "{ \"FirstStart\": false, \"KeyHideTimeout\": 400, \"KeyMode\": 1 }"
                            : "{ \"FirstStart\": false, \"KeyHideTimeout\": 400 }");
  TXKeyboard keyboard;
  std::unique_ptr<TProgramRun> run;
  TBenchTable table(std::string("Key typed through the X server to the key overlay shown, ") +
                        (bar ? "bar across the monitor" : "corner box") + " (starting xdotool included)",
                    1e6 / 60, "a 60 Hz frame");
  const auto startQuietly = [&] {
    run.reset();
    Sleep(3000);  // Wine's tray takes two seconds over removing an icon
    run = std::make_unique<TProgramRun>(folder);
    run->WaitForTrayIcon(StartTimeout);
    PumpMessagesFor(6000);  // a quiet spell, as before a user's first key
  };
  table.Measure(
      "first key after start, 6 s after the tray icon", [&] { TypeUntilShown(*run, keyboard, "a"); }, {0, 5},
      startQuietly);
  const auto waitUntilHidden = [&] {
    PumpMessagesUntil([&] { return VisibleKeyOverlay(*run) == nullptr; }, 3000);
    PumpMessagesFor(200);
  };
  table.Measure(
      "a later key, the overlay hidden before", [&] { TypeUntilShown(*run, keyboard, "b"); }, {2, 20}, waitUntilHidden);
  run.reset();
  table.Print();
}

// The GUI thread's share of a core while keys come at 20 a second, with the halo off and on: what the
// halo adds beyond its own drawing shows as the difference.
void TypingShareBench(const std::wstring& folder) {
  std::printf("\nGUI thread while typing 20 keys a second for 10 s, share of one core\n");
  double shares[2] = {};
  for (const bool halo : {false, true}) {
    WriteSettings(folder,
                  halo ? "{ \"FirstStart\": false, \"CurHighlightEnabled\": true }" : "{ \"FirstStart\": false }");
    TProgramRun run(folder);
    if (!run.WaitForTrayIcon(StartTimeout)) {
      std::printf("Tapglow.exe did not start\n");
      return;
    }
    Sleep(1000);
    const ULONGLONG before = ProcessorTime(run.Thread());
    const ULONGLONG wallBefore = GetTickCount64();
    for (int i = 0; i < 200; ++i) {
      SendKeyCombination({static_cast<WORD>('A' + i % 26)});
      Sleep(50);
    }
    const double busyMs = (ProcessorTime(run.Thread()) - before) / 10000.0;
    shares[halo] = 100 * busyMs / static_cast<double>(GetTickCount64() - wallBefore);
    std::printf("%-44s %6.2f %%\n", halo ? "halo on" : "halo off", shares[halo]);
    run.EndSession(StartTimeout);
    Sleep(3000);
  }
  std::printf("%-44s %6.2f (goal: at most 1.2)\n", "halo on / halo off", shares[0] > 0 ? shares[1] / shares[0] : 0);
  std::fflush(stdout);
}

void KeyRoadFromOutside() {
  TTempFolder folder;
  TProgramRun::PrepareProgramFolder(folder.Path());
  FirstKeyBench(folder.Path(), false);
  FirstKeyBench(folder.Path(), true);
  TypingShareBench(folder.Path());
}

// Keys typed through the X server until the window of this process has got all their key-downs; the time
// from the X server taking the first key to the window getting the last (a burst), or each key's delay
// (typing).
std::vector<double> TypeAndWatch(const TXKeyboard& keyboard, const std::string& keys, int count, unsigned delay) {
  TXKeyboard::ForgetKeyDowns();
  keyboard.TypeKeys(keys, delay);
  PumpMessagesUntil([&] { return static_cast<int>(TXKeyboard::KeyDowns().size()) >= count; }, 10000);
  std::vector<double> figures;
  const auto& downs = TXKeyboard::KeyDowns();
  if (static_cast<int>(downs.size()) < count)
    return figures;
  if (delay == 0)
    figures.push_back(static_cast<double>(downs.back().Arrived - downs.front().Taken));
  else
    for (const auto& down : downs) figures.push_back(static_cast<double>(down.Arrived - down.Taken));
  return figures;
}

double Median(std::vector<double> values) {
  if (values.empty())
    return -1;
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

double Mean(const std::vector<double>& values) {
  double sum = 0;
  for (double value : values) sum += value;
  return values.empty() ? -1 : sum / static_cast<double>(values.size());
}

// From outside, as another program sees it: a burst of keys typed back to back through the X server (as a
// paste or a macro types them) into a window of this process, which counts the key-downs it gets; and
// keys typed at a human pace, each one's delay after the X server took it. Without Tapglow, and with its
// keystroke overlay in each mode: the hooks hold every key until they return.
void KeyBurstBench(const std::wstring& folder) {
  if (!TXKeyboard::Available()) {
    std::printf("\nkey burst: xdotool is not installed\n");
    return;
  }
  constexpr int BurstKeys = 100, Bursts = 9, PacedKeys = 20;
  const auto letters = [](int count) {
    std::string keys;
    for (int i = 0; i < count; ++i) keys += std::string(i ? " " : "") + static_cast<char>('a' + i % 26);
    return keys;
  };
  const std::string burst = letters(BurstKeys), paced = letters(PacedKeys);
  std::printf("\n%d keys typed back to back through the X server to another program's window: from the "
              "first key taken to the last key-down, median of %d bursts; and %d keys typed 120 ms apart: mean delay of a key-down\n",
              BurstKeys, Bursts, PacedKeys);
  struct TCase {
    const char* Name;
    const char* Settings;  // nullptr: Tapglow not running
  };
  for (const TCase& c : {TCase{"no visualizer", nullptr},
                         TCase{"corner box", "{ \"FirstStart\": false, \"KeyHideTimeout\": 400 }"},
                         TCase{"bar", "{ \"FirstStart\": false, \"KeyHideTimeout\": 400, \"KeyMode\": 1 }"}}) {
    std::unique_ptr<TProgramRun> run;
    if (c.Settings) {
      WriteSettings(folder, c.Settings);
      run = std::make_unique<TProgramRun>(folder);
      if (!run->WaitForTrayIcon(StartTimeout)) {
        std::printf("Tapglow.exe did not start\n");
        return;
      }
      PumpMessagesFor(1000);
    }
    TXKeyboard keyboard;
    TypeAndWatch(keyboard, paced, PacedKeys, 120);  // warms up Wine's and the overlay's first keys
    std::vector<double> spans;
    for (int i = 0; i < Bursts; ++i) {
      PumpMessagesFor(1000);
      const std::vector<double> span = TypeAndWatch(keyboard, burst, BurstKeys, 0);
      spans.push_back(span.empty() ? -1 : span.front());
    }
    PumpMessagesFor(1000);
    const double pacedDelay = Mean(TypeAndWatch(keyboard, paced, PacedKeys, 120));
    std::printf("%-44s burst %7.1f ms   typed %5.2f ms\n", c.Name, Median(spans), pacedDelay);
    std::fflush(stdout);
    if (run) {
      run->EndSession(StartTimeout);
      Sleep(3000);  // Wine's tray takes two seconds over removing an icon
    }
  }
}

void KeyBurstFromOutside() {
  TTempFolder folder;
  TProgramRun::PrepareProgramFolder(folder.Path());
  KeyBurstBench(folder.Path());
}

const TBenchRegistration registration("program", ProgramBench);
const TBenchRegistration keyBurst("key burst from outside", KeyBurstFromOutside);
const TBenchRegistration keyRoad("key road from outside", KeyRoadFromOutside);

}  // namespace

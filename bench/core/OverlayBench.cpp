// The key road: from a key event entering the overlay to its first frame pushed into the layered
// window, and the time the keyboard hook procedure takes per event (Windows drops a hook that is slow).
#include <windows.h>

#include <memory>
#include <string>

#include "bench/harness/Benchmark.h"
#include "core/AnimationManager.h"
#include "core/AppData.h"
#include "core/FormScreencast.h"
#include "core/KeyboardHook.h"
#include "core/Settings.h"
#include "core/Theme.h"
#include "platform/forms/Screen.h"

namespace {

constexpr int KeysPerFigure = 1000;

MSG KeyDown(int i) {
  MSG msg{};
  msg.message = WM_KEYDOWN;
  msg.wParam = 'A' + i % 26;
  return msg;
}

// An overlay with the shipped default theme on a 4K monitor at 96 DPI, typing letters without modifiers.
class TBenchOverlay {
public:
  explicit TBenchOverlay(int keyMode) {
    Screen.UseTestMonitors({{{0, 0, 3840, 2160}, {0, 0, 3840, 2100}, 96}});
    FSettings.KeyTheme = GetProgramFolder() + L"keystrokes\\8.svg";
    FSettings.KeyMode = keyMode;
    FSettings.KeyHideTimeout = 60000;
    FOverlay = new TfrmScreencast(FSettings, FTheme);
    FOverlay->ModifierReader = [] { return TModifierState{}; };
    frmScreencast = FOverlay;
  }
  ~TBenchOverlay() {
    FOverlay->Free();
    Screen.UseSystemMonitors();
  }
  TBenchOverlay(const TBenchOverlay&) = delete;
  TBenchOverlay& operator=(const TBenchOverlay&) = delete;

  TfrmScreencast& Overlay() { return *FOverlay; }
  TKeyTheme& Theme() { return FTheme; }

private:
  TSettings FSettings;
  TKeyTheme FTheme{FSettings};
  TfrmScreencast* FOverlay;
};

const char* ModeName(int keyMode) { return keyMode == 0 ? "corner" : "bar 3840"; }

void KeyToFirstFrame() {
  TBenchTable work("Key to first frame pushed: ProcessKeyUpDownMessage, which pushes the first frame",
                   FrameBudgetMicroseconds, "a 60 Hz frame");
  TBenchTable frames("A later frame of the same key: compose, push, place (the animation timer's tick)",
                     FrameBudgetMicroseconds, "a 60 Hz frame");
  TBenchTable first("The first key of a new overlay with a new key theme, as after start", FrameBudgetMicroseconds,
                    "a 60 Hz frame");
  const TBenchOptions options{.WarmUpRuns = 20, .Runs = KeysPerFigure};
  for (int keyMode : {0, 1}) {
    for (bool cold : {false, true}) {
      TBenchOverlay bench(keyMode);
      TfrmScreencast& overlay = bench.Overlay();
      int i = 0;
      // The cold runs empty the theme's cap cache first, as a changed key setting does. Every key comes
      // as after a quiet moment, drawn at once.
      const auto prepare = [&] {
        overlay.FramePace().Reset();
        if (cold)
          bench.Theme().RecreateImages();
      };
      work.Measure(
          std::string(ModeName(keyMode)) + (cold ? ", cold cache" : ", warm cache"),
          [&] { overlay.ProcessKeyUpDownMessage(KeyDown(i++)); }, options, prepare);
    }
    TBenchOverlay bench(keyMode);
    TfrmScreencast& overlay = bench.Overlay();
    int i = 0;
    frames.Measure(
        ModeName(keyMode), [&] { overlay.AnimationManager().Tick(); }, options, [&] {
          overlay.FramePace().Reset();
          overlay.ProcessKeyUpDownMessage(KeyDown(i++));
        });
    for (bool warmedUp : {false, true}) {
      std::unique_ptr<TBenchOverlay> fresh;
      const auto prepare = [&] {
        fresh.reset();
        fresh = std::make_unique<TBenchOverlay>(keyMode);
        if (warmedUp)
          fresh->Theme().WarmUp();
      };
      first.Measure(
          std::string(ModeName(keyMode)) + (warmedUp ? ", theme warmed up after start" : ", nothing warmed up"),
          [&] { fresh->Overlay().ProcessKeyUpDownMessage(KeyDown(0)); }, {.WarmUpRuns = 2, .Runs = 40}, prepare);
      fresh.reset();
    }
  }
  work.Print();
  frames.Print();
  first.Print();
}

void CallKeyboardHook(WPARAM message, DWORD virtualKey) {
  KBDLLHOOKSTRUCT event{};
  event.vkCode = virtualKey;
  KeyboardHookProc(HC_ACTION, message, reinterpret_cast<LPARAM>(&event));
}

// What the hook leaves for the message loop is done between runs, untimed, as the loop does it between
// two keys.
void KeyboardHookProcedure() {
  TBenchTable table("Keyboard hook procedure, per event (the time the key is held from the user's program)",
                    FrameBudgetMicroseconds, "a 60 Hz frame");
  const TBenchOptions options{.WarmUpRuns = 20, .Runs = KeysPerFigure};
  const auto loop = [] { BenchPumpWaiting(); };
  // Installed as the program has it; the benchmark calls the procedure itself.
  InstallKeyboardHook();
  {
    int i = 0;
    table.Measure("no overlay", [&] { CallKeyboardHook(WM_KEYDOWN, 'A' + i++ % 26); }, options, loop);
  }
  for (int keyMode : {0, 1}) {
    TBenchOverlay bench(keyMode);
    int i = 0;
    table.Measure(std::string(ModeName(keyMode)) + ", key-down, warm", [&] { CallKeyboardHook(WM_KEYDOWN, 'A' + i++ % 26); },
                  options, loop);
    // As the program has it: the modifiers read from the thread's key state, and keys as far apart as
    // quick typing brings them. Right after the last key's frame the hook also waits for the window
    // system to finish with that.
    bench.Overlay().ModifierReader = ReadModifierState;
    table.Measure(std::string(ModeName(keyMode)) + ", key-down, typed", [&] { CallKeyboardHook(WM_KEYDOWN, 'A' + i++ % 26); },
                  {.WarmUpRuns = 5, .Runs = 300}, [] { BenchPumpFor(30); });
    table.Measure(std::string(ModeName(keyMode)) + ", key-down, key state read",
                  [&] { CallKeyboardHook(WM_KEYDOWN, 'A' + i++ % 26); }, options, loop);
    bench.Overlay().ModifierReader = [] { return TModifierState{}; };
    table.Measure(std::string(ModeName(keyMode)) + ", key-up (ignored)", [&] { CallKeyboardHook(WM_KEYUP, 'A' + i++ % 26); },
                  options, loop);
    table.Measure(std::string(ModeName(keyMode)) + ", modifier alone", [&] { CallKeyboardHook(WM_KEYDOWN, VK_LSHIFT); },
                  options, loop);
  }
  UninstallKeyboardHook();
  table.Print();
}

// The whole road from the hook's call to the first frame pushed, through the message loop, for keys
// typed a little more than a display frame apart.
void HookToFirstFrame() {
  TBenchTable table("Key to first frame pushed, from the hook's call through the message loop",
                    FrameBudgetMicroseconds, "a 60 Hz frame");
  InstallKeyboardHook();
  for (int keyMode : {0, 1}) {
    TBenchOverlay bench(keyMode);
    TfrmScreencast& overlay = bench.Overlay();
    int i = 0;
    table.Measure(
        std::string(ModeName(keyMode)) + ", warm cache",
        [&] {
          const int frames = overlay.PushedFrames();
          CallKeyboardHook(WM_KEYDOWN, 'A' + i++ % 26);
          BenchPumpUntil([&] { return overlay.PushedFrames() != frames; }, 1000);
        },
        {.WarmUpRuns = 20, .Runs = 300}, [] { BenchPumpFor(20); });
  }
  UninstallKeyboardHook();
  table.Print();
}

// A burst of keys as a paste or a macro types them: each key-down through the hook, and the work the
// message loop does before the next hook call can come. The sum is how long the burst is held up.
void KeyBurst() {
  constexpr int BurstKeys = 100;
  TBenchTable table("100 key-downs back to back through the hook and the message loop, the whole burst",
                    FrameBudgetMicroseconds, "a 60 Hz frame");
  InstallKeyboardHook();
  for (int keyMode : {0, 1}) {
    TBenchOverlay bench(keyMode);
    int i = 0;
    table.Measure(
        std::string(ModeName(keyMode)) + ", warm cache",
        [&] {
          for (int key = 0; key < BurstKeys; ++key) {
            CallKeyboardHook(WM_KEYDOWN, 'A' + i++ % 26);
            BenchPumpWaiting();
          }
        },
        {.WarmUpRuns = 2, .Runs = 20}, [] { BenchPumpFor(300); });
  }
  UninstallKeyboardHook();
  table.Print();
}

const TBenchRegistration keyRoad("KeyToFirstFrame", KeyToFirstFrame);
const TBenchRegistration keyBurst("KeyBurst", KeyBurst);
const TBenchRegistration hookProcedure("KeyboardHookProcedure", KeyboardHookProcedure);
const TBenchRegistration hookToFrame("HookToFirstFrame", HookToFirstFrame);

}  // namespace

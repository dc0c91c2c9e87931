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

// Runs the message loop until the overlay has pushed another frame, as the animation timer brings it;
// stops right after that message, before the frames that follow.
void WaitForFrame(const TfrmScreencast& overlay, int framesBefore) {
  while (overlay.PushedFrames() == framesBefore) {
    MSG msg;
    if (!PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      MsgWaitForMultipleObjects(0, nullptr, FALSE, 1, QS_ALLINPUT);
      continue;
    }
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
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
  TBenchTable work("Key to first frame pushed: ProcessKeyUpDownMessage + first animation frame",
                   FrameBudgetMicroseconds, "a 60 Hz frame");
  TBenchTable parts("The same, in its two halves (warm cache)", FrameBudgetMicroseconds, "a 60 Hz frame");
  TBenchTable latency("Key to first frame pushed, waiting for the animation timer's tick", FrameBudgetMicroseconds,
                      "a 60 Hz frame");
  const TBenchOptions options{.WarmUpRuns = 20, .Runs = KeysPerFigure};
  for (int keyMode : {0, 1}) {
    for (bool cold : {false, true}) {
      TBenchOverlay bench(keyMode);
      TfrmScreencast& overlay = bench.Overlay();
      int i = 0;
      // The cold runs empty the theme's cap cache first, as a changed key setting does.
      const auto prepare = [&] {
        if (cold)
          bench.Theme().RecreateImages();
      };
      const std::string name = std::string(ModeName(keyMode)) + (cold ? ", cold cache" : ", warm cache");
      work.Measure(
          name,
          [&] {
            overlay.ProcessKeyUpDownMessage(KeyDown(i++));
            overlay.AnimationManager().Tick();
          },
          options, prepare);
      latency.Measure(
          name,
          [&] {
            const int frames = overlay.PushedFrames();
            overlay.ProcessKeyUpDownMessage(KeyDown(i++));
            WaitForFrame(overlay, frames);
          },
          options, prepare);
    }
    TBenchOverlay bench(keyMode);
    TfrmScreencast& overlay = bench.Overlay();
    int i = 0;
    parts.Measure(
        std::string(ModeName(keyMode)) + ", key: images, animation",
        [&] { overlay.ProcessKeyUpDownMessage(KeyDown(i++)); }, options, [&] { overlay.AnimationManager().Tick(); });
    parts.Measure(
        std::string(ModeName(keyMode)) + ", frame: compose, push, place", [&] { overlay.AnimationManager().Tick(); },
        options, [&] { overlay.ProcessKeyUpDownMessage(KeyDown(i++)); });
  }
  work.Print();
  parts.Print();
  latency.Print();
}

void KeyboardHookProcedure() {
  TBenchTable table("Keyboard hook procedure, per event", FrameBudgetMicroseconds, "a 60 Hz frame");
  const auto callHook = [](WPARAM message, DWORD virtualKey) {
    KBDLLHOOKSTRUCT event{};
    event.vkCode = virtualKey;
    KeyboardHookProc(HC_ACTION, message, reinterpret_cast<LPARAM>(&event));
  };
  {
    int i = 0;
    table.Measure("no overlay", [&] { callHook(WM_KEYDOWN, 'A' + i++ % 26); },
                  {.WarmUpRuns = 20, .Runs = KeysPerFigure});
  }
  for (int keyMode : {0, 1}) {
    TBenchOverlay bench(keyMode);
    int i = 0;
    table.Measure(std::string(ModeName(keyMode)) + ", key-down, warm", [&] { callHook(WM_KEYDOWN, 'A' + i++ % 26); },
                  {.WarmUpRuns = 20, .Runs = KeysPerFigure});
    table.Measure(std::string(ModeName(keyMode)) + ", key-up (ignored)", [&] { callHook(WM_KEYUP, 'A' + i++ % 26); },
                  {.WarmUpRuns = 20, .Runs = KeysPerFigure});
    table.Measure(std::string(ModeName(keyMode)) + ", modifier alone", [&] { callHook(WM_KEYDOWN, VK_LSHIFT); },
                  {.WarmUpRuns = 20, .Runs = KeysPerFigure});
  }
  table.Print();
}

const TBenchRegistration keyRoad("KeyToFirstFrame", KeyToFirstFrame);
const TBenchRegistration hookProcedure("KeyboardHookProcedure", KeyboardHookProcedure);

}  // namespace

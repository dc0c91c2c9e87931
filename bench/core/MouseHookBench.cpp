// The mouse road: the time the mouse hook procedure holds each event, and from a pointer move to the
// halo around the pointer's new place.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/harness/Benchmark.h"
#include "core/AppData.h"
#include "core/CurTheme.h"
#include "core/FormScreencast.h"
#include "core/MouseHighlight.h"
#include "core/MouseHook.h"
#include "core/Settings.h"
#include "core/Theme.h"

namespace {

// The halo with the default cursor theme, shrinking while a button is held, and the keystroke overlay
// showing clicks: every button event gives both of them work.
class TBenchWindows {
public:
  TBenchWindows() {
    FSettings.MouseTheme = GetProgramFolder() + L"cursors\\1_0.svg";
    FSettings.MouseClickMode = 1;
    FSettings.KeyTheme = GetProgramFolder() + L"keystrokes\\8.svg";
    FSettings.KeyShowMouseClicks = true;
    FSettings.KeyHideTimeout = 60000;
    FCurTheme.RecreateImages(96);
    frmMouseHighlight = new TfrmMouseHighlight(FSettings, FCurTheme);
    frmMouseHighlight->SetEnableHighlight(true);
    frmScreencast = new TfrmScreencast(FSettings, FKeyTheme);
    frmScreencast->ModifierReader = [] { return TModifierState{}; };
  }
  ~TBenchWindows() {
    frmScreencast->Free();
    frmMouseHighlight->Free();
  }
  TBenchWindows(const TBenchWindows&) = delete;
  TBenchWindows& operator=(const TBenchWindows&) = delete;

private:
  TSettings FSettings;
  TCurTheme FCurTheme{FSettings};
  TKeyTheme FKeyTheme{FSettings};
};

void CallMouseHook(WPARAM message) {
  MSLLHOOKSTRUCT event{};
  MouseHookProc(HC_ACTION, message, reinterpret_cast<LPARAM>(&event));
}

// What the hook leaves for the message loop is done between runs, untimed.
void MouseHookProcedure() {
  TBenchTable table("Mouse hook procedure, per event (the time the event is held from the user's program)",
                    FrameBudgetMicroseconds, "a 60 Hz frame");
  const TBenchOptions options{.WarmUpRuns = 20, .Runs = 1000};
  // Installed as the program has it; the benchmark calls the procedure itself.
  InstallMouseHook();
  table.Measure("no windows, move", [] { CallMouseHook(WM_MOUSEMOVE); }, options, [] { BenchPumpWaiting(); });
  {
    TBenchWindows windows;
    SetCursorPos(700, 500);
    table.Measure("halo following, move", [] { CallMouseHook(WM_MOUSEMOVE); }, options,
                  [] { BenchPumpWaiting(); });
    table.Measure("halo at rest, move", [] { CallMouseHook(WM_MOUSEMOVE); }, {.WarmUpRuns = 2, .Runs = 40},
                  [] { BenchPumpFor(100); });
    // A click's press and release come tens of milliseconds apart. Right after the other event's work
    // the hook also waits for the window system to finish with it.
    const TBenchOptions clicks{.WarmUpRuns = 5, .Runs = 300};
    table.Measure("halo + key cap, left down", [] { CallMouseHook(WM_LBUTTONDOWN); }, clicks, [] {
      CallMouseHook(WM_LBUTTONUP);
      BenchPumpFor(30);
    });
    table.Measure("halo + key cap, left up", [] { CallMouseHook(WM_LBUTTONUP); }, clicks, [] {
      CallMouseHook(WM_LBUTTONDOWN);
      BenchPumpFor(30);
    });
    table.Measure("left down, right after the up", [] { CallMouseHook(WM_LBUTTONDOWN); }, clicks, [] {
      CallMouseHook(WM_LBUTTONUP);
      BenchPumpWaiting();
    });
  }
  UninstallMouseHook();
  table.Print();
}

// The halo centred on the pointer, and the pointer at the target (within the rounding of the move).
bool HaloCentredOnPointerAt(POINT target) {
  POINT pointer{};
  GetCursorPos(&pointer);
  if (std::abs(pointer.x - target.x) > 1 || std::abs(pointer.y - target.y) > 1)
    return false;
  RECT rect{};
  GetWindowRect(frmMouseHighlight->Handle(), &rect);
  return rect.left == pointer.x - (rect.right - rect.left) / 2 && rect.top == pointer.y - (rect.bottom - rect.top) / 2;
}

// The pointer moved as a mouse moves it: an absolute move injected with SendInput, which the hook sees
// before the pointer is at its new place.
void PointerToHalo() {
  TBenchTable table("Pointer move to the halo around it, through the mouse hook", 10000, "the 10 ms tick period");
  TBenchWindows windows;
  InstallMouseHook();
  const int width = GetSystemMetrics(SM_CXSCREEN);
  const int height = GetSystemMetrics(SM_CYSCREEN);
  int i = 0;
  const auto move = [&] {
    const POINT target{600 + 40 * (i++ % 10), 500};
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dx = MulDiv(target.x, 65536, width) + 1;
    input.mi.dy = MulDiv(target.y, 65536, height) + 1;
    input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    SendInput(1, &input, sizeof(input));
    if (!BenchPumpUntil([&] { return HaloCentredOnPointerAt(target); }, 1000))
      std::printf("the halo did not reach (%ld, %ld)\n", target.x, target.y);
  };
  // Here SendInput moves Wine's pointer, not the X server's: once nothing moved it for 100 ms, Wine reads
  // the X pointer again and puts its own back there, which the halo's resting poll finds and follows. The
  // rest is long enough for that to be over, as it is for a pointer that rests.
  table.Measure("after the pointer rested 400 ms", move, {.WarmUpRuns = 2, .Runs = 40}, [] { BenchPumpFor(400); });
  table.Measure("pointer moving, every 16 ms", move, {.WarmUpRuns = 2, .Runs = 200}, [] { BenchPumpFor(16); });
  // As another program moves it: no hook sees the move, the halo finds the pointer by polling. Each move
  // goes far, out of the halo's window (a move inside it, X reports to Wine as a move over that window).
  const auto warp = [&] {
    const POINT target{400 + 800 * (i % 2), 300 + 20 * (i % 10)};
    ++i;
    SetCursorPos(target.x, target.y);
    if (!BenchPumpUntil([&] { return HaloCentredOnPointerAt(target); }, 1000))
      std::printf("the halo did not reach (%ld, %ld) after SetCursorPos\n", target.x, target.y);
  };
  // The rest varies, so that the move falls anywhere between two resting ticks.
  int rest = 0;
  table.Measure("SetCursorPos far, no hook event, after a 200-300 ms rest", warp, {.WarmUpRuns = 2, .Runs = 40},
                [&] { BenchPumpFor(200 + (rest += 37) % 100); });
  UninstallMouseHook();
  table.Print();
}

const TBenchRegistration hookProcedure("MouseHookProcedure", MouseHookProcedure);
const TBenchRegistration pointerToHalo("PointerToHalo", PointerToHalo);

}  // namespace

// Costs of the cursor halo: rendering its pictures, one follow tick and what it is made of, how soon a
// resting halo gets back above a new topmost window, and the CPU share of a halo whose pointer rests.
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "bench/harness/Benchmark.h"
#include "core/AppData.h"
#include "core/CurTheme.h"
#include "core/MouseHighlight.h"
#include "core/OverlayStacking.h"
#include "core/Settings.h"
#include "platform/forms/Screen.h"
#include "platform/forms/Timer.h"

namespace {

// The shipped default theme (a disc, a ring and a blurred glow), as the program uses it.
std::wstring DefaultTheme() { return GetProgramFolder() + L"cursors\\1_0.svg"; }

double ProcessCpuMs() {
  FILETIME created, exited, kernel, user;
  GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
  auto ms = [](const FILETIME& t) { return ((uint64_t(t.dwHighDateTime) << 32) | t.dwLowDateTime) / 10000.0; };
  return ms(kernel) + ms(user);
}

struct TIdleFigures {
  double CpuShare = 0;  // % of one core
  int TimerTicks = 0;
};

// This process's share of one core, and the timer ticks it handled, while its message loop runs for the
// given time, as the program's loop does while the pointer rests.
TIdleFigures Idle(double milliseconds) {
  BenchPumpFor(500);
  const double cpuStart = ProcessCpuMs();
  const double wallStart = BenchNowMs();
  TIdleFigures figures;
  figures.TimerTicks = BenchPumpFor(milliseconds);
  figures.CpuShare = 100 * (ProcessCpuMs() - cpuStart) / (BenchNowMs() - wallStart);
  return figures;
}

// From a topmost window that is none of the program's overlays opening over part of a resting halo, away
// from the pointer (so that no move is reported), to the halo back above it. Each run opens the window at
// another moment of the resting tick; a run that times out stands for "not back on top".
void BackOnTop(TfrmMouseHighlight& halo, POINT pointer) {
  TBenchTable table("Cursor halo: back above a new topmost window, pointer still", 150000, "150 ms");
  HWND cover = nullptr;
  int run = 0;
  auto close = [&] {
    if (cover)
      DestroyWindow(cover);
    cover = nullptr;
  };
  table.Measure(
      "Window opened to halo above it",
      [&] {
        cover = CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, L"STATIC", L"",
                                WS_POPUP | WS_VISIBLE, pointer.x + 10, pointer.y - 100, 200, 200, nullptr, nullptr,
                                GetModuleHandleW(nullptr), nullptr);
        BenchPumpUntil([&] { return !IsCoveredByOtherWindow(halo.Handle()); }, 1000);
      },
      {.WarmUpRuns = 1, .Runs = 20},
      [&] {
        close();
        BenchPumpUntil([&] { return halo.FollowResting(); }, 1000);
        BenchPumpFor(run++ * 37 % THaloFollowPace::RestingMilliseconds);
      });
  close();
  table.Print();
}

void CursorHalo() {
  TSettings settings;
  settings.MouseTheme = DefaultTheme();
  settings.MouseShowGlow = true;
  TCurTheme theme(settings);

  // Rendering runs on a DPI or settings change only; measured against a 60 Hz frame for scale.
  TBenchTable render("Cursor theme: RecreateImages (three pictures), default size", FrameBudgetMicroseconds,
                     "a 60 Hz frame");
  for (int dpi : {96, 192})
    render.Measure("RecreateImages at " + std::to_string(dpi) + " DPI", [&] { theme.RecreateImages(dpi); },
                   {.WarmUpRuns = 3, .Runs = 60});
  render.Measure("GetBmp at an unchanged DPI", [&] { theme.GetBmp(192); }, {.WarmUpRuns = 100, .Runs = 100000});
  render.Print();

  theme.RecreateImages(96);
  auto* halo = new TfrmMouseHighlight(settings, theme);
  halo->SetEnableHighlight(true);
  SetCursorPos(700, 500);
  TBenchTable tick("Cursor halo: one follow tick", 10000, "the 10 ms tick period");
  tick.Measure("Timer1Timer", [&] { halo->Timer1Timer(); }, {.WarmUpRuns = 100, .Runs = 5000});
  // Once the pointer has been still for a while, as most ticks of a day find it.
  BenchPumpUntil([&] { return halo->FollowResting(); }, 1000);
  tick.Measure("Timer1Timer at the resting pace, pointer still", [&] { halo->Timer1Timer(); },
               {.WarmUpRuns = 100, .Runs = 5000});
  tick.Measure("UpdateImage (button change)", [&] { halo->UpdateImage(); }, {.WarmUpRuns = 20, .Runs = 1000});
  // The calls a resting tick can make: the pointer is asked of the X server, the rest of wineserver.
  POINT pointer{};
  tick.Measure("GetCursorPos", [&] { GetCursorPos(&pointer); }, {.WarmUpRuns = 100, .Runs = 5000});
  tick.Measure("IsCoveredByOtherWindow, halo on top", [&] { IsCoveredByOtherWindow(halo->Handle()); },
               {.WarmUpRuns = 100, .Runs = 5000});
  tick.Measure("RefreshOnDpiChange (GetDpiForMonitor), no change", [&] { Screen.RefreshOnDpiChange(pointer); },
               {.WarmUpRuns = 100, .Runs = 5000});
  tick.Print();

  BackOnTop(*halo, pointer);

  // The halo's share, beside the share of a bare 10 ms timer (what the message loop alone costs here).
  const TIdleFigures halo10s = Idle(10000);
  halo->SetEnableHighlight(false);
  TTimer bare;
  bare.SetInterval(10);
  bare.OnTimer = [] {};
  const TIdleFigures timer10s = Idle(10000);
  std::printf(
      "\nIdle halo, pointer still, over 10 s: %.2f %% of one core in this process, %d timer ticks "
      "(goal: at most 0.3 %%, a tick every 120 ms); a bare 10 ms timer: %.2f %%, %d ticks\n",
      halo10s.CpuShare, halo10s.TimerTicks, timer10s.CpuShare, timer10s.TimerTicks);
  std::fflush(stdout);
  halo->SetEnableHighlight(false);
  halo->Free();
}

const TBenchRegistration registration("CursorHalo", CursorHalo);

}  // namespace

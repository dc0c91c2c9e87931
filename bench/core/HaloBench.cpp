// Costs of the cursor halo: rendering its pictures, one follow tick, and an idle halo's CPU share.
#include <windows.h>

#include <cstdio>
#include <string>

#include "bench/harness/Benchmark.h"
#include "core/AppData.h"
#include "core/CurTheme.h"
#include "core/MouseHighlight.h"
#include "core/Settings.h"
#include "platform/forms/Timer.h"

namespace {

// The shipped default theme (a disc, a ring and a blurred glow), as the program uses it.
std::wstring DefaultTheme() { return GetProgramFolder() + L"cursors\\1_0.svg"; }

double NowMs() {
  LARGE_INTEGER frequency, now;
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&now);
  return static_cast<double>(now.QuadPart) * 1000.0 / static_cast<double>(frequency.QuadPart);
}

double ProcessCpuMs() {
  FILETIME created, exited, kernel, user;
  GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
  auto ms = [](const FILETIME& t) { return ((uint64_t(t.dwHighDateTime) << 32) | t.dwLowDateTime) / 10000.0; };
  return ms(kernel) + ms(user);
}

// Runs the message loop for a while, as the program does while the halo follows a resting pointer.
void PumpFor(double milliseconds) {
  const double end = NowMs() + milliseconds;
  for (double now = NowMs(); now < end; now = NowMs()) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(end - now) + 1, QS_ALLINPUT);
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
  }
}

// The share of one core this process uses while its message loop runs for the given time.
double IdleCpuShare(double milliseconds) {
  PumpFor(500);
  const double cpuStart = ProcessCpuMs();
  const double wallStart = NowMs();
  PumpFor(milliseconds);
  return 100 * (ProcessCpuMs() - cpuStart) / (NowMs() - wallStart);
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
  tick.Measure("UpdateImage (button change)", [&] { halo->UpdateImage(); }, {.WarmUpRuns = 20, .Runs = 1000});
  tick.Print();

  // The halo's share, beside the share of a bare 10 ms timer (what the message loop alone costs here).
  const double haloShare = IdleCpuShare(10000);
  halo->SetEnableHighlight(false);
  TTimer bare;
  bare.SetInterval(10);
  bare.OnTimer = [] {};
  const double timerShare = IdleCpuShare(10000);
  std::printf(
      "\nIdle halo over 10 s: %.2f %% of one core in this process (goal: under 1 %%); "
      "a bare 10 ms timer: %.2f %%\n",
      haloShare, timerShare);
  std::fflush(stdout);
  halo->SetEnableHighlight(false);
  halo->Free();
}

const TBenchRegistration registration("CursorHalo", CursorHalo);

}  // namespace

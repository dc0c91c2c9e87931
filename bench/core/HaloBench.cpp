// Costs of the cursor halo: rendering its pictures, one follow tick, and an idle halo's CPU share.
#include <windows.h>

#include <cstdio>
#include <string>

#include "bench/harness/Benchmark.h"
#include "core/CurTheme.h"
#include "core/MouseHighlight.h"
#include "core/Settings.h"

namespace {

// A theme shaped like the shipped ones: a filled disc, a ring and a blurred glow.
const char BenchTheme[] =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="300" height="300" viewBox="0 0 300 300">)"
    R"(<defs><filter id="blur" x="-20%" y="-20%" width="140%" height="140%">)"
    R"(<feGaussianBlur stdDeviation="8"/></filter></defs>)"
    R"svg(<circle id="GLOW" cx="150" cy="150" r="120" fill="#000000" filter="url(#blur)"/>)svg"
    R"(<circle id="BG" cx="150" cy="150" r="100" fill="#000000"/>)"
    R"(<path id="BORDER" fill-rule="evenodd" fill="#000000" )"
    R"(d="M150 40 A110 110 0 1 0 150 260 A110 110 0 1 0 150 40 Z M150 52 A98 98 0 1 0 150 248 A98 98 0 1 0 150 52 Z"/>)"
    R"(</svg>)";

std::wstring WriteBenchTheme() {
  wchar_t folder[MAX_PATH];
  GetTempPathW(MAX_PATH, folder);
  const std::wstring file = std::wstring(folder) + L"tapglow_bench_cursor.svg";
  HANDLE handle = CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  DWORD written = 0;
  WriteFile(handle, BenchTheme, sizeof(BenchTheme) - 1, &written, nullptr);
  CloseHandle(handle);
  return file;
}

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

void CursorHalo() {
  TSettings settings;
  settings.MouseTheme = WriteBenchTheme();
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

  PumpFor(500);
  const double cpuStart = ProcessCpuMs();
  const double wallStart = NowMs();
  PumpFor(10000);
  const double cpu = ProcessCpuMs() - cpuStart;
  const double wall = NowMs() - wallStart;
  std::printf("\nIdle halo over %.1f s: %.1f ms CPU in this process = %.3f %% of one core (goal: under 1 %%)\n",
              wall / 1000, cpu, 100 * cpu / wall);
  std::fflush(stdout);
  halo->SetEnableHighlight(false);
  halo->Free();
  DeleteFileW(settings.MouseTheme.c_str());
}

const TBenchRegistration registration("CursorHalo", CursorHalo);

}  // namespace

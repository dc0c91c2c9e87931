/*
 * Times runs into a table of median, 99th percentile and worst, and runs the calling thread's
 * message loop for benchmarks that wait on window messages. Measure calls prepare and body untimed
 * for the warm-up, then times each body call alone with the performance counter, in microseconds;
 * Print shows each row against the table's budget. The pump functions share the millisecond clock
 * BenchNowMs.
 */
#include "bench/harness/Benchmark.h"

#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

double TicksPerMicrosecond() {
  LARGE_INTEGER frequency;
  QueryPerformanceFrequency(&frequency);
  return frequency.QuadPart / 1e6;
}

long long Now() {
  LARGE_INTEGER counter;
  QueryPerformanceCounter(&counter);
  return counter.QuadPart;
}

// Nearest rank on sorted samples.
double Percentile(const std::vector<double>& sorted, double percent) {
  // With 300 samples, percent 50 gives rank ceil(150) = 150, so sorted[149]. The clamp keeps rank
  // 0 on the first sample and a rank past the end on the last.
  const auto rank = static_cast<size_t>(std::ceil(percent / 100 * sorted.size()));
  return sorted[std::clamp<size_t>(rank, 1, sorted.size()) - 1];
}

}  // namespace

TBenchTable::TBenchTable(std::string title, double budgetMicroseconds, std::string budgetName)
    : FTitle(std::move(title)), FBudget(budgetMicroseconds), FBudgetName(std::move(budgetName)) {}

TBenchFigures TBenchTable::Measure(const std::string& name, const std::function<void()>& body,
                                   const TBenchOptions& options, const std::function<void()>& prepare) {
  for (int i = 0; i < options.WarmUpRuns; ++i) {
    if (prepare)
      prepare();
    body();
  }
  const double ticksPerMicrosecond = TicksPerMicrosecond();
  std::vector<double> samples;
  samples.reserve(options.Runs);
  for (int i = 0; i < options.Runs; ++i) {
    if (prepare)
      prepare();
    const long long start = Now();
    body();
    // Only body runs between the two counter reads, because prepare runs before start is taken.
    samples.push_back((Now() - start) / ticksPerMicrosecond);
  }
  std::sort(samples.begin(), samples.end());
  TBenchFigures figures;
  // With Runs at zero the figures stay zero rather than indexing an empty vector.
  if (!samples.empty())
    figures = {Percentile(samples, 50), Percentile(samples, 99), samples.back()};
  FRows.push_back({name, options.Runs, figures});
  return figures;
}

void TBenchTable::Print() const {
  std::printf("\n%s (budget: %s, %.0f us)\n", FTitle.c_str(), FBudgetName.c_str(), FBudget);
  std::printf("%-32s %7s %11s %11s %11s %9s %9s\n", "", "runs", "median us", "p99 us", "worst us", "median %", "p99 %");
  for (const TRow& row : FRows)
    std::printf("%-32s %7d %11.1f %11.1f %11.1f %8.2f%% %8.2f%%\n", row.Name.c_str(), row.Runs, row.Figures.Median,
                row.Figures.P99, row.Figures.Worst, 100 * row.Figures.Median / FBudget,
                100 * row.Figures.P99 / FBudget);
  std::fflush(stdout);
}

double BenchNowMs() { return Now() / TicksPerMicrosecond() / 1000; }

int BenchPumpWaiting() {
  int timerMessages = 0;
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_TIMER)
      ++timerMessages;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return timerMessages;
}

int BenchPumpFor(double milliseconds) {
  int timerMessages = 0;
  const double end = BenchNowMs() + milliseconds;
  for (double now = BenchNowMs(); now < end; now = BenchNowMs()) {
    // Sleeps until input arrives or the remaining time passes. The +1 stops a remainder under a
    // millisecond, which truncates to 0, from spinning.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(end - now) + 1, QS_ALLINPUT);
    timerMessages += BenchPumpWaiting();
  }
  return timerMessages;
}

bool BenchPumpUntil(const std::function<bool()>& done, double timeoutMilliseconds) {
  const double end = BenchNowMs() + timeoutMilliseconds;
  while (!done()) {
    if (BenchNowMs() >= end)
      return false;
    // One message at a time, so the time is taken as soon as what was waited for happened.
    MSG message;
    if (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    } else {
      // When nothing is waiting, this waits at most 1 ms for input, so done() is checked again
      // soon without spinning.
      MsgWaitForMultipleObjects(0, nullptr, FALSE, 1, QS_ALLINPUT);
    }
  }
  return true;
}

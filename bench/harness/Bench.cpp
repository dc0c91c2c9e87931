/*
 * Times benchmark bodies and prints their figures in milliseconds. RunBench first calls `prepare`
 * then `body` for each warm-up run, untimed. It then times only `body` over at least one run,
 * sorts the samples and reduces them to a median, a 99th percentile and the worst. A TBenchTable
 * collects a named row per Add and prints them all in Print, each median and p99 also as a
 * percentage of the table's budget.
 */
#include "bench/harness/Bench.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>

namespace {

double Now() {
  // The counter frequency is read once, on the first call, and kept in milliseconds per tick.
  static const double ticksPerMs = [] {
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(frequency.QuadPart) / 1000.0;
  }();
  LARGE_INTEGER counter;
  QueryPerformanceCounter(&counter);
  return static_cast<double>(counter.QuadPart) / ticksPerMs;
}

// The value below which `share` of the sorted samples lie (nearest rank).
double Percentile(const std::vector<double>& sorted, double share) {
  // Rounds share × (n − 1) to the nearest index: with 500 samples, 0.99 gives 494.01 + 0.5, index
  // 494, and 0.5 gives index 250. RunBench always passes at least one sample.
  const auto rank = static_cast<size_t>(share * static_cast<double>(sorted.size() - 1) + 0.5);
  return sorted[std::min(rank, sorted.size() - 1)];
}

}  // namespace

TBenchStats RunBench(const std::function<void()>& body, TBenchOptions options, const std::function<void()>& prepare) {
  for (int i = 0; i < options.WarmUp; ++i) {
    if (prepare)
      prepare();
    body();
  }
  std::vector<double> samples;
  samples.reserve(std::max(options.Runs, 1));
  // At least one run, so the sample list is never empty for Percentile and back().
  for (int i = 0; i < std::max(options.Runs, 1); ++i) {
    if (prepare)
      prepare();
    const double start = Now();
    body();
    samples.push_back(Now() - start);
  }
  std::sort(samples.begin(), samples.end());
  return {Percentile(samples, 0.5), Percentile(samples, 0.99), samples.back()};
}

TBenchTable::TBenchTable(std::string title, std::string budgetName, double budgetMs)
    : FTitle(std::move(title)), FBudgetName(std::move(budgetName)), FBudgetMs(budgetMs) {}

void TBenchTable::Add(std::string name, const TBenchStats& stats) { FRows.push_back({std::move(name), stats}); }

void TBenchTable::Print() const {
  // Nine is the length of the "benchmark" header, so the name column is never narrower than it.
  size_t width = 9;
  for (const auto& row : FRows) width = std::max(width, row.Name.size());
  std::printf("\n%s (budget: %s = %.1f ms)\n", FTitle.c_str(), FBudgetName.c_str(), FBudgetMs);
  std::printf("%-*s %10s %10s %10s %10s %10s\n", static_cast<int>(width), "benchmark", "median ms", "p99 ms",
              "worst ms", "median %", "p99 %");
  // Each percentage is printed as nine characters plus the percent sign, ten in all, to line up
  // under the %10s headers.
  for (const auto& row : FRows)
    std::printf("%-*s %10.3f %10.3f %10.3f %9.1f%% %9.1f%%\n", static_cast<int>(width), row.Name.c_str(),
                row.Stats.Median, row.Stats.P99, row.Stats.Worst, 100 * row.Stats.Median / FBudgetMs,
                100 * row.Stats.P99 / FBudgetMs);
  std::fflush(stdout);
}

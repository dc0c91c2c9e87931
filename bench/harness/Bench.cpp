#include "bench/harness/Bench.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>

double BenchNowMs() {
  static const double frequency = [] {
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    return static_cast<double>(f.QuadPart);
  }();
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  return static_cast<double>(now.QuadPart) * 1000.0 / frequency;
}

TBenchResult SummariseBench(const std::string& name, std::vector<double> durationsMs, double budgetMs) {
  TBenchResult result;
  result.Name = name;
  result.BudgetMs = budgetMs;
  if (durationsMs.empty())
    return result;
  std::sort(durationsMs.begin(), durationsMs.end());
  const size_t count = durationsMs.size();
  result.MedianMs = durationsMs[count / 2];
  result.P99Ms = durationsMs[std::min(count - 1, count * 99 / 100)];
  result.WorstMs = durationsMs.back();
  return result;
}

TBenchResult RunBench(const std::string& name, const std::function<void()>& body, const TBenchOptions& options) {
  for (int i = 0; i < options.WarmUp; ++i)
    body();
  std::vector<double> durations;
  durations.reserve(options.Runs);
  for (int i = 0; i < options.Runs; ++i) {
    const double start = BenchNowMs();
    body();
    durations.push_back(BenchNowMs() - start);
  }
  return SummariseBench(name, std::move(durations), options.BudgetMs);
}

void PrintBenchTable(const std::string& title, const std::vector<TBenchResult>& results) {
  std::printf("\n%s\n", title.c_str());
  std::printf("%-44s %12s %12s %12s %10s %10s\n", "benchmark", "median ms", "p99 ms", "worst ms", "median/b", "p99/b");
  for (const TBenchResult& r : results) {
    std::printf("%-44s %12.4f %12.4f %12.4f", r.Name.c_str(), r.MedianMs, r.P99Ms, r.WorstMs);
    if (r.BudgetMs > 0)
      std::printf(" %9.2f%% %9.2f%%", 100 * r.MedianMs / r.BudgetMs, 100 * r.P99Ms / r.BudgetMs);
    std::printf("\n");
  }
  std::fflush(stdout);
}

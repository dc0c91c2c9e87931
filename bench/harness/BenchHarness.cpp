/*
 * Times a benchmark body in microseconds and keeps each result as a table row. Measure runs `body`
 * for the warm-up count, untimed. It then times at least one run with the performance counter and
 * stores the run count, median, 99th percentile, worst time and the given budget. Print writes one
 * line per result, in the order Measure added them.
 */
#include "bench/harness/BenchHarness.h"

#include <windows.h>

#include <algorithm>
#include <cmath>

namespace {

double TicksPerMicrosecond() {
  LARGE_INTEGER frequency;
  QueryPerformanceFrequency(&frequency);
  return double(frequency.QuadPart) / 1e6;
}

long long Now() {
  LARGE_INTEGER counter;
  QueryPerformanceCounter(&counter);
  return counter.QuadPart;
}

}  // namespace

// Nearest rank on a sorted copy: index ceil(fraction × n) − 1, so with 1000 samples 0.99 gives 989
// and 0.5 gives 499. An empty list gives 0, and a fraction at or below 0 gives the smallest
// sample.
double Percentile(std::vector<double> samples, double fraction) {
  if (samples.empty()) return 0;
  std::sort(samples.begin(), samples.end());
  const double rank = std::ceil(std::clamp(fraction, 0.0, 1.0) * double(samples.size()));
  const size_t index = rank < 1 ? 0 : size_t(rank) - 1;
  return samples[std::min(index, samples.size() - 1)];
}

const TBenchResult& TBenchTable::Measure(std::string name, double budgetUs,
                                         const std::function<void()>& body,
                                         const TBenchOptions& options) {
  for (int i = 0; i < options.WarmUpRuns; ++i) body();
  // Ticks per microsecond, queried anew on each Measure call, turn each counter difference into
  // microseconds.
  const double perUs = TicksPerMicrosecond();
  std::vector<double> samples;
  samples.reserve(size_t(std::max(options.Runs, 1)));
  for (int i = 0; i < std::max(options.Runs, 1); ++i) {
    const long long start = Now();
    body();
    samples.push_back(double(Now() - start) / perUs);
  }
  TBenchResult result;
  result.Name = std::move(name);
  result.Runs = int(samples.size());
  result.MedianUs = Percentile(samples, 0.5);
  result.P99Us = Percentile(samples, 0.99);
  // Safe to dereference, because the loop above always adds at least one sample.
  result.WorstUs = *std::max_element(samples.begin(), samples.end());
  result.BudgetUs = budgetUs;
  FResults.push_back(std::move(result));
  return FResults.back();
}

void TBenchTable::Print(std::FILE* out) const {
  std::fprintf(out, "\n%s\n", FTitle.c_str());
  std::fprintf(out, "%-40s %6s %12s %12s %12s %12s %9s\n", "case", "runs", "median us", "p99 us", "worst us",
               "budget us", "p99/bud");
  for (const TBenchResult& r : FResults)
    std::fprintf(out, "%-40s %6d %12.1f %12.1f %12.1f %12.1f %9.2f\n", r.Name.c_str(), r.Runs, r.MedianUs,
                 r.P99Us, r.WorstUs, r.BudgetUs, r.BudgetUs > 0 ? r.P99Us / r.BudgetUs : 0.0);
  std::fflush(out);
}

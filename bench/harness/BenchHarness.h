#pragma once
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

// Times code with QueryPerformanceCounter: a warm-up, then many measured runs, reported as median,
// 99th percentile and worst, against a budget. One table per benchmark.
struct TBenchOptions {
  int WarmUpRuns = 10;
  int Runs = 300;
};

struct TBenchResult {
  std::string Name;
  int Runs = 0;
  double MedianUs = 0;
  double P99Us = 0;
  double WorstUs = 0;
  double BudgetUs = 0;
};

class TBenchTable {
public:
  explicit TBenchTable(std::string title) : FTitle(std::move(title)) {}

  // Runs `body` for the warm-up, then measures each further run on its own.
  const TBenchResult& Measure(std::string name, double budgetUs, const std::function<void()>& body,
                              const TBenchOptions& options = {});
  void Print(std::FILE* out = stdout) const;
  const std::vector<TBenchResult>& Results() const { return FResults; }

private:
  std::string FTitle;
  std::vector<TBenchResult> FResults;
};

// The value at the fraction (0..1) of sorted samples, nearest rank.
double Percentile(std::vector<double> samples, double fraction);

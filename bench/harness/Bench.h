#pragma once
#include <functional>
#include <string>
#include <vector>

// A small benchmark harness: a warm-up, many timed runs with QueryPerformanceCounter, and one table
// row per benchmark with the median, 99th percentile and worst time, each also as a share of a budget.

struct TBenchResult {
  std::string Name;
  double MedianMs = 0;
  double P99Ms = 0;
  double WorstMs = 0;
  double BudgetMs = 0;  // 0: no budget column
};

struct TBenchOptions {
  int WarmUp = 10;
  int Runs = 1000;
  double BudgetMs = 0;
};

// Times Body Runs times after WarmUp untimed runs.
TBenchResult RunBench(const std::string& name, const std::function<void()>& body, const TBenchOptions& options = {});
// Times from a list of measured durations in milliseconds (for runs that time themselves).
TBenchResult SummariseBench(const std::string& name, std::vector<double> durationsMs, double budgetMs = 0);

// Prints a table of results under a title.
void PrintBenchTable(const std::string& title, const std::vector<TBenchResult>& results);

// Milliseconds on the high-resolution clock.
double BenchNowMs();

#pragma once
#include <functional>
#include <string>
#include <vector>

// Timing of one benchmark, in milliseconds.
struct TBenchStats {
  double Median = 0;
  double P99 = 0;
  double Worst = 0;
};

struct TBenchOptions {
  int WarmUp = 20;
  int Runs = 500;
};

// Times `body` over many runs after a warm-up. `prepare`, when given, runs before every run (warm-up
// included) and is not timed.
TBenchStats RunBench(const std::function<void()>& body, TBenchOptions options = {},
                     const std::function<void()>& prepare = {});

// One printed table: a row per benchmark, each figure also as a share of a budget.
class TBenchTable {
 public:
  TBenchTable(std::string title, std::string budgetName, double budgetMs);
  void Add(std::string name, const TBenchStats& stats);
  void Print() const;

 private:
  struct TRow {
    std::string Name;
    TBenchStats Stats;
  };
  std::string FTitle;
  std::string FBudgetName;
  double FBudgetMs;
  std::vector<TRow> FRows;
};

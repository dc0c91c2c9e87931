#pragma once
#include <functional>
#include <string>
#include <vector>

// Times operations with QueryPerformanceCounter: untimed warm-up runs, then many timed runs, each
// reported as median, 99th percentile and worst, in microseconds and as a share of a budget.
struct TBenchOptions {
  int WarmUpRuns = 20;
  int Runs = 1000;
};

struct TBenchFigures {
  double Median = 0;  // microseconds
  double P99 = 0;
  double Worst = 0;
};

// Figures measured against one budget, printed as one table.
class TBenchTable {
public:
  TBenchTable(std::string title, double budgetMicroseconds, std::string budgetName);

  // prepare runs before every run, untimed (fresh input for operations that use theirs up).
  TBenchFigures Measure(const std::string& name, const std::function<void()>& body, const TBenchOptions& options = {},
                        const std::function<void()>& prepare = {});
  void Print() const;

private:
  struct TRow {
    std::string Name;
    int Runs;
    TBenchFigures Figures;
  };
  std::string FTitle;
  double FBudget;
  std::string FBudgetName;
  std::vector<TRow> FRows;
};

// Every benchmark registers itself here; the harness's main runs them all, or those whose name
// contains the first argument.
using TBenchFunction = void (*)();
struct TBenchRegistration {
  TBenchRegistration(const char* name, TBenchFunction function);
};

// 60 Hz
constexpr double FrameBudgetMicroseconds = 1e6 / 60;

// The calling thread's message loop, as the program runs it between input events.
double BenchNowMs();
// Handles the messages waiting now; returns how many of them were WM_TIMER.
int BenchPumpWaiting();
// Runs the loop for the given time; returns how many WM_TIMER messages it handled.
int BenchPumpFor(double milliseconds);
// Runs the loop until done() holds or the timeout passes; returns done().
bool BenchPumpUntil(const std::function<bool()>& done, double timeoutMilliseconds);

// The main of every benchmark executable: GDI+ runs throughout, as in the program.
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "bench/harness/Benchmark.h"
#include "platform/gdiplus/GdiplusSession.h"

namespace {

// A function-local static, so registrations made by static objects in other files find the vector
// built, whatever order they initialise in.
std::vector<std::pair<std::string, TBenchFunction>>& Registry() {
  static std::vector<std::pair<std::string, TBenchFunction>> registry;
  return registry;
}

}  // namespace

TBenchRegistration::TBenchRegistration(const char* name, TBenchFunction function) {
  Registry().emplace_back(name, function);
}

int main(int argc, char** argv) {
  // With no argument the filter is empty, and find matches it in every name, so every registered
  // benchmark runs.
  const char* filter = argc > 1 ? argv[1] : "";
  try {
    TGdiplusSession gdiplus;
    for (const auto& [name, function] : Registry())
      if (name.find(filter) != std::string::npos)
        function();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "benchmark failed: %s\n", e.what());
    return 1;
  }
  return 0;
}

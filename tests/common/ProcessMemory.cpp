/*
 * Answers the larger of the process's peak working set and private bytes, or 0 when Windows cannot
 * report them.
 */
#include "tests/common/ProcessMemory.h"

#include <psapi.h>

#include <algorithm>

SIZE_T PeakProcessMemory(HANDLE process) {
  PROCESS_MEMORY_COUNTERS_EX counters{};
  counters.cb = sizeof(counters);
  if (!GetProcessMemoryInfo(process, reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters), sizeof(counters)))
    return 0;
  return std::max(counters.PeakWorkingSetSize, counters.PrivateUsage);
}

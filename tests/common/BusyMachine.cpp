/*
 * Goes through the checks in order: on time passes at once, past the cap fails, unknown work
 * fails, and only then is the work weighed against the limit.
 */
#include "tests/common/BusyMachine.h"

testing::AssertionResult InTimeOrHeldUpByABusyMachine(const TTimedWait& wait, ULONGLONG limit) {
  if (wait.Elapsed <= limit)
    return testing::AssertionSuccess() << "within " << limit << " ms";
  if (wait.Elapsed > BusyMachineClockCap)
    return testing::AssertionFailure() << wait.Elapsed << " ms on the clock, beyond the " << BusyMachineClockCap
                                       << " ms a busy machine is given, with " << wait.Work << " ms of processor time";
  if (!wait.WorkKnown)
    return testing::AssertionFailure() << wait.Elapsed << " ms on the clock, beyond " << limit
                                       << " ms, and the processor time of the thread could not be read";
  // With a limit of 500: 1200 ms elapsed and 300 ms of work passes, while 600 ms of work fails.
  if (wait.Work > limit)
    return testing::AssertionFailure() << wait.Elapsed << " ms on the clock, beyond " << limit << " ms, with "
                                       << wait.Work << " ms of processor time";
  return testing::AssertionSuccess() << wait.Elapsed << " ms on the clock, held up by a busy machine";
}

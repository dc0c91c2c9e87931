/*
 * Keeps one due time. Tick and Wait compare through the signed difference Now - FDue, so a
 * wrapping 32-bit clock still orders times within about 24 days.
 */
#include "toolkit/PressRepeat.h"

bool TPressRepeat::Press(uint32_t Now) {
  if (FRunning)
    return false;
  FRunning = true;
  FDue = Now + FirstDelay;
  return true;
}

bool TPressRepeat::Tick(uint32_t Now) {
  if (!FRunning || static_cast<int32_t>(Now - FDue) < 0)
    return false;
  FDue = Now + RepeatInterval;
  return true;
}

uint32_t TPressRepeat::Wait(uint32_t Now) const {
  if (!FRunning || static_cast<int32_t>(Now - FDue) >= 0)
    return 0;
  return FDue - Now;
}

/*
 * Keeps one row-entry time and two pending flags; each Take call tests its flag against entry time
 * plus its delay, and Remaining turns the same due time into a wait.
 */
#include "toolkit/ZelMenuHoverDelays.h"

void TMenuHoverDelays::RowEntered(ULONGLONG Now) {
  FEnteredAt = Now;
  FOpenPending = true;
  FClosePending = true;
}

void TMenuHoverDelays::RowsLeft() {
  FOpenPending = false;
  FClosePending = false;
}

bool TMenuHoverDelays::TakeOpen(ULONGLONG Now) { return Take(FOpenPending, OpenDelay, Now); }

bool TMenuHoverDelays::TakeClose(ULONGLONG Now) { return Take(FClosePending, CloseDelay, Now); }

bool TMenuHoverDelays::Take(bool& pending, ULONGLONG delay, ULONGLONG now) {
  // Entered at 1000: TakeOpen(1399) is false, TakeOpen(1400) is true, and a later call is false
  // again.
  if (!pending || now < FEnteredAt + delay)
    return false;
  pending = false;
  return true;
}

std::optional<UINT> TMenuHoverDelays::Remaining(bool pending, ULONGLONG delay, ULONGLONG now) const {
  if (!pending)
    return std::nullopt;
  const ULONGLONG due = FEnteredAt + delay;
  return static_cast<UINT>(due > now ? due - now : 0);
}

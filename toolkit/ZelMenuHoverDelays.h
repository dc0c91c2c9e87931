#pragma once
#include <windows.h>

#include <optional>

// The two delays of a flyout's rows, decided from the time given: 400 ms after the pointer entered a row
// that row's child flyout opens, and 350 ms after it an open child of another row closes. Entering
// another row starts both again; leaving the rows (for a child flyout) stops both. Each decision is
// taken once.
class TMenuHoverDelays {
public:
  static constexpr ULONGLONG OpenDelay = 400;
  static constexpr ULONGLONG CloseDelay = 350;

  void RowEntered(ULONGLONG Now);
  void RowsLeft();
  // Whether the decision is due at Now; a due decision is taken (and not given again).
  bool TakeOpen(ULONGLONG Now);
  bool TakeClose(ULONGLONG Now);
  // Milliseconds from Now until a pending decision is due; nothing when none is pending.
  std::optional<UINT> OpenIn(ULONGLONG Now) const { return Remaining(FOpenPending, OpenDelay, Now); }
  std::optional<UINT> CloseIn(ULONGLONG Now) const { return Remaining(FClosePending, CloseDelay, Now); }

private:
  bool Take(bool& pending, ULONGLONG delay, ULONGLONG now);
  std::optional<UINT> Remaining(bool pending, ULONGLONG delay, ULONGLONG now) const;

  ULONGLONG FEnteredAt = 0;
  bool FOpenPending = false;
  bool FClosePending = false;
};

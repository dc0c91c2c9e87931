#pragma once
#include <cstdint>
#include <optional>

// When the scroll bar changes between its thin and its wide look: it widens once the pointer has rested
// on it for Delay after its last move, and narrows Delay after the pointer left it. Decided from the
// time handed in (milliseconds), so the bar's timer only has to call Update when DueAt comes.
class TScrollBarExpansion {
public:
  static constexpr uint64_t Delay = 300;

  bool Expanded() const { return FExpanded; }
  // When Update will switch the look; nothing while no switch is pending.
  std::optional<uint64_t> DueAt() const { return FDueAt; }

  // The pointer moved over the bar with no button held: a thin bar widens Delay later, a wide one
  // stays wide.
  void PointerMoved(uint64_t now);
  // The pointer left the bar: a wide bar narrows Delay later, a thin one stays thin.
  void PointerLeft(uint64_t now);
  // Switches the look when its time has come; true when it switched.
  bool Update(uint64_t now);

private:
  bool FExpanded = false;
  std::optional<uint64_t> FDueAt;
};

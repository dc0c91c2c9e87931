#pragma once
#include <cstdint>

// The steps of a button held down: one at the press, the next after FirstDelay, then one every
// RepeatInterval until the release. Times are milliseconds of one clock, handed in by the caller.
class TPressRepeat {
public:
  static constexpr uint32_t FirstDelay = 400;
  static constexpr uint32_t RepeatInterval = 50;

  // Starts repeating; false (nothing to do) when it runs already, else the press's own step is due now.
  bool Press(uint32_t Now);
  // True when a step is due at Now; the next one is then RepeatInterval later.
  bool Tick(uint32_t Now);
  void Stop() { FRunning = false; }
  bool Running() const { return FRunning; }
  // Milliseconds from Now until the next step is due (0 when due or stopped).
  uint32_t Wait(uint32_t Now) const;

private:
  bool FRunning = false;
  uint32_t FDue = 0;
};

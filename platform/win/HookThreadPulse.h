#pragma once
#include <windows.h>

#include <memory>

// Keeps the thread that owns a low-level hook asking for messages while the hook is installed.
//
// Wine skips a low-level hook for an input event when the hook's thread has not asked for a message for
// five seconds, taking it for hung even while it waits in GetMessage: the first key typed after a quiet
// spell then never reaches the hook (the key-up and the auto-repeat that follow do). A thread timer that
// ticks well inside that time keeps the thread in the running; on Windows it is one empty wake-up.
class THookThreadPulse {
public:
  // Starts the pulse on the calling thread, which must run a message loop. EError when refused.
  THookThreadPulse();
  ~THookThreadPulse();
  THookThreadPulse(const THookThreadPulse&) = delete;
  THookThreadPulse& operator=(const THookThreadPulse&) = delete;

  static constexpr UINT IntervalMilliseconds = 2000;

  // The calling thread's pulse, started by the first hook that asks and stopped with the last holder:
  // one timer serves every hook of the thread.
  static std::shared_ptr<THookThreadPulse> Share();

private:
  UINT_PTR FTimer = 0;
};

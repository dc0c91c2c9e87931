#pragma once
#include <functional>

// Runs the calling thread's message loop, as the program's loop would, so that timers and posted
// messages reach their windows.
void PumpMessagesFor(unsigned milliseconds);
// Until done() is true (checked after every message, and every few milliseconds while none comes) or
// the timeout passes; returns done(). The way to wait for what injected input or another process does.
bool PumpMessagesUntil(const std::function<bool()>& done, unsigned timeoutMilliseconds);
// Until this thread's queue holds no input and no posted or sent message, or the timeout passes; returns
// whether it got there. Under Wine, SendInput has put its input in the queue when it returns (without a
// low-level hook elsewhere), so this is the wait for injected input and what it led to (a WM_CHAR after a
// key, a posted close) to be handled: the wait before checking that input did nothing. Timers do not
// count; a test waiting for one waits for what it does with PumpMessagesUntil.
bool PumpMessagesUntilIdle(unsigned timeoutMilliseconds = 2000);

#pragma once
#include <functional>

// Runs the calling thread's message loop, as the program's loop would, so that timers and posted
// messages reach their windows.
void PumpMessagesFor(unsigned milliseconds);
// Until done() is true (checked after every message, and every few milliseconds while none comes) or
// the timeout passes; returns done(). The way to wait for what injected input or another process does.
bool PumpMessagesUntil(const std::function<bool()>& done, unsigned timeoutMilliseconds);

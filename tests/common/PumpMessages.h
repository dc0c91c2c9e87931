#pragma once
#include <functional>

// Runs the calling thread's message loop, as the program's loop would, so that timers and posted
// messages reach their windows.
void PumpMessagesFor(unsigned milliseconds);
// Until done() is true (checked after every message) or the timeout passes; returns done().
bool PumpMessagesUntil(const std::function<bool()>& done, unsigned timeoutMilliseconds);

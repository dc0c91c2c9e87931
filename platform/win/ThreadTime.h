#pragma once
#include <windows.h>

#include <optional>

// The processor time the calling thread has used so far, in milliseconds: what a piece of work costs,
// which a busy machine does not inflate as it does the time on the clock. Falls back to the clock where
// the system does not tell a thread's times.
ULONGLONG ThreadProcessorTime();
// The same for any thread, of this process or another; nullopt where the system does not tell (Wine no
// longer does once the thread has ended).
std::optional<ULONGLONG> ThreadProcessorTime(HANDLE thread);

#pragma once
#include <windows.h>

// The processor time the calling thread has used so far, in milliseconds: what a piece of work costs,
// which a busy machine does not inflate as it does the time on the clock. Falls back to the clock where
// the system does not tell a thread's times.
ULONGLONG ThreadProcessorTime();

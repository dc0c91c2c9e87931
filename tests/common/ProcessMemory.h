#pragma once
#include <windows.h>

// The most memory the process has held so far: its peak working set, or its private bytes where they
// are counted and larger (Wine counts no private bytes).
SIZE_T PeakProcessMemory(HANDLE process = GetCurrentProcess());

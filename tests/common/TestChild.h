#pragma once
#include <windows.h>

#include <string>

// Runs a test executable (this one, or a copy of it) with only the tests of the filter, its output
// discarded; its exit code, or -1 when it did not start or did not end within a minute.
DWORD RunTestExecutable(const std::wstring& executable, const std::wstring& filter);

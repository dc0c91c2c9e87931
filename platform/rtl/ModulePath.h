#pragma once
#include <string>

// The full path of the running executable; empty when Windows cannot tell.
std::wstring GetExecutablePath();

#pragma once
#include <string>

// The per-user start-up entry of Windows: a string value under HKCU's Run key whose data is the command
// that Windows runs at log-on. None of these raises: a failure leaves the registry as it was.

void AddToStartup(const std::wstring& name, const std::wstring& command);
void RemoveFromStartup(const std::wstring& name);
// True when the value reads as a non-empty string, whatever command it holds (another copy of the
// program counts as well); false also when it cannot be read.
bool IsInStartup(const std::wstring& name, const std::wstring& command);
// The command the value holds; empty when there is none or it cannot be read as a string.
std::wstring StartupCommand(const std::wstring& name);

/*
 * Stands in for the system calls and records each intercepted call as a line of text, so that a
 * test can compare what the code asked for. The constructor installs the object through
 * SetSystemCalls, and the destructor clears the installation again.
 */
#include "tests/common/RecordingSystemCalls.h"

#include <cstdio>

TRecordingSystemCalls::TRecordingSystemCalls(DWORD build) : Build(build) { SetSystemCalls(this); }

TRecordingSystemCalls::~TRecordingSystemCalls() { SetSystemCalls(nullptr); }

HRESULT TRecordingSystemCalls::DwmSetWindowAttribute(HWND, DWORD attribute, const void* value, DWORD size) {
  // Only a DWORD-sized value is read as a number; any other size is recorded as 0, so only the
  // attribute id shows.
  const DWORD number = size == sizeof(DWORD) ? *static_cast<const DWORD*>(value) : 0;
  Calls.push_back("attribute " + std::to_string(attribute) + " = " + std::to_string(number));
  return S_OK;
}

HRESULT TRecordingSystemCalls::DwmExtendFrameIntoClientArea(HWND, const MARGINS& margins) {
  Calls.push_back("extend frame " + std::to_string(margins.cxLeftWidth) + " " + std::to_string(margins.cxRightWidth) +
                  " " + std::to_string(margins.cyTopHeight) + " " + std::to_string(margins.cyBottomHeight));
  return S_OK;
}

bool TRecordingSystemCalls::SetWindowCompositionAttribute(HWND, TWindowCompositionAttributeData& data) {
  const auto* policy = static_cast<const TAccentPolicy*>(data.Data);
  char colour[16];
  // Eight upper-case hex digits, as in C8242424; a null Data pointer records zeros for colour,
  // accent state and flags.
  std::snprintf(colour, sizeof(colour), "%08X", policy ? policy->GradientColor : 0u);
  Calls.push_back("composition " + std::to_string(data.Attribute) + " accent " +
                  std::to_string(policy ? policy->AccentState : 0) + " flags " +
                  std::to_string(policy ? policy->AccentFlags : 0) + " colour " + colour + " size " +
                  std::to_string(data.SizeOfData));
  return true;
}

// The minor version is always 0; Major and Build are public, so a test can change them after
// construction.
TWindowsVersion TRecordingSystemCalls::WindowsVersion() { return {Major, 0, Build}; }

// Joins verb and file with a space, opens nothing and reports success.
bool TRecordingSystemCalls::ShellExecuteVerb(HWND, const std::wstring& verb, const std::wstring& file) {
  Opened.push_back(verb + L" " + file);
  return true;
}

#pragma once
#include <string>
#include <vector>

#include "platform/win/SystemCalls.h"

// Stands in for the system calls while it lives: records each call as text, reports the Windows build
// a test chooses, and does nothing else. Timers it leaves to Windows: the windows under test need them.
class TRecordingSystemCalls : public TSystemCalls {
public:
  explicit TRecordingSystemCalls(DWORD build = 19045);
  ~TRecordingSystemCalls() override;

  HRESULT DwmSetWindowAttribute(HWND window, DWORD attribute, const void* value, DWORD size) override;
  HRESULT DwmExtendFrameIntoClientArea(HWND window, const MARGINS& margins) override;
  bool SetWindowCompositionAttribute(HWND window, TWindowCompositionAttributeData& data) override;
  TWindowsVersion WindowsVersion() override;
  bool ShellExecuteVerb(HWND owner, const std::wstring& verb, const std::wstring& file) override;

  DWORD Build;
  DWORD Major = 10;  // 6 for Windows 7 and 8
  // "attribute 38 = 2", "extend frame -1 -1 -1 -1", "accent 4 flags 480 colour C8242424 size 16", ...
  std::vector<std::string> Calls;
  std::vector<std::wstring> Opened;
};

#pragma once
#include <map>
#include <string>
#include <vector>

#include "platform/win/SystemCalls.h"

// Stands in for the system calls while it lives: records each call as text, reports the Windows build
// a test chooses, and does nothing else.
class TRecordingSystemCalls : public TSystemCalls {
public:
  explicit TRecordingSystemCalls(DWORD build = 19045);
  ~TRecordingSystemCalls() override;

  HRESULT DwmSetWindowAttribute(HWND window, DWORD attribute, const void* value, DWORD size) override;
  HRESULT DwmExtendFrameIntoClientArea(HWND window, const MARGINS& margins) override;
  bool SetWindowCompositionAttribute(HWND window, TWindowCompositionAttributeData& data) override;
  TWindowsVersion WindowsVersion() override;
  bool ShellExecuteVerb(HWND owner, const std::wstring& verb, const std::wstring& file) override;
  bool GetGestureInfo(HGESTUREINFO handle, GESTUREINFO& info) override;
  bool CloseGestureInfoHandle(HGESTUREINFO handle) override;

  // Puts a gesture where a WM_GESTURE message can find it; its lParam is the handle answered.
  LPARAM AddGesture(DWORD id, DWORD flags, POINT screenPoint);

  DWORD Build;
  // "attribute 38 = 2", "extend frame -1 -1 -1 -1", "accent 4 flags 480 colour C8242424 size 16", ...
  std::vector<std::string> Calls;
  // "open https://...": the verb and the file or address of each shell call.
  std::vector<std::wstring> Opened;
  std::map<HGESTUREINFO, GESTUREINFO> Gestures;
  std::vector<HGESTUREINFO> ClosedGestures;
};

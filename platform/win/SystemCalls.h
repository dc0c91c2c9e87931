#pragma once
#include <windows.h>
#include <uxtheme.h>

#include <cstdint>
#include <string>

// The accent policy that SetWindowCompositionAttribute takes: the state (0 off, 4 acrylic blur behind),
// flags, the gradient colour (alpha in the top byte, then 0x00BBGGRR) and an animation id.
struct TAccentPolicy {
  uint32_t AccentState = 0;
  uint32_t AccentFlags = 0;
  uint32_t GradientColor = 0;
  uint32_t AnimationId = 0;
};

// The record that carries it: attribute 19 is the accent policy.
struct TWindowCompositionAttributeData {
  uint32_t Attribute = 0;
  void* Data = nullptr;
  SIZE_T SizeOfData = 0;
};

struct TWindowsVersion {
  DWORD Major = 0;
  DWORD Minor = 0;
  DWORD Build = 0;
};

// The system calls whose effect cannot be seen everywhere (window attributes and materials of the
// desktop window manager, the composition attribute), that depend on the Windows release, that leave
// the program (opening a document in its application), or whose failure a test cannot bring about
// otherwise (a timer refused). All go through here, so that tests can record them, choose the Windows
// build and refuse a call.
class TSystemCalls {
public:
  virtual ~TSystemCalls() = default;

  virtual HRESULT DwmSetWindowAttribute(HWND window, DWORD attribute, const void* value, DWORD size);
  virtual HRESULT DwmExtendFrameIntoClientArea(HWND window, const MARGINS& margins);
  // False when user32 has no such function or it fails.
  virtual bool SetWindowCompositionAttribute(HWND window, TWindowCompositionAttributeData& data);
  // The version Windows reports to this program (its manifest declares Windows 10 compatibility).
  virtual TWindowsVersion WindowsVersion();
  // The shell's verb on a file or address; true when the shell took it.
  virtual bool ShellExecuteVerb(HWND owner, const std::wstring& verb, const std::wstring& file);
  // A window timer, as SetTimer starts it: 0 when Windows has none left.
  virtual UINT_PTR SetTimer(HWND window, UINT_PTR id, UINT milliseconds);
};

// The calls in use: the real ones unless a test put others in place.
TSystemCalls& SystemCalls();
// Puts replacement calls in place (not owned); null brings the real ones back.
void SetSystemCalls(TSystemCalls* calls);
// The build number when Windows reports version 10.0, else 0 (Windows 7 and 8 count as 0).
DWORD WindowsBuildNumber();

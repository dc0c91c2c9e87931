/*
 * Routes the system calls the program must be able to fake through one replaceable object.
 * SystemCalls returns whatever SetSystemCalls last put in place, or a static base-class instance
 * whose methods pass straight to Windows. WindowsBuildNumber asks the current object too, so a
 * test's replacement decides the build.
 */
#include "platform/win/SystemCalls.h"

#include <dwmapi.h>
#include <shellapi.h>

namespace {

TSystemCalls RealCalls;
// Never null: SetSystemCalls turns null back into the real calls.
TSystemCalls* CurrentCalls = &RealCalls;

using TSetWindowCompositionAttribute = BOOL(WINAPI*)(HWND, TWindowCompositionAttributeData*);

}  // namespace

HRESULT TSystemCalls::DwmSetWindowAttribute(HWND window, DWORD attribute, const void* value, DWORD size) {
  return ::DwmSetWindowAttribute(window, attribute, value, size);
}

HRESULT TSystemCalls::DwmExtendFrameIntoClientArea(HWND window, const MARGINS& margins) {
  return ::DwmExtendFrameIntoClientArea(window, &margins);
}

bool TSystemCalls::SetWindowCompositionAttribute(HWND window, TWindowCompositionAttributeData& data) {
  // Not in the SDK: looked up by name, and missing on older Windows.
  const HMODULE user32 = GetModuleHandleW(L"user32.dll");
  if (!user32)
    return false;
  const auto function = reinterpret_cast<TSetWindowCompositionAttribute>(
      reinterpret_cast<void*>(GetProcAddress(user32, "SetWindowCompositionAttribute")));
  // GetProcAddress gives null where the export is missing, and the result is then false with no
  // call made.
  return function && function(window, &data);
}

TWindowsVersion TSystemCalls::WindowsVersion() {
  OSVERSIONINFOEXW info{};
  info.dwOSVersionInfoSize = sizeof(info);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
  // On failure the version stays zeroed, which WindowsBuildNumber turns into 0.
  if (!GetVersionExW(reinterpret_cast<OSVERSIONINFOW*>(&info)))
    return {};
#pragma GCC diagnostic pop
  return {info.dwMajorVersion, info.dwMinorVersion, info.dwBuildNumber};
}

bool TSystemCalls::ShellExecuteVerb(HWND owner, const std::wstring& verb, const std::wstring& file) {
  const auto result = reinterpret_cast<INT_PTR>(
      ShellExecuteW(owner, verb.c_str(), file.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
  // ShellExecuteW returns a value above 32 when it succeeds and an error code of 32 or less
  // otherwise.
  return result > 32;
}

UINT_PTR TSystemCalls::SetTimer(HWND window, UINT_PTR id, UINT milliseconds) {
  return ::SetTimer(window, id, milliseconds, nullptr);
}

TSystemCalls& SystemCalls() { return *CurrentCalls; }

void SetSystemCalls(TSystemCalls* calls) { CurrentCalls = calls ? calls : &RealCalls; }

DWORD WindowsBuildNumber() {
  const TWindowsVersion version = SystemCalls().WindowsVersion();
  return version.Major == 10 && version.Minor == 0 ? version.Build : 0;
}

#pragma once
#include <windows.h>

#include <initializer_list>
#include <string>
#include <vector>

// The build's program folder (build\bin, where Tapglow.exe is), seen from a test or benchmark executable
// in build\<kind>\bin; ends in a backslash.
std::wstring BuiltProgramFolder();

// Tapglow.exe run as a user runs it, from a copy of the program folder that keeps its data beside the
// executable ("portable"), so that every run starts from files of the test's own.
class TProgramRun {
public:
  // Copies the program (Tapglow.exe, its assets) from the build's program folder into folder and marks
  // the copy portable.
  static void PrepareProgramFolder(const std::wstring& folder);

  // Starts folder\Tapglow.exe with another current folder and, when asked, waits until it waits for
  // input; Failed() tells whether it could not start.
  explicit TProgramRun(std::wstring folder, bool waitForInputIdle = true);
  ~TProgramRun();
  TProgramRun(const TProgramRun&) = delete;
  TProgramRun& operator=(const TProgramRun&) = delete;

  bool Failed() const { return FProcess.hProcess == nullptr; }
  HANDLE Process() const { return FProcess.hProcess; }
  DWORD ProcessId() const { return FProcess.dwProcessId; }
  HANDLE Thread() const { return FProcess.hThread; }

  // The process's top-level windows, hidden ones included; the first of a window class, or null.
  std::vector<HWND> TopLevelWindows() const;
  HWND FindWindowOfClass(const wchar_t* className) const;
  // The first with this caption that is visible (or, when asked, hidden too), or null.
  HWND FindWindowWithCaption(const std::wstring& caption, bool hiddenToo = false) const;
  // Until the shell holds the program's tray icon.
  bool WaitForTrayIcon(DWORD timeoutMilliseconds) const;
  // What Windows does at log-off: WM_QUERYENDSESSION, then WM_ENDSESSION to every top-level window.
  // Answers whether the process has ended within the timeout.
  bool EndSession(DWORD timeoutMilliseconds);
  bool Running() const;
  DWORD ExitCode() const;

private:
  std::wstring FFolder;
  PROCESS_INFORMATION FProcess{};
};

// The run's settings window (shown or not), or null.
HWND SettingsWindowOf(const TProgramRun& run);
// A left click on the run's tray icon, as the shell reports it; the settings window once it is shown,
// or null (at once when the program has ended).
HWND OpenSettingsWindow(const TProgramRun& run, DWORD timeoutMilliseconds = 5000);

// Whether the shell holds the icon of this window and id.
bool ShellHoldsTrayIcon(HWND window, UINT id);
// Whether another window holds this system-wide shortcut now (this process cannot register it).
bool HotKeyHeldElsewhere(UINT modifiers, UINT key);
// Presses the keys in order and releases them in reverse, through SendInput.
void SendKeyCombination(std::initializer_list<WORD> keys);
// The visible top-level windows of a class, in any process.
std::vector<HWND> VisibleWindowsOfClass(const wchar_t* className);

/*
 * Runs the built program as a separate process for tests. PrepareProgramFolder copies the
 * executable, its font and its asset folders into a test folder marked portable; a TProgramRun
 * then starts that copy and keeps its process information for its whole life. Every window lookup
 * starts from TopLevelWindows, which enumerates all top-level windows and keeps those of the run's
 * process id; the class and caption searches, EndSession and SettingsWindowOf filter that list.
 * The destructor terminates a run that is still alive. Free helpers probe the shell's tray icons
 * and system hot keys, and send synthetic keys.
 */
#include "tests/common/ProgramRun.h"
#include "platform/forms/TrayIcon.h"
#include "platform/rtl/ModulePath.h"
#include "tests/common/PumpMessages.h"

#include <shellapi.h>

#include <cstdint>
#include <cstdio>
#include <stdexcept>
#include <utility>

// Cuts the executable path after its last backslash and climbs two folders: for
// C:\b\debug\bin\t.exe it answers C:\b\debug\bin\..\..\bin\, which Windows resolves to C:\b\bin\.
std::wstring BuiltProgramFolder() {
  const std::wstring path = GetExecutablePath();
  return path.substr(0, path.find_last_of(L'\\') + 1) + L"..\\..\\bin\\";
}

namespace {

// Both paths end in a backslash. The target folder's creation is not checked, so an existing one
// is reused; existing files are overwritten, and a failed file copy throws. An unreadable source
// copies nothing.
void CopyTree(const std::wstring& from, const std::wstring& to) {
  CreateDirectoryW(to.c_str(), nullptr);
  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileW((from + L"*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE)
    return;
  do {
    const std::wstring name = found.cFileName;
    // The entries for the folder itself and its parent must be skipped, or the recursion would
    // never end.
    if (name == L"." || name == L"..")
      continue;
    if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
      CopyTree(from + name + L"\\", to + name + L"\\");
    else if (!CopyFileW((from + name).c_str(), (to + name).c_str(), FALSE))
      throw std::runtime_error("cannot copy the program folder");
  } while (FindNextFileW(search, &found));
  FindClose(search);
}

// Only these subfolders of the build folder go with the program.
bool IsAssetFolder(const std::wstring& name) {
  return name == L"colors" || name == L"cursors" || name == L"keystrokes";
}

// Passed to the enumeration callback through its LPARAM: the process to match and the windows
// found so far, in enumeration order.
struct TWindowSearch {
  DWORD ProcessId;
  std::vector<HWND> Windows;
};

// Called once per top-level window; returning TRUE lets the enumeration run to the end.
BOOL CALLBACK CollectProcessWindow(HWND window, LPARAM data) {
  auto* search = reinterpret_cast<TWindowSearch*>(data);
  DWORD processId = 0;
  GetWindowThreadProcessId(window, &processId);
  if (processId == search->ProcessId)
    search->Windows.push_back(window);
  return TRUE;
}

// A class name longer than 255 characters is cut and then matches nothing.
std::wstring ClassOf(HWND window) {
  wchar_t name[256] = {};
  GetClassNameW(window, name, 256);
  return name;
}

}  // namespace

// Throws when either file cannot be copied or the mark cannot be made. Asset folders are found by
// scanning the build folder, so an absent one is simply not copied.
void TProgramRun::PrepareProgramFolder(const std::wstring& folder) {
  const std::wstring from = BuiltProgramFolder();
  for (const wchar_t* file : {L"Tapglow.exe", L"keysymbols.ttf"})
    if (!CopyFileW((from + file).c_str(), (folder + file).c_str(), FALSE))
      throw std::runtime_error("cannot copy the program");
  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileW((from + L"*").c_str(), &found);
  if (search != INVALID_HANDLE_VALUE) {
    do {
      if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && IsAssetFolder(found.cFileName))
        CopyTree(from + found.cFileName + L"\\", folder + found.cFileName + L"\\");
    } while (FindNextFileW(search, &found));
    FindClose(search);
  }
  // An empty file named portable, created or truncated; its presence is the mark.
  const HANDLE portable =
      CreateFileW((folder + L"portable").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  if (portable == INVALID_HANDLE_VALUE)
    throw std::runtime_error("cannot mark the program portable");
  CloseHandle(portable);
}

TProgramRun::TProgramRun(std::wstring folder, bool waitForInputIdle) : FFolder(std::move(folder)) {
  // Quoted so that a folder with spaces stays one argument; CreateProcessW may write into its
  // command-line buffer, so it is a mutable string.
  std::wstring commandLine = L"\"" + FFolder + L"Tapglow.exe\"";
  wchar_t temp[MAX_PATH] = {};
  GetTempPathW(MAX_PATH, temp);
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  // Started from elsewhere: the program must find its assets by its own folder. Wine has been seen to
  // refuse a start now and then while the suite runs beside it: said, and tried once more.
  for (int attempt = 0; attempt < 2; ++attempt) {
    if (CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, temp, &startup, &FProcess))
      break;
    std::fprintf(stderr, "Tapglow.exe did not start (error %lu)\n", GetLastError());
    // Cleared after a failure, so Failed() reports true when both attempts fail.
    FProcess = {};
    Sleep(200);
  }
  // Waits at most 20 seconds; a program that never goes idle still counts as started.
  if (FProcess.hProcess && waitForInputIdle)
    WaitForInputIdle(FProcess.hProcess, 20000);
}

// A process still alive is killed with exit code 99 and given up to 5 seconds to end; both handles
// are then closed.
TProgramRun::~TProgramRun() {
  if (!FProcess.hProcess)
    return;
  if (Running()) {
    TerminateProcess(FProcess.hProcess, 99);
    WaitForSingleObject(FProcess.hProcess, 5000);
  }
  CloseHandle(FProcess.hThread);
  CloseHandle(FProcess.hProcess);
}

// Walks every top-level window on the desktop and keeps those whose owning process id is this
// run's.
std::vector<HWND> TProgramRun::TopLevelWindows() const {
  TWindowSearch search{FProcess.dwProcessId, {}};
  EnumWindows(CollectProcessWindow, reinterpret_cast<LPARAM>(&search));
  return search.Windows;
}

HWND TProgramRun::FindWindowOfClass(const wchar_t* className) const {
  for (HWND window : TopLevelWindows())
    if (ClassOf(window) == className)
      return window;
  return nullptr;
}

// The caption is read into 64 characters, so a caption longer than 63 is cut and never equals
// caption.
HWND TProgramRun::FindWindowWithCaption(const std::wstring& caption, bool hiddenToo) const {
  for (HWND window : TopLevelWindows()) {
    wchar_t text[64] = {};
    GetWindowTextW(window, text, 64);
    if (text == caption && (hiddenToo || IsWindowVisible(window)))
      return window;
  }
  return nullptr;
}

// Polls every 50 ms: the tray icon window must exist and the shell must hold its icon id 1. An
// ended process stops the wait at once with false; at least one check is made even with a zero
// timeout.
bool TProgramRun::WaitForTrayIcon(DWORD timeoutMilliseconds) const {
  const ULONGLONG deadline = GetTickCount64() + timeoutMilliseconds;
  do {
    if (const HWND window = FindWindowOfClass(L"TapglowTrayIcon"); window && ShellHoldsTrayIcon(window, 1))
      return true;
    if (!Running())
      return false;
    Sleep(50);
  } while (GetTickCount64() < deadline);
  return false;
}

// The window list is taken before the first message. Each send may take the whole timeout, so the
// call can last far longer than timeoutMilliseconds. The WM_QUERYENDSESSION answers are not read:
// WM_ENDSESSION with TRUE follows for every window that still exists.
bool TProgramRun::EndSession(DWORD timeoutMilliseconds) {
  const std::vector<HWND> windows = TopLevelWindows();
  DWORD_PTR answer = 0;
  for (HWND window : windows)
    SendMessageTimeoutW(window, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF, SMTO_NORMAL, timeoutMilliseconds, &answer);
  for (HWND window : windows)
    if (IsWindow(window))
      SendMessageTimeoutW(window, WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF, SMTO_NORMAL, timeoutMilliseconds, &answer);
  return WaitForSingleObject(FProcess.hProcess, timeoutMilliseconds) == WAIT_OBJECT_0;
}

// A zero-time wait: WAIT_TIMEOUT means the process has not yet ended.
bool TProgramRun::Running() const { return WaitForSingleObject(FProcess.hProcess, 0) == WAIT_TIMEOUT; }

// Answers 0 when the query fails; while the process runs, Windows reports STILL_ACTIVE.
DWORD TProgramRun::ExitCode() const {
  DWORD code = 0;
  GetExitCodeProcess(FProcess.hProcess, &code);
  return code;
}

HWND SettingsWindowOf(const TProgramRun& run) {
  // An ordinary form captioned like the program; the hidden main form has a class of its own.
  for (HWND window : run.TopLevelWindows()) {
    // Sixteen characters hold the caption compared; a longer caption is cut to 15 and cannot
    // match.
    wchar_t caption[16] = {};
    GetWindowTextW(window, caption, 16);
    if (ClassOf(window) == L"TapglowForm" && std::wstring(caption) == L"Tapglow")
      return window;
  }
  return nullptr;
}

HWND OpenSettingsWindow(const TProgramRun& run, DWORD timeoutMilliseconds) {
  // Posts what the shell sends for a left-button release over icon TTrayIcon::IconId, then pumps
  // this thread's messages until the settings window is found and visible or the process ends.
  PostMessageW(run.FindWindowOfClass(L"TapglowTrayIcon"), TTrayIcon::CallbackMessage, TTrayIcon::IconId, WM_LBUTTONUP);
  HWND window = nullptr;
  PumpMessagesUntil([&] { return ((window = SettingsWindowOf(run)) && IsWindowVisible(window)) || !run.Running(); },
                    timeoutMilliseconds);
  // Checked again after the wait, because a timeout or an ended process leaves window null or
  // hidden.
  return window && IsWindowVisible(window) ? window : nullptr;
}

bool ShellHoldsTrayIcon(HWND window, UINT id) {
  // The shell accepts a change, even an empty one, only for an icon it holds.
  NOTIFYICONDATAW data{};
  data.cbSize = sizeof(data);
  data.hWnd = window;
  data.uID = id;
  return Shell_NotifyIconW(NIM_MODIFY, &data) != FALSE;
}

// Registering the combination for this thread succeeds only when nobody else holds it; a success
// is undone at once, so the probe leaves nothing registered.
bool HotKeyHeldElsewhere(UINT modifiers, UINT key) {
  constexpr int ProbeId = 0xBEEF;
  if (!RegisterHotKey(nullptr, ProbeId, modifiers | MOD_NOREPEAT, key))
    return true;
  UnregisterHotKey(nullptr, ProbeId);
  return false;
}

// All key downs, then all key ups in reverse, go to SendInput in one call, so no other input comes
// between them. For {VK_CONTROL, 'C'} the order is Ctrl down, C down, C up, Ctrl up.
void SendKeyCombination(std::initializer_list<WORD> keys) {
  std::vector<INPUT> inputs;
  for (WORD key : keys) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    inputs.push_back(input);
  }
  for (auto key = std::rbegin(keys); key != std::rend(keys); ++key) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = *key;
    input.ki.dwFlags = KEYEVENTF_KEYUP;
    inputs.push_back(input);
  }
  SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

// Follows FindWindowExW through the desktop's top-level windows of the class, from the top of the
// z-order down, in any process.
std::vector<HWND> VisibleWindowsOfClass(const wchar_t* className) {
  std::vector<HWND> windows;
  for (HWND window = FindWindowExW(nullptr, nullptr, className, nullptr); window;
       window = FindWindowExW(nullptr, window, className, nullptr))
    if (IsWindowVisible(window))
      windows.push_back(window);
  return windows;
}

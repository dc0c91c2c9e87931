/*
 * Runs a test executable with a gtest filter as a child process, sends its output to NUL, and
 * waits up to a minute for its exit code.
 */
#include "tests/common/TestChild.h"

DWORD RunTestExecutable(const std::wstring& executable, const std::wstring& filter) {
  std::wstring commandLine = L"\"" + executable + L"\" --gtest_filter=" + filter;
  // Inheritable, so that the child, started with inheritance on, can use this NUL handle as its
  // standard output and error.
  SECURITY_ATTRIBUTES inherit{sizeof(inherit), nullptr, TRUE};
  const HANDLE nul = CreateFileW(L"NUL", GENERIC_WRITE, FILE_SHARE_WRITE, &inherit, OPEN_EXISTING, 0, nullptr);
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdOutput = nul;
  startup.hStdError = nul;
  PROCESS_INFORMATION process{};
  // Stays -1 (0xFFFFFFFF) when the start fails or the wait times out.
  DWORD exitCode = static_cast<DWORD>(-1);
  if (CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process)) {
    if (WaitForSingleObject(process.hProcess, 60000) == WAIT_OBJECT_0)
      GetExitCodeProcess(process.hProcess, &exitCode);
    else
      TerminateProcess(process.hProcess, 1);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
  }
  CloseHandle(nul);
  return exitCode;
}

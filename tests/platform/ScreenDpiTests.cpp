#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <string>

#include "platform/forms/Screen.h"
#include "platform/rtl/ModulePath.h"
#include "tests/common/LogPixels.h"

namespace {

constexpr char ExpectedDpiVariable[] = "TAPGLOW_EXPECTED_DPI";

// Runs this test executable again with only the given tests; its exit code, or -1.
DWORD RunSelf(const std::wstring& filter) {
  std::wstring commandLine = L"\"" + GetExecutablePath() + L"\" --gtest_filter=" + filter;
  SECURITY_ATTRIBUTES inherit{sizeof(inherit), nullptr, TRUE};
  const HANDLE nul = CreateFileW(L"NUL", GENERIC_WRITE, FILE_SHARE_WRITE, &inherit, OPEN_EXISTING, 0, nullptr);
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdOutput = nul;
  startup.hStdError = nul;
  PROCESS_INFORMATION process{};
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

// The half of the test below that runs in the started process.
TEST(ScreenDpiInChild, IsTheExpectedOne) {
  const char* expected = std::getenv(ExpectedDpiVariable);
  if (!expected)
    GTEST_SKIP() << "runs only when started by ScreenDpi";
  EXPECT_EQ(Screen.Monitors(0).PixelsPerInch, std::atoi(expected));
}

TEST(ScreenDpi, IsTheDpiThatTheSystemReportsForTheMonitor) {
  for (const DWORD dpi : {144ul, 120ul}) {
    TLogPixels logPixels(dpi);
    SetEnvironmentVariableA(ExpectedDpiVariable, std::to_string(dpi).c_str());
    EXPECT_EQ(RunSelf(L"ScreenDpiInChild.*"), 0u) << dpi;
  }
  SetEnvironmentVariableA(ExpectedDpiVariable, nullptr);
}

}  // namespace

/*
 * Checks the monitor DPI in a fresh process. For 144 and then 120, the parent keeps a TLogPixels
 * for that DPI alive, sets an environment variable, and reruns this executable filtered to
 * ScreenDpiInChild. The child compares the first monitor's PixelsPerInch with that variable.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <string>

#include "platform/forms/Screen.h"
#include "platform/rtl/ModulePath.h"
#include "tests/common/LogPixels.h"
#include "tests/common/TestChild.h"

namespace {

constexpr char ExpectedDpiVariable[] = "TAPGLOW_EXPECTED_DPI";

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
    EXPECT_EQ(RunTestExecutable(GetExecutablePath(), L"ScreenDpiInChild.*"), 0u) << dpi;
  }
  // Unset afterwards, so any later child run skips.
  SetEnvironmentVariableA(ExpectedDpiVariable, nullptr);
}

}  // namespace

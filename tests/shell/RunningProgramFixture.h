#pragma once
// Tapglow.exe started for a test from a program folder of its own, with the settings file it gives.
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>
#include <utility>

#include "core/Settings.h"
#include "tests/common/ProgramRun.h"
#include "tests/common/TempFolder.h"

class RunningProgramFixture : public testing::Test {
protected:
  static constexpr DWORD StartTimeout = 30000;

  explicit RunningProgramFixture(std::string settingsJson) : FSettingsJson(std::move(settingsJson)) {}
  // Starts the program and waits for its tray icon; files written into FFolder before are there for it.
  void SetUp() override;
  // Windows ends the session if the test left the program running.
  void TearDown() override;
  // The settings file as the program last wrote it.
  TSettings SavedSettings() const;

  TTempFolder FFolder;
  std::unique_ptr<TProgramRun> FRun;

private:
  std::string FSettingsJson;
};

#pragma once
// The settings window opened for a test: on objects of its own, or on the running program's main form.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "core/CurTheme.h"
#include "core/Settings.h"
#include "core/Theme.h"
#include "shell/FormMain.h"
#include "shell/FormSettings.h"

// The rows of the page list.
constexpr int GeneralPageIndex = 0;
constexpr int CursorPageIndex = 1;
constexpr int KeystrokePageIndex = 2;
constexpr int PositionPageIndex = 3;

// The window on settings and themes of its own; no window is open until the test opens one, and an
// open one is freed at the end.
class SettingsWindowFixture : public testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;
  // Shown and so activated (the controls show the settings), then on the page.
  TfrmSettings& OpenOnPage(int pageIndex);
  void Close();

  TSettings FSettings;
  TCurTheme FCurTheme{FSettings};
  TKeyTheme FKeyTheme{FSettings};
};

// The running program's main form, started from a settings file of the test's own; freeing it at the
// end takes an open settings window and the overlays along.
class ProgramMainFormFixture : public testing::Test {
protected:
  explicit ProgramMainFormFixture(std::string settingsJson) : FSettingsJson(std::move(settingsJson)) {}
  void SetUp() override;
  void TearDown() override;

  TfrmMain* Main = nullptr;

private:
  std::string FSettingsJson;
};

// The window on the main form's objects, shown on a page from the start: its controls act on the
// running program.
class ProgramSettingsWindowFixture : public ProgramMainFormFixture {
protected:
  explicit ProgramSettingsWindowFixture(std::string settingsJson, int pageIndex = GeneralPageIndex)
      : ProgramMainFormFixture(std::move(settingsJson)), FPageIndex(pageIndex) {}
  void SetUp() override;

private:
  int FPageIndex;
};

/*
 * Prepares a program folder, writes the given settings JSON there before the program starts so
 * that it reads it, and ends the session at tear-down if the program still runs.
 */
#include "tests/shell/RunningProgramFixture.h"

#include "core/JsonIO.h"

void RunningProgramFixture::SetUp() {
  TProgramRun::PrepareProgramFolder(FFolder.Path());
  WriteFileBytes(FFolder.File(L"settings.json"), FSettingsJson);
  FRun = std::make_unique<TProgramRun>(FFolder.Path());
  ASSERT_FALSE(FRun->Failed());
  ASSERT_TRUE(FRun->WaitForTrayIcon(StartTimeout)) << "no tray icon";
}

void RunningProgramFixture::TearDown() {
  // Skipped when SetUp never created FRun or the program has already exited.
  if (FRun && FRun->Running())
    FRun->EndSession(15000);
}

TSettings RunningProgramFixture::SavedSettings() const {
  TSettings saved;
  LoadFromJsonFile(FFolder.File(L"settings.json"), saved);
  return saved;
}

/*
 * Builds settings windows for tests and tears everything down again, so each test starts without a
 * form ini file left by an earlier one. SettingsWindowFixture opens the window on its own settings
 * and theme objects. ProgramMainFormFixture writes the test's JSON as the data folder's settings
 * file before it creates the main form. ProgramSettingsWindowFixture then opens the window on that
 * form's objects. Both teardowns free the forms, drain the message queue and wait for preview
 * background work before finalizing the painter and fonts, in the reverse of the order SetUp set
 * them up.
 */
#include "tests/shell/SettingsWindowFixtures.h"

#include <windows.h>

#include "core/AppData.h"
#include "shell/FormSetting.h"
#include "shell/PreviewBackgroundMaker.h"
#include "tests/common/PumpMessages.h"
#include "tests/common/TempFolder.h"
#include "toolkit/Win11Painter.h"
#include "toolkit/ZelFontUtils.h"
#include "toolkit/ZelItemBase.h"
#include "toolkit/ZelListView.h"

namespace {

// A new settings window on these objects, shown and then on the page.
TfrmSettings& OpenSettings(TSettings& settings, TCurTheme& curTheme, TKeyTheme& keyTheme, int pageIndex) {
  // The global frmSettings holds the window, so the fixtures' callers and TearDown reach it
  // without the return value.
  frmSettings = TfrmSettings::CreateEx(nullptr, settings, curTheme, keyTheme);
  frmSettings->Show();
  // Messages queued by Show are handled before any page is selected.
  PumpMessagesUntilIdle();
  // Row 0 is left as the window shows it after showing.
  if (pageIndex != GeneralPageIndex)
    frmSettings->ZelListView1->Select(frmSettings->ZelListView1->GetItem(pageIndex));
  return *frmSettings;
}

}  // namespace

void SettingsWindowFixture::SetUp() {
  InitializeFontUtils();
  InitializeWin11Painter();
  DeleteFileW(TFormSetting::GetFormIniPath().c_str());
}

void SettingsWindowFixture::TearDown() {
  if (frmSettings)
    frmSettings->Free();
  PumpMessagesUntilIdle();
  // Waits up to 5000 ms and fails the test if the work has not ended, since finalizing the painter
  // must come after it.
  EXPECT_TRUE(EndPreviewBackgroundWork(5000));
  DeleteFileW(TFormSetting::GetFormIniPath().c_str());
  FinalizeWin11Painter();
  FinalizeFontUtils();
}

TfrmSettings& SettingsWindowFixture::OpenOnPage(int pageIndex) {
  return OpenSettings(FSettings, FCurTheme, FKeyTheme, pageIndex);
}

void SettingsWindowFixture::Close() {
  frmSettings->Free();
  PumpMessagesUntilIdle();
}

void ProgramMainFormFixture::SetUp() {
  InitializeFontUtils();
  InitializeWin11Painter();
  DeleteFileW(TFormSetting::GetFormIniPath().c_str());
  // Written before the form is created, so the form's startup reads the test's JSON.
  WriteFileBytes(GetDataFilePath(L"settings.json"), FSettingsJson);
  Main = TForm::Create<TfrmMain>(nullptr);
  frmMain = Main;
}

void ProgramMainFormFixture::TearDown() {
  if (Main)
    Main->Free();
  frmMain = nullptr;
  PumpMessagesUntilIdle();
  EXPECT_TRUE(EndPreviewBackgroundWork(5000));
  // Removed so the next test starts from its own file.
  DeleteFileW(GetDataFilePath(L"settings.json").c_str());
  DeleteFileW(TFormSetting::GetFormIniPath().c_str());
  FinalizeWin11Painter();
  FinalizeFontUtils();
}

void ProgramSettingsWindowFixture::SetUp() {
  ProgramMainFormFixture::SetUp();
  // The returned window is not kept; it stays reachable through frmSettings.
  OpenSettings(Main->Settings(), Main->CurTheme(), Main->KeyTheme(), FPageIndex);
}

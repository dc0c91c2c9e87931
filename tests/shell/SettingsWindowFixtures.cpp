#include "tests/shell/SettingsWindowFixtures.h"

#include <windows.h>

#include "core/AppData.h"
#include "shell/FormSetting.h"
#include "tests/common/PumpMessages.h"
#include "tests/common/TempFolder.h"
#include "toolkit/Win11Painter.h"
#include "toolkit/ZelFontUtils.h"
#include "toolkit/ZelItemBase.h"
#include "toolkit/ZelListView.h"

namespace {

void ShowPage(TfrmSettings& form, int pageIndex) {
  if (pageIndex != GeneralPageIndex)
    form.ZelListView1->Select(form.ZelListView1->GetItem(pageIndex));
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
  PumpMessagesFor(20);
  DeleteFileW(TFormSetting::GetFormIniPath().c_str());
  FinalizeWin11Painter();
  FinalizeFontUtils();
}

TfrmSettings& SettingsWindowFixture::OpenOnPage(int pageIndex) {
  frmSettings = TfrmSettings::CreateEx(nullptr, FSettings, FCurTheme, FKeyTheme);
  frmSettings->Show();
  PumpMessagesFor(20);
  ShowPage(*frmSettings, pageIndex);
  return *frmSettings;
}

void SettingsWindowFixture::Close() {
  frmSettings->Free();
  PumpMessagesFor(20);
}

void ProgramMainFormFixture::SetUp() {
  InitializeFontUtils();
  InitializeWin11Painter();
  DeleteFileW(TFormSetting::GetFormIniPath().c_str());
  WriteFileBytes(GetDataFilePath(L"settings.json"), FSettingsJson);
  Main = TForm::Create<TfrmMain>(nullptr);
  frmMain = Main;
}

void ProgramMainFormFixture::TearDown() {
  if (Main)
    Main->Free();
  frmMain = nullptr;
  PumpMessagesFor(20);
  DeleteFileW(GetDataFilePath(L"settings.json").c_str());
  DeleteFileW(TFormSetting::GetFormIniPath().c_str());
  FinalizeWin11Painter();
  FinalizeFontUtils();
}

void ProgramSettingsWindowFixture::SetUp() {
  ProgramMainFormFixture::SetUp();
  frmSettings = TfrmSettings::CreateEx(nullptr, Main->Settings(), Main->CurTheme(), Main->KeyTheme());
  frmSettings->Show();
  PumpMessagesFor(20);
  ShowPage(*frmSettings, FPageIndex);
}

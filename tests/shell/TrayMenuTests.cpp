// The tray icon's menu on the main form: what a right click opens and what its rows show.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "core/AppData.h"
#include "shell/FormMain.h"
#include "tests/common/PumpMessages.h"
#include "tests/common/TempFolder.h"
#include "toolkit/Win11Painter.h"
#include "toolkit/ZelFontUtils.h"
#include "toolkit/ZelMenuFlyout.h"
#include "toolkit/ZelMenuFlyoutForm.h"
#include "toolkit/ZelMenuItemButton.h"

namespace {

// Each test writes the data folder's settings file before creating the main form. TearDown frees
// whatever form is left and deletes the file.
class TrayMenu : public testing::Test {
protected:
  void TearDown() override {
    if (FForm)
      FForm->Free();
    PumpMessagesUntilIdle();
    DeleteFileW(GetDataFilePath(L"settings.json").c_str());
  }
  TfrmMain& Create(const char* settingsJson) {
    WriteFileBytes(GetDataFilePath(L"settings.json"), settingsJson);
    FForm = TForm::Create<TfrmMain>(nullptr);
    return *FForm;
  }

  TfrmMain* FForm = nullptr;
};

TEST_F(TrayMenu, ARightClickOpensTheTrayMenuWithCheckGlyphsFromTheSettings) {
  // Set up inside the test and finalized at its end, after the form is freed.
  InitializeFontUtils();
  InitializeWin11Painter();
  TfrmMain& form = Create("{ \"FirstStart\": false, \"CurHighlightEnabled\": false, \"KeyHighlightEnabled\": true }");
  SetCursorPos(700, 600);
  // Calls the handler directly instead of clicking. The menu is placed with its left edge at the
  // cursor's x and its bottom at the cursor's y.
  form.TrayIcon1MouseUp(mbRight, 0, 0, 0);
  TMenuFlyoutForm* flyout = form.ZelMenuFlyout1->FlyoutForm();
  ASSERT_NE(flyout, nullptr);
  EXPECT_EQ(flyout->Left(), 700);
  EXPECT_EQ(flyout->Top() + flyout->Height(), 600);
  const std::vector<const wchar_t*> captions = {L"Highlight Cursor", L"Highlight Keystrokes", L"", L"Settings...",
                                                L"Exit"};
  // Row 0 has a blank glyph because the cursor highlight is off, and row 1 has a check because
  // keystrokes are on.
  const std::vector<std::wstring> glyphs = {L" ", L"\uE001", L"", L"\uE115", L"\uF3B1"};
  ASSERT_EQ(flyout->Rows().size(), captions.size());
  for (size_t i = 0; i < captions.size(); ++i) {
    SCOPED_TRACE(i);
    auto* row = dynamic_cast<TZelMenuItemButton*>(flyout->Rows()[i]);
    // The separator is the only row that is not a TZelMenuItemButton.
    EXPECT_EQ(row == nullptr, i == 2);  // the separator
    if (!row)
      continue;
    EXPECT_EQ(row->Caption(), captions[i]);
    EXPECT_EQ(row->ImageType(), itFont);
    EXPECT_EQ(row->ImageSource(), GetSymbolFontSource(glyphs[i], 16));
  }

  // The next popup shows what the settings are then.
  flyout->Rows()[0]->Click();
  // The click changes the setting at once, before any messages are pumped.
  EXPECT_TRUE(form.IsCurHighlightOn());
  PumpMessagesUntilIdle();
  // Once the queue is drained the flyout is gone, so the next right click builds a new one.
  EXPECT_EQ(form.ZelMenuFlyout1->FlyoutForm(), nullptr);
  form.TrayIcon1MouseUp(mbRight, 0, 0, 0);
  flyout = form.ZelMenuFlyout1->FlyoutForm();
  ASSERT_NE(flyout, nullptr);
  // Row 0 now shows the glyph that row 1 showed while on.
  EXPECT_EQ(dynamic_cast<TZelMenuItemButton*>(flyout->Rows()[0])->ImageSource(), GetSymbolFontSource(L"\uE001", 16));
  // Nulled so TearDown does not free the form a second time. Freeing must come before the painter
  // and fonts are finalized.
  FForm->Free();
  FForm = nullptr;
  PumpMessagesUntilIdle();
  FinalizeWin11Painter();
  FinalizeFontUtils();
}

}  // namespace

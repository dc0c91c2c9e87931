// The settings window as a window: its layout in the wide and the narrow form, the page list and the
// pages, DPI changes, closing, and the About page's logo.
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "core/CurTheme.h"
#include "core/Settings.h"
#include "core/Theme.h"
#include "platform/forms/Application.h"
#include "platform/forms/Screen.h"
#include "platform/forms/SvgImage.h"
#include "shell/FormMain.h"
#include "shell/FormSetting.h"
#include "shell/FormSettings.h"
#include "shell/FrameAbout.h"
#include "shell/WindowsReg.h"
#include "tests/common/PumpMessages.h"
#include "tests/common/RecordingSystemCalls.h"
#include "tests/common/TestMonitors.h"
#include "tests/shell/SettingsWindowFixtures.h"
#include "tests/toolkit/ModalDriver.h"
#include "toolkit/Win11Painter.h"
#include "toolkit/ZelAppBarButton.h"
#include "toolkit/ZelButton.h"
#include "toolkit/ZelCheckBox.h"
#include "toolkit/ZelComboBox.h"
#include "toolkit/ZelFormStyleBackdrop.h"
#include "toolkit/ZelHotKey.h"
#include "toolkit/ZelHotKeyDialog.h"
#include "toolkit/ZelItemBase.h"
#include "toolkit/ZelListView.h"
#include "toolkit/ZelNumberBox.h"
#include "toolkit/ZelPanel.h"
#include "toolkit/ZelScrollBox.h"
#include "toolkit/ZelSlider.h"
#include "toolkit/ZelTextBlock.h"
#include "toolkit/ZelTitlebar.h"
#include "toolkit/ZelToggleSwitch.h"

namespace {

class SettingsWindow : public SettingsWindowFixture {
protected:
  TfrmSettings& Open() { return OpenOnPage(GeneralPageIndex); }
  static std::vector<TZelPanel*> VisiblePages(TfrmSettings& form) {
    std::vector<TZelPanel*> visible;
    for (TZelPanel* page :
         {form.pnlGeneral, form.pnlMouse, form.pnlKeystroke, form.pnlPosition, form.About()->pnlAbout})
      if (page->Visible())
        visible.push_back(page);
    return visible;
  }
};

TEST_F(SettingsWindow, OpensOnTheGeneralPageWithTheFivePagesListed) {
  TfrmSettings& form = Open();
  std::vector<std::wstring> captions;
  for (int i = 0; i < form.ZelListView1->Count(); ++i) captions.push_back(form.ZelListView1->GetItem(i)->Caption());
  EXPECT_EQ(captions, (std::vector<std::wstring>{L"General", L"Cursor Highlight", L"Keystroke Highlight",
                                                 L"Keystroke Position", L"About"}));
  EXPECT_EQ(form.lblTitle->Caption(), L"General");
  EXPECT_EQ(VisiblePages(form), std::vector<TZelPanel*>{form.pnlGeneral});
  EXPECT_EQ(form.Width(), 900);
  EXPECT_EQ(form.Height(), 600);
  // Its own taskbar button although the main form is hidden.
  EXPECT_TRUE(GetWindowLongPtrW(form.Handle(), GWL_EXSTYLE) & WS_EX_APPWINDOW);
  EXPECT_EQ(GetWindow(form.Handle(), GW_OWNER), nullptr);
}

TEST_F(SettingsWindow, AClickedItemShowsItsPageAloneWithTitleAndWidth) {
  TfrmSettings& form = Open();
  for (int index : {2, 4, 4, 0}) {  // the page shown already is shown anew
    form.ZelListView1->Select(form.ZelListView1->GetItem(index));
    TZelItemBase* item = form.ZelListView1->GetItem(index);
    auto* page = static_cast<TZelPanel*>(item->Data());
    EXPECT_EQ(form.lblTitle->Caption(), item->Caption());
    EXPECT_EQ(VisiblePages(form), std::vector<TZelPanel*>{page});
    EXPECT_EQ(page->Left(), 0);
    EXPECT_EQ(page->Top(), 0);
    EXPECT_EQ(page->Width(), form.GetPageWidth());
  }
}

// The list narrows below 800 pixels of outer width (scaled with the DPI), and the page follows.
TEST_F(SettingsWindow, WideAndNarrowLayoutMeetAt800PixelsScaled) {
  struct TCase {
    int Dpi;
    int Width;
    int ListWidth;
    int Gap;
  };
  for (const TCase& c :
       {TCase{96, 800, 230, 27}, TCase{96, 799, 52, 15}, TCase{144, 1200, 345, 41}, TCase{144, 1199, 78, 23}}) {
    SCOPED_TRACE(testing::Message() << c.Dpi << " DPI, width " << c.Width);
    TTestMonitors monitors({TestMonitor({0, 0, 1920, 1080}, c.Dpi)});
    TfrmSettings& form = Open();
    ASSERT_EQ(form.PixelsPerInch(), c.Dpi);
    form.SetWidth(c.Width);
    EXPECT_EQ(form.ZelListView1->Width(), c.ListWidth);
    EXPECT_EQ(form.lblTitle->Left(), form.ZelListView1->Left() + c.ListWidth + c.Gap);
    EXPECT_EQ(form.ZelScrollBox1->Left(), form.lblTitle->Left());
    EXPECT_EQ(form.ZelScrollBox1->Left() + form.ZelScrollBox1->Width(), form.ClientWidth());
    EXPECT_EQ(form.pnlGeneral->Width(), form.GetPageWidth());
    frmSettings->Free();
  }
}

// Before Windows 10 the system's caption stays; the bar shrinks to the margin and shows nothing.
TEST_F(SettingsWindow, OnOlderWindowsTheSystemCaptionStaysAndThePageMovesUp) {
  TRecordingSystemCalls calls(0);
  calls.Major = 6;
  TfrmSettings& form = Open();
  EXPECT_TRUE(form.ZelFormStyleSolid1->UseWindowsTitlebar());
  EXPECT_FALSE(form.ZelTitlebar1->Enabled());
  EXPECT_EQ(form.ZelTitlebar1->Height(), form.ZelPanel1->Width());
  EXPECT_EQ(form.lblTitle->Top(), form.ZelTitlebar1->Height());
  EXPECT_EQ(form.ZelScrollBox1->Top(), form.lblTitle->Top() + form.lblTitle->Height() + 6);
  form.Free();  // while the Windows version asked for is in place
}

TEST_F(SettingsWindow, PageWidthLeavesRoomForTheBarUpTo1000) {
  TfrmSettings& form = Open();
  struct TCase {
    int AreaWidth;
    int PageWidth;
  };
  for (const TCase& c : {TCase{1100, 1000}, TCase{1025, 1000}, TCase{1024, 999}, TCase{500, 475}}) {
    form.ZelScrollBox1->SetWidth(c.AreaWidth);
    EXPECT_EQ(form.GetPageWidth(), c.PageWidth) << c.AreaWidth;
  }
}

TEST_F(SettingsWindow, MovingTo144DpiScalesClientSizeAndLimitsAndTakesTheSuggestedRectangle) {
  TfrmSettings& form = Open();
  form.SetClientSize(800, 500);
  const RECT unchanged = form.BoundsRect();
  SendMessageW(form.Handle(), WM_DPICHANGED, MAKEWPARAM(96, 96), reinterpret_cast<LPARAM>(&unchanged));
  EXPECT_EQ(form.PixelsPerInch(), 96);
  EXPECT_EQ(form.ClientWidth(), 800);

  form.RescaleForDpi(96, 144);
  EXPECT_EQ(form.PixelsPerInch(), 144);
  EXPECT_EQ(form.ClientWidth(), 1200);
  EXPECT_EQ(form.ClientHeight(), 750);
  EXPECT_EQ(form.Constraints(), (TSizeConstraints{.MinWidth = 893, .MinHeight = 450}));
  EXPECT_EQ(form.ZelTitlebar1->Height(), 72);
  EXPECT_EQ(form.ZelListView1->Width(), 345);  // wide layout, scaled
  form.RescaleForDpi(96, 144);                 // already there
  EXPECT_EQ(form.ClientWidth(), 1200);

  // Windows' rectangle wins over the window's own rescaling, so that it stays on the monitor that sent it.
  const RECT suggested = {100, 80, 100 + 600, 80 + 400};
  SendMessageW(form.Handle(), WM_DPICHANGED, MAKEWPARAM(96, 96), reinterpret_cast<LPARAM>(&suggested));
  EXPECT_EQ(form.PixelsPerInch(), 96);
  const RECT bounds = form.BoundsRect();
  EXPECT_EQ(bounds.left, 100);
  EXPECT_EQ(bounds.top, 80);
  EXPECT_EQ(bounds.right - bounds.left, 600);
  EXPECT_EQ(bounds.bottom - bounds.top, 400);
  EXPECT_EQ(form.Constraints(), (TSizeConstraints{.MinWidth = 595, .MinHeight = 300}));
}

TEST_F(SettingsWindow, ClosingFreesTheWindowAndWritesItsPlacement) {
  TfrmSettings& form = Open();
  form.SetBounds(120, 90, 850, 560);
  form.Close();
  EXPECT_TRUE(PumpMessagesUntil([] { return frmSettings == nullptr; }, 2000));
  wchar_t width[16] = {};
  GetPrivateProfileStringW(L"frmSettings", L"Width", L"", width, 16, TFormSetting::GetFormIniPath().c_str());
  EXPECT_STREQ(width, L"850");

  // A new window comes back where the last one was.
  TfrmSettings& again = Open();
  EXPECT_EQ(again.Left(), 120);
  EXPECT_EQ(again.Width(), 850);
}

// The theme is shown on the first activation and a pick applies it at once; a pick of no row stores
// nothing (an invalid theme would reach the settings file).
TEST_F(SettingsWindow, TheThemeComboShowsAndAppliesTheThemeAndIgnoresNoRow) {
  FSettings.Theme = 2;
  TfrmSettings& form = Open();  // shown, so activated: the controls show the settings
  EXPECT_EQ(form.cmbTheme->ItemIndex(), 2);
  EXPECT_EQ(form.ZelFormStyleSolid1->Theme(), thDark);
  EXPECT_TRUE(Painter->DarkMode());
  form.cmbTheme->SetItemIndex(1);
  form.cmbTheme->OnChange(form.cmbTheme);
  EXPECT_EQ(FSettings.Theme, 1);
  EXPECT_EQ(form.ZelFormStyleSolid1->Theme(), thLight);
  EXPECT_FALSE(Painter->DarkMode());
  form.cmbTheme->SetItemIndex(-1);
  form.cmbTheme->OnChange(form.cmbTheme);
  EXPECT_EQ(FSettings.Theme, 1);
  EXPECT_EQ(form.ZelFormStyleSolid1->Theme(), thLight);
}

// Start-up brings a hand-edited value into range as the window shows it: a value beyond either end of
// any option shows as the clamped one. The window writes none back but a monitor that is not there.
TEST_F(SettingsWindow, AValueOutsideItsRangeShowsAsStartUpClampsIt) {
  const struct {
    int32_t TSettings::*Option;
    std::function<int(TfrmSettings&)> Shown;
  } controls[] = {
      {&TSettings::Theme, [](TfrmSettings& f) { return f.cmbTheme->ItemIndex(); }},
      {&TSettings::MouseSize, [](TfrmSettings& f) { return f.barMouseSize->Value(); }},
      {&TSettings::MouseAlpha, [](TfrmSettings& f) { return f.barMouseOpacity->Value(); }},
      {&TSettings::MouseWidth, [](TfrmSettings& f) { return f.cmbBorderWidth->ItemIndex(); }},
      {&TSettings::MouseClickMode, [](TfrmSettings& f) { return f.cmbClickMode->ItemIndex(); }},
      {&TSettings::KeyAlpha, [](TfrmSettings& f) { return f.barKeyAlpha->Value(); }},
      {&TSettings::KeyAnimation, [](TfrmSettings& f) { return f.cmbKeyAnimation->ItemIndex(); }},
      {&TSettings::KeyMonitor, [](TfrmSettings& f) { return f.cmbMonitor->ItemIndex(); }},
      {&TSettings::KeyMode, [](TfrmSettings& f) { return f.cmbKeyStyle->ItemIndex(); }},
      {&TSettings::KeyPosHoriz, [](TfrmSettings& f) { return f.barHorizPos->Value(); }},
      {&TSettings::KeyPosVert, [](TfrmSettings& f) { return f.barVertPos->Value(); }},
      {&TSettings::KeySize, [](TfrmSettings& f) { return 40 + 15 * f.cmbKeySize->ItemIndex(); }},
      {&TSettings::KeyHideTimeout, [](TfrmSettings& f) { return f.edtTimeout->ValueInt(); }},
  };
  EXPECT_EQ(std::size(controls), 13u) << "an integer option without its control here";
  for (bool below : {true, false}) {
    SCOPED_TRACE(below ? "below" : "above");
    for (const auto& c : controls) {
      const TSettingRange range = SettingRangeOf(c.Option).WithMonitors(Screen.MonitorCount());
      FSettings.*c.Option = below ? range.Minimum - 1 : range.Maximum + 1;
    }
    const TSettings stored = FSettings;
    TSettings clamped = FSettings;
    ClampSettings(clamped, Screen.MonitorCount());
    TfrmSettings& form = Open();
    for (const auto& c : controls) {
      SCOPED_TRACE(testing::Message() << "stored " << stored.*c.Option << ", clamped " << clamped.*c.Option);
      EXPECT_EQ(c.Shown(form), clamped.*c.Option);
      EXPECT_EQ(FSettings.*c.Option, (c.Option == &TSettings::KeyMonitor ? clamped : stored).*c.Option);
    }
    Close();
  }
}

// The start-up switch is on only for a Run value that starts this very program, and after each change
// it shows what the registry holds then.
TEST_F(SettingsWindow, TheStartupSwitchShowsWhetherTheRunValueStartsThisProgram) {
  struct TCase {
    const wchar_t* Stored;  // null: no value
    bool ShownOn;
  };
  std::wstring ours = TfrmSettings::GetStartupCommand();
  std::wstring oursOtherCase = ours;
  for (wchar_t& c : oursOtherCase) c = towupper(c);
  const std::wstring other = L"\"D:\\Other copy\\Tapglow.exe\"";
  for (const TCase& c : {TCase{nullptr, false}, TCase{ours.c_str(), true}, TCase{oursOtherCase.c_str(), true},
                         TCase{other.c_str(), false}}) {
    SCOPED_TRACE(c.Stored ? c.Stored : L"(none)");
    RemoveFromStartup(L"Tapglow");
    if (c.Stored)
      AddToStartup(L"Tapglow", c.Stored);
    TfrmSettings& form = Open();
    EXPECT_EQ(form.cbStartup->IsOn(), c.ShownOn);
    form.cbStartup->Toggle();  // the user's click
    EXPECT_EQ(form.cbStartup->IsOn(), !c.ShownOn);
    EXPECT_EQ(StartupCommand(L"Tapglow"), c.ShownOn ? L"" : ours);  // on: ours written over any other
    form.Free();
  }
  RemoveFromStartup(L"Tapglow");
}

std::wstring AccentFill(const TSvgImage& logo) {
  TSvgElement* bar = logo.Document().FindById(L"rect914-2-6");
  return bar ? bar->Attribute(L"fill") : L"(none)";
}

std::wstring Hex(uint32_t color) {
  wchar_t text[8];
  swprintf(text, 8, L"#%.6X", color & 0xFFFFFF);
  return text;
}

TEST(AboutLogo, TheAccentBarTakesTheColourAsSixUpperCaseDigits) {
  TSvgDocument logo;
  logo.ParseText(AboutLogoSvg(0xFF005A9E));
  EXPECT_EQ(logo.FindById(L"rect914-2-6")->Attribute(L"fill"), L"#005A9E");
  EXPECT_EQ(logo.FindById(L"rect914")->Attribute(L"fill"), L"#9aa6c9");
  EXPECT_EQ(logo.OuterSvg()->Attribute(L"viewBox"), L"0 0 4.2333332 4.2333332");
}

TEST_F(SettingsWindow, TheLogoFollowsTheAccentColourOfEachTheme) {
  TfrmSettings& form = Open();
  std::vector<std::wstring> fills;
  for (TZelTheme theme : {thLight, thDark, thLight}) {
    form.ZelFormStyleSolid1->SetTheme(theme);
    fills.push_back(AccentFill(*form.About()->SVG2Image4));
    EXPECT_EQ(fills.back(), Hex(Painter->FActiveColor)) << theme;
  }
  EXPECT_NE(fills[0], fills[1]);  // the painter derives a lighter accent for the dark theme
}

}  // namespace

namespace {

// The window on the running program's objects: its switches and shortcut boxes act on the main form.
class ProgramSettingsWindow : public ProgramSettingsWindowFixture {
protected:
  ProgramSettingsWindow()
      : ProgramSettingsWindowFixture(
            "{ \"FirstStart\": false, \"CurHighlightEnabled\": false, \"KeyHighlightEnabled\": false, "
            "\"CurShortcut\": \"ctrl+alt+shift+m\" }") {}

  static bool ShortcutDialogOpen() { return ZelHotKeyDialog && ZelHotKeyDialog->Visible(); }
  // From a driver's script: a click on a button of the open shortcut dialog.
  static void ClickDialogButton(TModalDriver& driver, TZelButton* (TZelHotKeyDialog::*button)() const) {
    POINT center{};
    driver.OnUiThread([&] {
      TControl* control = (ZelHotKeyDialog->*button)();
      center = control->ClientToScreen({control->Width() / 2, control->Height() / 2});
    });
    TModalDriver::Click(center);
  }
  static void PressKeys(std::initializer_list<WORD> keys) {
    for (const WORD key : keys) TModalDriver::Key(key, true);
    for (auto key = std::rbegin(keys); key != std::rend(keys); ++key) TModalDriver::Key(*key, false);
  }
};

TEST_F(ProgramSettingsWindow, TheSwitchesRunTheOverlaysAndFollowTheTrayMenu) {
  TfrmSettings& form = *frmSettings;
  EXPECT_FALSE(form.cbCurEnabled->IsOn());
  form.cbCurEnabled->Toggle();  // the user's click
  EXPECT_TRUE(Main->Settings().CurHighlightEnabled);
  EXPECT_TRUE(Main->IsCurHighlightOn());
  EXPECT_TRUE(form.cbCurEnabled->IsOn());
  form.cbKeyEnabled->Toggle();
  EXPECT_TRUE(Main->IsKeyHighlightOn());
  EXPECT_TRUE(form.cbKeyEnabled->IsOn());
  // Switched from the tray menu while the window is open.
  Main->actMouse->Execute();
  Main->actKeystroke->Execute();
  EXPECT_FALSE(form.cbCurEnabled->IsOn());
  EXPECT_FALSE(form.cbKeyEnabled->IsOn());
  EXPECT_FALSE(Main->IsKeyHighlightOn());
}

TEST_F(ProgramSettingsWindow, TheShortcutBoxSwitchesTheHotKeyAndTheButtonShowsIt) {
  TfrmSettings& form = *frmSettings;
  EXPECT_TRUE(form.cbUseCurShortcut->Checked());
  EXPECT_EQ(form.btnCurHotKey->Caption(), Main->CurHotKey().GetHotKeyText());
  EXPECT_EQ(form.btnCurHotKey->Left() + form.btnCurHotKey->Width(),
            form.cbCurEnabled->Left() + form.cbCurEnabled->Width());
  form.cbUseCurShortcut->Toggle();
  EXPECT_FALSE(Main->Settings().UseCurShortcut);
  EXPECT_FALSE(Main->CurHotKey().Active());
  form.cbUseKeyShortcut->Toggle();
  EXPECT_FALSE(Main->Settings().UseKeyShortcut);
  EXPECT_FALSE(Main->KeyHotKey().Active());
}

// Cancelling the shortcut dialog leaves the stored text as the user wrote it; saving a new shortcut
// stores it and the hotkey uses it at once.
TEST_F(ProgramSettingsWindow, TheShortcutDialogStoresOnlyAChangedShortcut) {
  TfrmSettings& form = *frmSettings;
  TModalDriver driver;
  ASSERT_TRUE(driver.Run([&] { form.btnCurHotKeyClicked(); }, ShortcutDialogOpen,
                         [&] { ClickDialogButton(driver, &TZelHotKeyDialog::CloseButton); }));
  EXPECT_EQ(Main->Settings().CurShortcut, L"ctrl+alt+shift+m");

  ASSERT_TRUE(driver.Run([&] { form.btnCurHotKeyClicked(); }, ShortcutDialogOpen,
                         [&] {
                           PressKeys({VK_LCONTROL, VK_LMENU, 'P'});
                           ClickDialogButton(driver, &TZelHotKeyDialog::PrimaryButton);
                         }));
  EXPECT_EQ(Main->Settings().CurShortcut, L"Ctrl+Alt+P");
  EXPECT_EQ(Main->CurHotKey().GetHotKeyText(), L"Ctrl+Alt+P");
  EXPECT_EQ(form.btnCurHotKey->Caption(), L"Ctrl+Alt+P");
}

// The two switches never get one shortcut: the dialog of one offers no "Save" for the other's.
TEST_F(ProgramSettingsWindow, TheShortcutDialogOffersNoSaveForTheOtherSwitchsShortcut) {
  TfrmSettings& form = *frmSettings;
  TModalDriver driver;
  bool saveEnabled = true;
  std::wstring info;
  ASSERT_TRUE(driver.Run([&] { form.btnKeyHotKeyClicked(); }, ShortcutDialogOpen,
                         [&] {
                           PressKeys({VK_LCONTROL, VK_LMENU, VK_LSHIFT, 'M'});
                           driver.OnUiThread([&] {
                             saveEnabled = ZelHotKeyDialog->PrimaryButton()->Enabled();
                             info = ZelHotKeyDialog->InfoText();
                           });
                           ClickDialogButton(driver, &TZelHotKeyDialog::PrimaryButton);  // nothing: the dialog stays
                           ClickDialogButton(driver, &TZelHotKeyDialog::CloseButton);
                         }));
  EXPECT_FALSE(saveEnabled);
  EXPECT_EQ(info, L"Ctrl+Alt+Shift+M is already the shortcut of \"Highlight Cursor\"");
  EXPECT_EQ(Main->KeyHotKey().GetHotKeyText(), L"Ctrl+Alt+Shift+K");
  EXPECT_EQ(Main->Settings().KeyShortcut, L"Ctrl+Alt+Shift+K");
  EXPECT_TRUE(Main->CurHotKey().Registered());
  EXPECT_TRUE(Main->KeyHotKey().Registered());
}

}  // namespace

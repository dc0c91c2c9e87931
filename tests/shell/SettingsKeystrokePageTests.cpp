// The settings window's Keystroke Highlight page: what each control stores, what the running keystroke
// overlay then shows, the key preview, and how stored values the controls cannot show are loaded.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "core/AnimationManager.h"
#include "core/CurTheme.h"
#include "core/FormScreencast.h"
#include "core/OverlayPlacement.h"
#include "core/Settings.h"
#include "core/Theme.h"
#include "platform/forms/PaintBox.h"
#include "platform/forms/Screen.h"
#include "shell/FormMain.h"
#include "shell/FormSettings.h"
#include "tests/common/NearColor.h"
#include "tests/common/PumpMessages.h"
#include "tests/common/HostileFiles.h"
#include "tests/common/ScreenShot.h"
#include "tests/common/TempFolder.h"
#include "tests/common/TestMonitors.h"
#include "tests/shell/ComboPick.h"
#include "tests/shell/SettingsWindowFixtures.h"
#include "tests/toolkit/ModalDriver.h"
#include "toolkit/ZelAppBarColorButton.h"
#include "toolkit/ZelButton.h"
#include "toolkit/ZelCheckBox.h"
#include "toolkit/ZelColorPickerDialog.h"
#include "toolkit/ZelComboBox.h"
#include "toolkit/ZelExpander.h"
#include "toolkit/ZelGridView.h"
#include "toolkit/ZelItemBase.h"
#include "toolkit/ZelItemBitmap.h"
#include "toolkit/ZelListView.h"
#include "toolkit/ZelPanel.h"
#include "toolkit/ZelSlider.h"

namespace {

// The window on its own settings and themes, on the Keystroke Highlight page.
// The program's folder is the current one, where the window reads its theme folders.
std::wstring CurrentFolder() {
  wchar_t folder[MAX_PATH] = {};
  GetCurrentDirectoryW(MAX_PATH, folder);
  return folder;
}

class KeystrokePage : public SettingsWindowFixture {
protected:
  TfrmSettings& Open() { return OpenOnPage(KeystrokePageIndex); }
  // The window opened on the theme folders of another folder; null when opening raised.
  TfrmSettings* OpenWithThemesOf(const TTempFolder& folder) {
    const std::wstring programFolder = CurrentFolder();
    SetCurrentDirectoryW(folder.Path().c_str());
    TfrmSettings* opened = nullptr;
    EXPECT_NO_THROW(opened = &Open());
    SetCurrentDirectoryW(programFolder.c_str());
    return opened;
  }
};

TEST_F(KeystrokePage, TheCardsStackBelowThePreviewWithTheColorCardCollapsed) {
  TfrmSettings& form = Open();
  std::vector<TControl*> cards{form.ZelPanel3,       form.expTheme,    form.brdKeySize, form.brdKeyOpacity,
                               form.brdKeyAnimation, form.expKeyColor, form.expOptions};
  for (size_t i = 1; i < cards.size(); ++i) EXPECT_EQ(cards[i]->Top(), cards[i - 1]->Top() + cards[i - 1]->Height());
  EXPECT_FALSE(form.expKeyColor->IsExpanded());
  EXPECT_TRUE(form.expTheme->IsExpanded());
  EXPECT_EQ(form.cmbKeySize->Items(),
            (std::vector<std::wstring>{L"Tiny", L"Small", L"Medium", L"Large", L"Huge", L"Gigantic"}));
  EXPECT_EQ(form.cmbKeyAnimation->Items().size(), 9u);
  EXPECT_EQ(form.grdKeyThemes->Count(), 9);
  EXPECT_EQ(form.grdKeyColorTheme->Count(), 8);
  // The page ends below its last card, and follows a card's opening.
  const int closedHeight = form.pnlKeystroke->Height();
  EXPECT_GT(closedHeight, form.expOptions->Top() + form.expOptions->Height());
  form.expKeyColor->Expand();
  EXPECT_GT(form.pnlKeystroke->Height(), closedHeight);
}

// Every thumbnail shows whole: the theme grid holds its rows and the colour swatches fit the header in
// one row, at the narrowest page and at 144 DPI.
TEST_F(KeystrokePage, TheGridsHoldTheirThumbnailsAtTheNarrowestPageAndAt144Dpi) {
  for (int dpi : {96, 144}) {
    SCOPED_TRACE(testing::Message() << dpi << " DPI");
    TTestMonitors monitors({TestMonitor({0, 0, 1920, 1080}, dpi)});
    TfrmSettings& form = Open();
    form.SetWidth(form.Constraints().MinWidth);
    ASSERT_EQ(form.pnlKeystroke->Width(), form.GetPageWidth());
    // The page was built before the window knew its monitor: it is scaled all the same.
    EXPECT_NEAR(form.brdKeySize->Height(), MulDiv(73, dpi, 96), 1);
    EXPECT_LE(form.grdKeyThemes->ContentHeight(), form.grdKeyThemes->Height());
    EXPECT_GE(form.grdKeyColorTheme->ColumnCount(), form.grdKeyColorTheme->Count());
    EXPECT_LE(form.grdKeyColorTheme->Height(), MulDiv(70, dpi, 96));
    // The swatches stay right of the card's title and left of its chevron.
    EXPECT_GE(form.grdKeyColorTheme->Left(), MulDiv(56 + 94, dpi, 96));
    EXPECT_LE(form.grdKeyColorTheme->Left() + form.grdKeyColorTheme->Width(), form.expKeyColor->Button()->Left());
    Close();
  }
}

TEST_F(KeystrokePage, TheStoredThemeSelectsItsThumbnailOrNothing) {
  struct TCase {
    const wchar_t* KeyTheme;
    int Selected;
  };
  for (const TCase& c :
       {TCase{L"keystrokes\\8.svg", 7}, TCase{L"keystrokes\\1.svg", 0}, TCase{L"keystrokes\\10.svg", -1},
        TCase{L"Keystrokes\\8.svg", -1}, TCase{L"D:\\themes\\mine.svg", -1}}) {
    SCOPED_TRACE(c.KeyTheme);
    FSettings.KeyTheme = c.KeyTheme;
    TfrmSettings& form = Open();
    EXPECT_EQ(form.grdKeyThemes->ItemIndex(), c.Selected);
    EXPECT_EQ(FSettings.KeyTheme, c.KeyTheme);
    Close();
  }
}

TEST_F(KeystrokePage, AThemeThumbnailStoresItsThemeFile) {
  TfrmSettings& form = Open();
  form.grdKeyThemes->Select(form.grdKeyThemes->GetItem(2));
  EXPECT_EQ(FSettings.KeyTheme, L"keystrokes\\3.svg");
  EXPECT_EQ(form.grdKeyThemes->ItemIndex(), 2);  // the theme grid keeps its selection
  form.grdKeyThemes->Select(nullptr);
  EXPECT_EQ(FSettings.KeyTheme, L"keystrokes\\3.svg");
}

// A size off the 15-pixel steps shows the item below it, and the setting keeps its size until the user
// picks an item; a size beyond the list shows its last or first item.
TEST_F(KeystrokePage, TheSizeShowsTheItemOfTheStoredSizeAndKeepsTheSize) {
  struct TCase {
    int Stored;
    const wchar_t* Shown;
    int Kept;
  };
  for (const TCase& c :
       {TCase{70, L"Medium", 70}, TCase{40, L"Tiny", 40}, TCase{115, L"Gigantic", 115}, TCase{62, L"Small", 62},
        TCase{30, L"Tiny", 30}, TCase{-500, L"Tiny", -500}, TCase{400, L"Gigantic", 400}}) {
    SCOPED_TRACE(testing::Message() << "KeySize " << c.Stored);
    FSettings.KeySize = c.Stored;
    TfrmSettings& form = Open();
    EXPECT_EQ(form.cmbKeySize->DisplayText(), c.Shown);
    EXPECT_EQ(FSettings.KeySize, c.Kept);
    Close();
  }
}

TEST_F(KeystrokePage, ASizePickStoresItsSizeAndNoRowStoresNothing) {
  TfrmSettings& form = Open();
  struct TCase {
    int Index;
    int KeySize;
  };
  for (const TCase& c : {TCase{5, 115}, TCase{0, 40}, TCase{2, 70}, TCase{-1, 70}, TCase{6, 70}}) {
    PickRow(form.cmbKeySize, c.Index);
    EXPECT_EQ(FSettings.KeySize, c.KeySize) << "item " << c.Index;
  }
  PickRow(form.cmbKeyAnimation, 3);
  PickRow(form.cmbKeyAnimation, -1);
  EXPECT_EQ(FSettings.KeyAnimation, 3);
}

// Values the controls cannot show show at the nearer end, and an unknown animation as "None", which is
// what it plays; loading writes none of them back.
TEST_F(KeystrokePage, LoadingShowsWhatTheControlsCanShowAndKeepsTheSettings) {
  struct TCase {
    int KeyAlpha;
    int KeyAnimation;
    int ShownAlpha;
    int ShownAnimation;
  };
  for (const TCase& c : {TCase{150, 12, 100, 0}, TCase{-5, -1, 0, 0}, TCase{0, 8, 0, 8}, TCase{35, 5, 35, 5}}) {
    SCOPED_TRACE(testing::Message() << "KeyAlpha " << c.KeyAlpha << ", KeyAnimation " << c.KeyAnimation);
    FSettings.KeyAlpha = c.KeyAlpha;
    FSettings.KeyAnimation = c.KeyAnimation;
    TfrmSettings& form = Open();
    EXPECT_EQ(form.barKeyAlpha->Value(), c.ShownAlpha);
    EXPECT_EQ(FSettings.KeyAlpha, c.KeyAlpha);
    EXPECT_EQ(form.cmbKeyAnimation->ItemIndex(), c.ShownAnimation);
    EXPECT_EQ(FSettings.KeyAnimation, c.KeyAnimation);
    Close();
  }
}

void ExpectKeyColors(TfrmSettings& form, const TSettings& settings, uint32_t bg, uint32_t key, uint32_t modifier) {
  EXPECT_EQ(settings.KeyBGColor, bg);
  EXPECT_EQ(settings.KeyKeyColor, key);
  EXPECT_EQ(settings.KeyModifierKeyColor, modifier);
  EXPECT_EQ(form.btnKeyBGColor->ColorARGB(), bg);
  EXPECT_EQ(form.btnKeyColor->ColorARGB(), key);
  EXPECT_EQ(form.btnModKeyColor->ColorARGB(), modifier);
}

TEST_F(KeystrokePage, AColorThumbnailAppliesItsPresetAndStaysUnselected) {
  TfrmSettings& form = Open();
  ExpectKeyColors(form, FSettings, 0xFF242424, 0xFF9EA1A8, 0xFF99A6C9);
  form.grdKeyColorTheme->Select(form.grdKeyColorTheme->GetItem(3));
  ExpectKeyColors(form, FSettings, 0xFF272727, 0xFFD7D5CA, 0xFF86B99B);
  EXPECT_EQ(form.grdKeyColorTheme->SelectedItem(), nullptr);
  form.grdKeyColorTheme->Select(form.grdKeyColorTheme->GetItem(7));
  ExpectKeyColors(form, FSettings, 0xFFFED6CD, 0xFFEFBBCF, 0xFFC4AFD6);
  form.grdKeyColorTheme->Select(form.grdKeyColorTheme->GetItem(0));  // the defaults again
  ExpectKeyColors(form, FSettings, 0xFF242424, 0xFF9EA1A8, 0xFF99A6C9);
}

// Starting to drag a swatch applies it as a click does; dropping it changes nothing else.
TEST_F(KeystrokePage, DraggingAColorThumbnailAppliesItsPreset) {
  TfrmSettings& form = Open();
  form.expKeyColor->Expand();
  PumpMessagesUntilIdle();
  TZelGridView* grid = form.grdKeyColorTheme;
  const RECT cell = grid->GetItemRect(grid->GetItem(5));
  const int x = (cell.left + cell.right) / 2, y = (cell.top + cell.bottom) / 2;
  SendMessageW(grid->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
  // The view lets the first two moves after a press pass, as Windows sends them without moving.
  for (int i = 0; i < 3; ++i) SendMessageW(grid->Handle(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x + 20, y + 20));
  ExpectKeyColors(form, FSettings, 0xFFEAE6DF, 0xFFBACFC8, 0xFFA7967E);
  EXPECT_EQ(grid->SelectedItem(), nullptr);
  SendMessageW(grid->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(cell.left + 2, y));  // dropped on another swatch
  PumpMessagesUntilIdle();
  ExpectKeyColors(form, FSettings, 0xFFEAE6DF, 0xFFBACFC8, 0xFFA7967E);
  EXPECT_EQ(grid->Count(), 8);
  EXPECT_EQ(grid->GetItem(5)->Caption(), L"colors\\6.png");
}

TEST_F(KeystrokePage, APickedColourGoesToItsSettingAndButton) {
  TfrmSettings& form = Open();
  TZelColorPickerDialog* dialog = new TZelColorPickerDialog(nullptr);
  dialog->SetColorARGB(0xFF112233);
  form.ColorSelected(form.btnKeyBGColor, dialog);
  dialog->SetColorARGB(0xFF445566);
  form.ColorSelected(form.btnKeyColor, dialog);
  dialog->SetColorARGB(0xFF778899);
  form.ColorSelected(form.btnModKeyColor, dialog);
  dialog->Free();
  ExpectKeyColors(form, FSettings, 0xFF112233, 0xFF445566, 0xFF778899);
}

// A colour button opens the picker on its colour; "Done" stores the picked colour, "Cancel" nothing.
TEST_F(KeystrokePage, TheColourButtonsOpenThePickerAndOnlyDoneStoresTheColour) {
  struct TCase {
    const char* Name;
    TZelAppBarColorButton* TfrmSettings::*Button;
    uint32_t TSettings::*Setting;
  };
  const TCase cases[] = {
      {"background", &TfrmSettings::btnKeyBGColor, &TSettings::KeyBGColor},
      {"key", &TfrmSettings::btnKeyColor, &TSettings::KeyKeyColor},
      {"modifier", &TfrmSettings::btnModKeyColor, &TSettings::KeyModifierKeyColor},
  };
  TfrmSettings& form = Open();
  TModalDriver driver;
  auto dialog = [] {
    HWND window = FindWindowW(L"TapglowForm", L"Color Picker");
    return window && IsWindowVisible(window) ? dynamic_cast<TZelColorPickerDialog*>(TWinControl::FindControl(window))
                                             : nullptr;
  };
  // Picks the colour in the open dialog and leaves it with one of its buttons.
  auto pick = [&](uint32_t color, TZelButton* (TZelColorPickerDialog::*button)() const, uint32_t& shown) {
    POINT centre{};
    driver.OnUiThread([&] {
      TZelColorPickerDialog* open = dialog();
      shown = open->ColorARGB();
      open->SetColorARGB(color);
      TControl* control = (open->*button)();
      centre = control->ClientToScreen({control->Width() / 2, control->Height() / 2});
    });
    TModalDriver::Click(centre);
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const uint32_t before = FSettings.*c.Setting;
    uint32_t shown = 0;
    ASSERT_TRUE(driver.Run([&] { (form.*c.Button)->Click(); }, [&] { return dialog() != nullptr; },
                           [&] { pick(0xFF3366CC, &TZelColorPickerDialog::CloseButton, shown); }));
    EXPECT_EQ(shown, before);
    EXPECT_EQ(FSettings.*c.Setting, before);
    ASSERT_TRUE(driver.Run([&] { (form.*c.Button)->Click(); }, [&] { return dialog() != nullptr; },
                           [&] { pick(0xFF3366CC, &TZelColorPickerDialog::SecondaryButton, shown); }));
    EXPECT_EQ(FSettings.*c.Setting, 0xFF3366CCu);
    EXPECT_EQ((form.*c.Button)->ColorARGB(), 0xFF3366CCu);
  }
}

std::vector<std::wstring> Captions(const TKeyList& keys) {
  std::vector<std::wstring> captions;
  for (const auto& key : keys) captions.push_back(key->Caption);
  return captions;
}

// Checking one of "Show symbols" and "Group shortcut keys" unchecks the other; unchecking leaves the
// other as it is. The preview shows the grouped cap or the two caps.
TEST_F(KeystrokePage, SymbolsAndGroupingExcludeEachOtherAndThePreviewFollows) {
  struct TCase {
    const char* Name;
    TZelCheckBox* TfrmSettings::*Box;
    bool Symbols, Group;
    std::vector<std::wstring> Preview;
  };
  const std::vector<std::wstring> twoCaps{L"Ctrl", L"C"}, oneCap{L"Ctrl+C"};
  const TCase cases[] = {
      {"group checked", &TfrmSettings::cbKeyGroup, false, true, oneCap},
      {"group unchecked", &TfrmSettings::cbKeyGroup, false, false, twoCaps},
      {"symbols checked", &TfrmSettings::cbShowSymbol, true, false, twoCaps},
      {"group checked again", &TfrmSettings::cbKeyGroup, false, true, oneCap},
      {"symbols checked over group", &TfrmSettings::cbShowSymbol, true, false, twoCaps},
      {"symbols unchecked", &TfrmSettings::cbShowSymbol, false, false, twoCaps},
  };
  FSettings.KeyShowSymbol = true;
  TfrmSettings& form = Open();
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    (form.*c.Box)->Toggle();  // the user's click
    EXPECT_EQ(form.cbShowSymbol->Checked(), c.Symbols);
    EXPECT_EQ(form.cbKeyGroup->Checked(), c.Group);
    EXPECT_EQ(FSettings.KeyShowSymbol, c.Symbols);
    EXPECT_EQ(FSettings.KeyGroupShortcuts, c.Group);
    EXPECT_EQ(Captions(form.PreviewKeys()), c.Preview);
    EXPECT_TRUE(form.PreviewKeys().front()->IsModifier);
  }
}

// The Ctrl cap of the preview is the overlay's own, with its symbol.
TEST_F(KeystrokePage, ThePreviewsCtrlCapCarriesTheOverlaysKeyData) {
  TfrmSettings& form = Open();
  ASSERT_EQ(Captions(form.PreviewKeys()), (std::vector<std::wstring>{L"Ctrl", L"C"}));
  const TKeyData& ctrl = form.PreviewKeys()[0]->Data;
  EXPECT_EQ(ctrl.Caption, L"Ctrl");
  EXPECT_EQ(ctrl.Symbol, L"B");
  EXPECT_EQ(ctrl.SymbolAlign, Gdiplus::StringAlignmentFar);
  EXPECT_TRUE(ctrl.HasMargin);
  EXPECT_FALSE(form.PreviewKeys()[1]->IsModifier);
}

// The key strip as the screen shows it, drawn into a bitmap of its own.
class TStripPicture {
public:
  explicit TStripPicture(TWinControl& strip) : FWidth(strip.Width()), FHeight(strip.Height()) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = FWidth;
    info.bmiHeader.biHeight = -FHeight;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HDC screen = GetDC(nullptr);
    FDc = CreateCompatibleDC(screen);
    ReleaseDC(nullptr, screen);
    FBitmap = CreateDIBSection(FDc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    FOld = SelectObject(FDc, FBitmap);
    strip.PaintTo(FDc, 0, 0);
    GdiFlush();
    FPixels.assign(static_cast<uint32_t*>(bits), static_cast<uint32_t*>(bits) + FWidth * FHeight);
  }
  ~TStripPicture() {
    SelectObject(FDc, FOld);
    DeleteObject(FBitmap);
    DeleteDC(FDc);
  }
  uint32_t Pixel(int x, int y) const { return FPixels[y * FWidth + x] & 0xFFFFFF; }

private:
  int FWidth, FHeight;
  HDC FDc = nullptr;
  HBITMAP FBitmap = nullptr;
  HGDIOBJ FOld = nullptr;
  std::vector<uint32_t> FPixels;
};

// The preview draws the bar at the overlay's opacity: nothing of it at 0, the bar's own colour at 100.
TEST_F(KeystrokePage, ThePreviewDrawsTheBarAtTheKeyOpacity) {
  TfrmSettings& form = Open();
  TPaintBox& box = *form.pbKey;
  const auto bar = FKeyTheme.GetFullImage(const_cast<TKeyList&>(form.PreviewKeys()), 0, form.PixelsPerInch());
  const int barLeft = box.Left() + (box.Width() - static_cast<int>(bar->GetWidth())) / 2;
  const POINT onBar{barLeft + 4, box.Top() + box.Height() / 2};
  box.SetVisible(false);
  const TStripPicture without(*form.ZelPanel3);
  box.SetVisible(true);

  form.barKeyAlpha->SetValue(100);
  const TStripPicture opaque(*form.ZelPanel3);
  EXPECT_TRUE(NearColor(opaque.Pixel(onBar.x, onBar.y), FSettings.KeyBGColor & 0xFFFFFF, 6))
      << std::hex << opaque.Pixel(onBar.x, onBar.y);

  form.barKeyAlpha->SetValue(0);
  EXPECT_EQ(FSettings.KeyAlpha, 0);
  const TStripPicture invisible(*form.ZelPanel3);
  for (int y = box.Top(); y < box.Top() + box.Height(); y += 7)
    for (int x = box.Left(); x < box.Left() + box.Width(); x += 7)
      ASSERT_EQ(invisible.Pixel(x, y), without.Pixel(x, y)) << x << ", " << y;
}

// A thumbnail that cannot be read keeps its place as a blank cell: the window opens and the swatches
// after it still stand for their own presets.
TEST_F(KeystrokePage, AnUnreadableThumbnailLeavesABlankCell) {
  TTempFolder folder;
  const std::wstring programFolder = CurrentFolder();
  const std::wstring colors = folder.File(L"colors");
  CreateDirectoryW(colors.c_str(), nullptr);
  CreateDirectoryW(folder.File(L"keystrokes").c_str(), nullptr);
  for (const wchar_t* name : {L"\\1.png", L"\\3.png", L"\\4.png"})
    CopyFileW((programFolder + L"\\colors" + name).c_str(), (colors + name).c_str(), FALSE);
  CreateDirectoryW((colors + L"\\2.png").c_str(), nullptr);  // there, but no file to read
  TfrmSettings* opened = OpenWithThemesOf(folder);
  ASSERT_TRUE(opened);
  TZelGridView* grid = opened->grdKeyColorTheme;
  ASSERT_EQ(grid->Count(), 4);
  EXPECT_EQ(dynamic_cast<TZelItemBitmap*>(grid->GetItem(1)), nullptr);
  EXPECT_NE(dynamic_cast<TZelItemBitmap*>(grid->GetItem(2)), nullptr);
  EXPECT_EQ(opened->grdKeyThemes->Count(), 0);
  grid->Select(grid->GetItem(3));
  ExpectKeyColors(*opened, FSettings, 0xFF272727, 0xFFD7D5CA, 0xFF86B99B);
}

// The thumbnails share the work their headers plan and their walks read, not the time they take: on any
// machine, as many as that work holds are shown, the first ones, and the rest are blank cells. Three
// decodes of a third each would spend all of it, but the walks over the files take their share too.
TEST_F(KeystrokePage, ThumbnailsAreShownAsFarAsTheirPlannedWorkGoes) {
  TTempFolder folder;
  CreateDirectoryW(folder.File(L"colors").c_str(), nullptr);
  CreateDirectoryW(folder.File(L"keystrokes").c_str(), nullptr);
  // Each plans a third of the window's thumbnail work: its pixels, and a unit for each pixel of each scan.
  const std::string third = ProgressiveJpegOfEmptyScans(2048, 1024, 32);
  ASSERT_EQ(uint64_t{2048} * 1024 * (CostlyPixelWork + 32), MaxWindowThreadDecodeWork / 3);
  for (int n = 1; n <= 5; ++n) WriteFileBytes(folder.File(L"keystrokes\\" + std::to_wstring(n) + L".png"), third);
  TfrmSettings* opened = OpenWithThemesOf(folder);
  ASSERT_TRUE(opened);
  TZelGridView* grid = opened->grdKeyThemes;
  ASSERT_EQ(grid->Count(), 5);
  for (int i = 0; i < grid->Count(); ++i) {
    const auto* thumbnail = dynamic_cast<TZelItemBitmap*>(grid->GetItem(i));
    EXPECT_EQ(thumbnail && thumbnail->Bitmap(), i < 2) << "thumbnail " << i + 1;
  }
}

}  // namespace

namespace {

constexpr TModifierState NoModifier{};
constexpr TModifierState CtrlHeld{.Ctrl = true};

// The window on the running program's objects with the keystroke overlay on: what a control stores,
// the overlay shows at its next key.
class KeystrokePageOnProgram : public ProgramSettingsWindowFixture {
protected:
  KeystrokePageOnProgram()
      : ProgramSettingsWindowFixture(
            "{ \"FirstStart\": false, \"CurHighlightEnabled\": false, "
            "\"KeyHighlightEnabled\": true, \"KeyShowSymbol\": false }",
            KeystrokePageIndex) {}
  // A key typed with these modifiers held, shown to its last frame.
  static void Press(WORD key, TModifierState modifiers = NoModifier) {
    TfrmScreencast& overlay = *frmScreencast;
    overlay.ModifierReader = [modifiers] { return modifiers; };
    MSG msg{};
    msg.message = WM_KEYDOWN;
    msg.wParam = key;
    overlay.ProcessKeyUpDownMessage(msg);
    PumpMessagesUntil([&] { return !overlay.AnimationManager().TimerRunning(); }, 3000);
  }
  static std::vector<std::wstring> OverlayCaps() { return Captions(frmScreencast->Keys()); }
  // Share of the overlay's pixels on the screen near a colour.
  static double ScreenShareOf(uint32_t color, double enough = 0.05) {
    RECT box{};
    GetWindowRect(frmScreencast->Handle(), &box);
    double share = 0;
    WaitForScreen(box, [&](const TScreenShot& shot) {
      int close = 0, all = 0;
      for (int y = box.top; y < box.bottom; ++y)
        for (int x = box.left; x < box.right; ++x, ++all)
          close += shot.Contains(x, y) && NearColor(shot.Pixel(x, y), color & 0xFFFFFF, 1);
      share = all ? static_cast<double>(close) / all : 0;
      return share > enough;
    });
    return share;
  }
};

TEST_F(KeystrokePageOnProgram, EachControlChangesItsSettingAndTheRunningOverlay) {
  struct TCase {
    const char* Name;
    std::function<void(TfrmSettings&)> Change;
    std::function<void(const TSettings&)> ExpectSetting;
    std::function<void()> ExpectOverlay;
  };
  const TCase cases[] = {
      {"fourth colour preset", [](TfrmSettings& f) { f.grdKeyColorTheme->Select(f.grdKeyColorTheme->GetItem(3)); },
       [](const TSettings& s) { EXPECT_EQ(s.KeyKeyColor, 0xFFD7D5CAu); },
       [] {
         Press('A');
         EXPECT_GT(ScreenShareOf(0xFF272727), 0.05) << "the bar keeps its old colour";
         EXPECT_GT(ScreenShareOf(0xFFD7D5CA, 0.02), 0.02) << "the cap keeps its old colour";
       }},
      {"size Gigantic", [](TfrmSettings& f) { PickRow(f.cmbKeySize, 5); },
       [](const TSettings& s) { EXPECT_EQ(s.KeySize, 115); },
       [] {
         Press('A');
         RECT box{};
         GetWindowRect(frmScreencast->Handle(), &box);
         EXPECT_EQ(box.bottom - box.top, 115);
       }},
      {"opacity 40", [](TfrmSettings& f) { f.barKeyAlpha->SetValue(40); },
       [](const TSettings& s) { EXPECT_EQ(s.KeyAlpha, 40); },
       [] {
         Press('A');
         EXPECT_EQ(frmScreencast->PushedAlpha(), KeyConstantAlpha(40));
       }},
      {"animation None", [](TfrmSettings& f) { PickRow(f.cmbKeyAnimation, 0); },
       [](const TSettings& s) { EXPECT_EQ(s.KeyAnimation, 0); },
       [] {
         MSG msg{};
         msg.message = WM_KEYDOWN;
         msg.wParam = 'B';
         frmScreencast->ModifierReader = [] { return NoModifier; };
         frmScreencast->ProcessKeyUpDownMessage(msg);
         EXPECT_FALSE(frmScreencast->AnimationManager().TimerRunning());  // the last frame at once
       }},
      {"theme 3", [](TfrmSettings& f) { f.grdKeyThemes->Select(f.grdKeyThemes->GetItem(2)); },
       [](const TSettings& s) { EXPECT_EQ(s.KeyTheme, L"keystrokes\\3.svg"); },
       [] {
         Press('A');
         EXPECT_FALSE(frmMain->KeyTheme().ThemeFailed());
       }},
      {"group shortcut keys", [](TfrmSettings& f) { f.cbKeyGroup->Toggle(); },
       [](const TSettings& s) { EXPECT_TRUE(s.KeyGroupShortcuts); },
       [] {
         Press('C', CtrlHeld);
         EXPECT_EQ(OverlayCaps(), std::vector<std::wstring>{L"Ctrl+C"});
       }},
      {"show symbols", [](TfrmSettings& f) { f.cbShowSymbol->Toggle(); },
       [](const TSettings& s) {
         EXPECT_TRUE(s.KeyShowSymbol);
         EXPECT_FALSE(s.KeyGroupShortcuts);
       },
       [] {
         Press('C', CtrlHeld);
         EXPECT_EQ(OverlayCaps(), (std::vector<std::wstring>{L"Ctrl", L"C"}));
       }},
      {"mouse clicks as keys", [](TfrmSettings& f) { f.cbKeyMouseClicks->Toggle(); },
       [](const TSettings& s) { EXPECT_TRUE(s.KeyShowMouseClicks); },
       [] {
         frmScreencast->Close();
         frmScreencast->ModifierReader = [] { return NoModifier; };
         frmScreencast->ProcessMouseDown(WM_LBUTTONDOWN);
         EXPECT_EQ(OverlayCaps(), std::vector<std::wstring>{L"Mouse Left"});
       }},
      {"only shortcut keys", [](TfrmSettings& f) { f.cbKeyOnlyShortcut->Toggle(); },
       [](const TSettings& s) { EXPECT_TRUE(s.KeyShowOnlyShortcuts); },
       [] {
         frmScreencast->Close();
         Press('A');
         EXPECT_TRUE(OverlayCaps().empty());
       }},
  };
  ASSERT_TRUE(frmScreencast);
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    c.Change(*frmSettings);
    c.ExpectSetting(Main->Settings());
    c.ExpectOverlay();
  }
}

}  // namespace

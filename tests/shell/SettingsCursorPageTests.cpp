// The Cursor Highlight page of the settings window: the theme grid and its file names, the options and
// what they do to the running halo, the colour picker, the values loading brings into range, and the
// page's layout at any width and DPI.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/AppData.h"
#include "core/CurTheme.h"
#include "core/MouseHighlight.h"
#include "core/Settings.h"
#include "core/Theme.h"
#include "platform/forms/Bitmap.h"
#include "platform/forms/PaintBox.h"
#include "platform/forms/SvgImage.h"
#include "platform/rtl/Utf.h"
#include "shell/CursorThemeName.h"
#include "shell/FormMain.h"
#include "shell/FormSettings.h"
#include "tests/common/TempFolder.h"
#include "tests/common/TestMonitors.h"
#include "tests/shell/ComboPick.h"
#include "tests/shell/SettingsWindowFixtures.h"
#include "tests/toolkit/ModalDriver.h"
#include "toolkit/ZelAppBarColorButton.h"
#include "toolkit/ZelCheckBox.h"
#include "toolkit/ZelColorPickerDialog.h"
#include "toolkit/ZelComboBox.h"
#include "toolkit/ZelExpander.h"
#include "toolkit/ZelGridView.h"
#include "toolkit/ZelItemBase.h"
#include "toolkit/ZelListView.h"
#include "toolkit/ZelPanel.h"
#include "toolkit/ZelSlider.h"

namespace {

// The working folder holds cursors\1.png .. cursors\<count>.png (copies of a shipped thumbnail) while
// the test runs; the names in `unreadable` are folders, which exist but cannot be read as files.
class TThumbnailFolder {
public:
  explicit TThumbnailFolder(int count, std::vector<int> unreadable = {}) {
    GetCurrentDirectoryW(MAX_PATH, FPrevious);
    CreateDirectoryW(FFolder.File(L"cursors").c_str(), nullptr);
    const std::wstring shipped = GetProgramFolder() + L"cursors\\1.png";
    for (int n = 1; n <= count; ++n) {
      const std::wstring name = FFolder.File(L"cursors\\" + std::to_wstring(n) + L".png");
      if (std::find(unreadable.begin(), unreadable.end(), n) != unreadable.end())
        CreateDirectoryW(name.c_str(), nullptr);
      else
        CopyFileW(shipped.c_str(), name.c_str(), FALSE);
    }
    SetCurrentDirectoryW(FFolder.Path().c_str());
  }
  ~TThumbnailFolder() { SetCurrentDirectoryW(FPrevious); }

private:
  TTempFolder FFolder;
  wchar_t FPrevious[MAX_PATH]{};
};

class CursorPage : public SettingsWindowFixture {
protected:
  TfrmSettings& Open() { return OpenOnPage(CursorPageIndex); }
};

TEST_F(CursorPage, TheStoredThemeSelectsItsOwnThumbnailNotOneWhoseNumberStartsIt) {
  struct TCase {
    const wchar_t* Theme;
    int Width;
    int Selected;
    const wchar_t* Stored;
  };
  TThumbnailFolder folder(12);
  for (const TCase& c :
       {TCase{L"cursors\\10_0.svg", 0, 9, L"cursors\\10_0.svg"}, TCase{L"cursors\\1_0.svg", 0, 0, L"cursors\\1_0.svg"},
        TCase{L"cursors\\12_2.svg", 2, 11, L"cursors\\12_2.svg"},
        // the name follows the stored width
        TCase{L"cursors\\3_0.svg", 1, 2, L"cursors\\3_1.svg"},
        // no thumbnail of its own: nothing selected, the name kept
        TCase{L"cursors\\13_0.svg", 0, -1, L"cursors\\13_0.svg"},
        TCase{L"D:\\my themes\\ring.svg", 0, -1, L"D:\\my themes\\ring.svg"}}) {
    SCOPED_TRACE(Utf16ToUtf8(c.Theme));
    FSettings.MouseTheme = c.Theme;
    FSettings.MouseWidth = c.Width;
    TfrmSettings& form = Open();
    ASSERT_EQ(form.grdMouseThemes->Count(), 12);
    EXPECT_EQ(form.grdMouseThemes->ItemIndex(), c.Selected);
    EXPECT_EQ(FSettings.MouseTheme, c.Stored);
    form.Free();
  }
}

TEST_F(CursorPage, TheBorderWidthAndAThumbnailMakeTheThemeNameTogether) {
  TThumbnailFolder folder(6);
  FSettings.MouseTheme = L"cursors\\2_0.svg";
  TfrmSettings& form = Open();
  PickRow(form.cmbBorderWidth, 1);  // "Medium"
  EXPECT_EQ(FSettings.MouseWidth, 1);
  EXPECT_EQ(FSettings.MouseTheme, L"cursors\\2_1.svg");
  form.grdMouseThemes->Select(form.grdMouseThemes->GetItem(4));  // thumbnail 5
  EXPECT_EQ(FSettings.MouseTheme, L"cursors\\5_1.svg");
  EXPECT_EQ(form.grdMouseThemes->ItemIndex(), 4);
}

// Only a trailing "_<digit>.svg" carries the width; any other name is the user's own and is kept whole
// (cutting five characters off it would name a file that is not there).
TEST_F(CursorPage, TheBorderWidthChangesOnlyTheWidthDigitOfTheThemeName) {
  struct TCase {
    const wchar_t* Theme;
    int Width;
    const wchar_t* After;
  };
  TfrmSettings& form = Open();
  for (const TCase& c :
       {TCase{L"cursors\\3_0.svg", 2, L"cursors\\3_2.svg"}, TCase{L"cursors\\11_2.svg", 0, L"cursors\\11_0.svg"},
        TCase{L"D:\\Themes\\ring_1.SVG", 2, L"D:\\Themes\\ring_2.SVG"},
        TCase{L"cursors\\mine.svg", 1, L"cursors\\mine.svg"}, TCase{L"cursors\\3_10.svg", 1, L"cursors\\3_10.svg"},
        TCase{L"cursors\\3_x.svg", 1, L"cursors\\3_x.svg"}, TCase{L"cursors\\3_0.svg.bak", 1, L"cursors\\3_0.svg.bak"},
        TCase{L"3.svg", 2, L"3.svg"}, TCase{L"_.svg", 2, L"_.svg"}, TCase{L"", 1, L""}}) {
    SCOPED_TRACE(Utf16ToUtf8(c.Theme));
    FSettings.MouseTheme = c.Theme;
    PickRow(form.cmbBorderWidth, c.Width);
    EXPECT_EQ(FSettings.MouseWidth, c.Width);
    EXPECT_EQ(FSettings.MouseTheme, c.After);
  }
}

// A combo box without a row picked stores nothing: a width of -1 would name "…_-1.svg".
TEST_F(CursorPage, AComboBoxWithNoRowPickedStoresNothing) {
  FSettings.MouseTheme = L"cursors\\2_1.svg";
  FSettings.MouseWidth = 1;
  FSettings.MouseClickMode = 2;
  TfrmSettings& form = Open();
  PickRow(form.cmbBorderWidth, -1);
  PickRow(form.cmbClickMode, -1);
  EXPECT_EQ(FSettings.MouseWidth, 1);
  EXPECT_EQ(FSettings.MouseTheme, L"cursors\\2_1.svg");
  EXPECT_EQ(FSettings.MouseClickMode, 2);
  PickRow(form.cmbClickMode, 3);
  EXPECT_EQ(FSettings.MouseClickMode, 3);
}

// What a control cannot show shows at the nearer end or as the row the program takes it for; loading
// writes none of it back, also where a slider's value changed (and so fired its event).
TEST_F(CursorPage, LoadingShowsWhatTheControlsCanShowAndKeepsTheSettings) {
  struct TCase {
    int Size, Alpha, Width, ClickMode;
    int ShownSize, ShownAlpha, ShownWidth, ShownClickMode;
  };
  TfrmSettings& form = Open();
  for (const TCase& c : {TCase{150, -20, 7, -1, 100, 0, 0, 0}, TCase{0, 100, 2, 3, 0, 100, 2, 3},
                         TCase{-5, 101, -1, 4, 0, 100, 0, 0}, TCase{37, 63, 1, 2, 37, 63, 1, 2}}) {
    SCOPED_TRACE(testing::Message() << c.Size << " " << c.Alpha << " " << c.Width << " " << c.ClickMode);
    FSettings.MouseTheme = L"cursors\\1_0.svg";
    FSettings.MouseSize = c.Size;
    FSettings.MouseAlpha = c.Alpha;
    FSettings.MouseWidth = c.Width;
    FSettings.MouseClickMode = c.ClickMode;
    form.LoadSettingsToControls();
    EXPECT_EQ(form.barMouseSize->Value(), c.ShownSize);
    EXPECT_EQ(FSettings.MouseSize, c.Size);
    EXPECT_EQ(form.barMouseOpacity->Value(), c.ShownAlpha);
    EXPECT_EQ(FSettings.MouseAlpha, c.Alpha);
    EXPECT_EQ(form.cmbBorderWidth->ItemIndex(), c.ShownWidth);
    EXPECT_EQ(FSettings.MouseWidth, c.Width);
    EXPECT_EQ(form.cmbClickMode->ItemIndex(), c.ShownClickMode);
    EXPECT_EQ(FSettings.MouseClickMode, c.ClickMode);
    EXPECT_FALSE(form.Initializing());
  }
}

TEST_F(CursorPage, EveryControlShowsItsSettingOnLoad) {
  FSettings.MouseShowBorder = false;
  FSettings.MouseShowBG = true;
  FSettings.MouseShowGlow = true;
  FSettings.MouseShowLColor = false;
  FSettings.MouseShowRColor = true;
  FSettings.MouseHighlightOnClick = true;
  FSettings.MouseColor = 0xFF102030;
  FSettings.MouseLColor = 0xFF405060;
  FSettings.MouseRColor = 0xFF708090;
  TfrmSettings& form = Open();
  EXPECT_FALSE(form.cbShowBorder->Checked());
  EXPECT_TRUE(form.cbShowBg->Checked());
  EXPECT_TRUE(form.cbShowGlow->Checked());
  EXPECT_FALSE(form.cbLeftClickColor->Checked());
  EXPECT_TRUE(form.cbRightClickColor->Checked());
  EXPECT_TRUE(form.cbOnlyClick->Checked());
  EXPECT_EQ(form.btnCurColor->ColorARGB(), 0xFF102030u);
  EXPECT_EQ(form.btnCurLeftColor->ColorARGB(), 0xFF405060u);
  EXPECT_EQ(form.btnCurRightColor->ColorARGB(), 0xFF708090u);
  EXPECT_EQ(form.cmbBorderWidth->Items(), (std::vector<std::wstring>{L"Thin", L"Medium", L"Thick"}));
  EXPECT_EQ(form.cmbClickMode->Items(),
            (std::vector<std::wstring>{L"Nothing", L"Shrink highlight", L"Expand highlight", L"Leave mark"}));
}

// A thumbnail that cannot be read keeps its place, so the numbers after it still name their themes.
TEST_F(CursorPage, AnUnreadableThumbnailLeavesItsCellBlankAndTheWindowOpens) {
  TThumbnailFolder folder(4, {3});
  FSettings.MouseTheme = L"cursors\\4_0.svg";
  TfrmSettings& form = Open();
  ASSERT_EQ(form.grdMouseThemes->Count(), 4);
  EXPECT_EQ(form.grdMouseThemes->GetItem(2)->Caption(), L"cursors\\3.png");
  EXPECT_EQ(form.grdMouseThemes->ItemIndex(), 3);
  form.grdMouseThemes->Select(form.grdMouseThemes->GetItem(2));
  EXPECT_EQ(FSettings.MouseTheme, L"cursors\\3_0.svg");
}

// The grid is as tall as its rows of thumbnails at whatever width and DPI the page has, and the check
// boxes below it stay inside the card.
TEST_F(CursorPage, TheThemeGridShowsAllItsThumbnailsAtAnyWidthAndDpi) {
  struct TCase {
    int Dpi;
    int WindowWidth;
  };
  TThumbnailFolder folder(12);
  for (const TCase& c : {TCase{96, 900}, TCase{96, 640}, TCase{96, 1500}, TCase{144, 1350}, TCase{144, 900}}) {
    SCOPED_TRACE(testing::Message() << c.Dpi << " DPI, width " << c.WindowWidth);
    TTestMonitors monitors({TestMonitor({0, 0, 2560, 1440}, c.Dpi)});
    TfrmSettings& form = Open();
    form.SetWidth(c.WindowWidth);
    for (bool reopened : {false, true}) {
      if (reopened) {  // collapsed, made wider, opened again
        form.ZelExpander5->Collapse();
        form.SetWidth(c.WindowWidth + 300);
        form.ZelExpander5->Expand();
      }
      TZelGridView& grid = *form.grdMouseThemes;
      const int cell = MulDiv(64, c.Dpi, 96);
      const int columns = (grid.Width() - 1) / cell;
      ASSERT_GT(columns, 0);
      EXPECT_EQ(grid.Height(), (12 + columns - 1) / columns * cell);
      EXPECT_LT(grid.Top() + grid.Height(), form.cbShowBorder->Top());
      EXPECT_LT(form.cbShowBorder->Top() + form.cbShowBorder->Height(), form.cbShowBg->Top());
      EXPECT_LT(form.cbShowBg->Top() + form.cbShowBg->Height(), form.cbShowGlow->Top());
      EXPECT_LE(form.cbShowGlow->Top() + form.cbShowGlow->Height(), form.ZelExpander5->Height());
      // The page below the card follows it.
      EXPECT_EQ(form.ZelBorder1->Top(), form.ZelExpander5->Top() + form.ZelExpander5->Height());
      EXPECT_GE(form.pnlMouse->Height(), form.ZelExpander7->Top() + form.ZelExpander7->Height());
    }
    form.Free();
  }
}

// The pointer stands with its tip on the centre of the preview, above it; the preview shows the halo
// in its colour around it.
TEST_F(CursorPage, ThePreviewShowsTheHaloWithThePointerOnItsCentre) {
  FSettings.MouseColor = 0xFF00FF00;
  FSettings.MouseAlpha = 100;
  FSettings.MouseShowBG = true;
  TfrmSettings& form = Open();
  EXPECT_EQ(form.imgCursor->Width(), 19);
  EXPECT_EQ(form.imgCursor->Left(), form.PaintBox1->Left() + form.PaintBox1->Width() / 2);
  EXPECT_EQ(form.imgCursor->Top(), form.PaintBox1->Top() + form.PaintBox1->Height() / 2);
  EXPECT_EQ(form.imgCursor->Parent(), form.PaintBox1->Parent());
  auto zOrder = [&](const TControl* control) {
    for (int i = 0; i < form.ZelPanel4->ControlCount(); ++i)
      if (form.ZelPanel4->Controls(i) == control)
        return i;
    return -1;
  };
  EXPECT_GT(zOrder(form.imgCursor), zOrder(form.PaintBox1));

  TBitmap strip(form.ZelPanel4->Width(), form.ZelPanel4->Height());
  form.ZelPanel4->PaintTo(strip.Canvas().Handle(), 0, 0);
  const int cx = form.imgCursor->Left(), cy = form.imgCursor->Top();
  auto channels = [](uint32_t pixel) {
    return std::vector<int>{int(pixel >> 16 & 0xFF), int(pixel >> 8 & 0xFF), int(pixel & 0xFF)};
  };
  const std::vector<int> halo = channels(strip.Pixel(cx - 6, cy - 6));  // left of the pointer
  EXPECT_GT(halo[1], halo[0] + 60);
  EXPECT_GT(halo[1], halo[2] + 60);
  EXPECT_EQ(channels(strip.Pixel(cx + 3, cy + 8)), (std::vector<int>{255, 255, 255}));  // inside the arrow
}

TEST(CursorThemeName, ThumbnailsAndThemesMatchByTheirWholeNumber) {
  EXPECT_EQ(CursorThemeOfThumbnail(L"cursors\\3.png", 1), L"cursors\\3_1.svg");
  EXPECT_TRUE(IsThemeOfThumbnail(L"cursors\\10_2.svg", L"cursors\\10.png"));
  EXPECT_FALSE(IsThemeOfThumbnail(L"cursors\\10_2.svg", L"cursors\\1.png"));
  EXPECT_FALSE(IsThemeOfThumbnail(L"cursors\\10.svg", L"cursors\\10.png"));
}

}  // namespace

namespace {

// The window on the running program with the halo switched on: every option reaches the halo at once.
class CursorPageOnProgram : public ProgramSettingsWindowFixture {
protected:
  CursorPageOnProgram()
      : ProgramSettingsWindowFixture(
            "{ \"FirstStart\": false, \"CurHighlightEnabled\": true, \"KeyHighlightEnabled\": false }") {}

  enum class THeld { None, Left, Right };
  // What the halo pushed last: its size, its constant alpha and its pixels.
  struct THaloShot {
    UINT Side = 0;
    uint8_t Alpha = 0;
    std::vector<uint32_t> Pixels;
    bool operator==(const THaloShot&) const = default;
  };
  static THaloShot Shot() {
    THaloShot shot;
    auto* picture = const_cast<Gdiplus::Bitmap*>(frmMouseHighlight->PushedPicture());
    shot.Alpha = frmMouseHighlight->PushedAlpha();
    if (!picture)
      return shot;
    shot.Side = picture->GetWidth();
    for (UINT y = 0; y < picture->GetHeight(); y += 2)
      for (UINT x = 0; x < picture->GetWidth(); x += 2) {
        Gdiplus::Color color;
        picture->GetPixel(static_cast<INT>(x), static_cast<INT>(y), &color);
        shot.Pixels.push_back(color.GetValue());
      }
    return shot;
  }
  static void Hold(THeld held, bool down) {
    if (held == THeld::Left)
      frmMouseHighlight->SetMouseLDown(down);
    if (held == THeld::Right)
      frmMouseHighlight->SetMouseRDown(down);
  }
};

TEST_F(CursorPageOnProgram, EveryOptionChangesItsSettingAndTheRunningHalo) {
  struct TCase {
    const char* Name;
    THeld Held;  // the halo shows the picture that the option changes
    std::function<void(TfrmSettings&)> Change;
    std::function<bool(const TSettings&)> Stored;
  };
  auto pick = [](TZelComboBox* TfrmSettings::*combo, int index) {
    return [=](TfrmSettings& form) { PickRow(form.*combo, index); };
  };
  const std::vector<TCase> cases{
      {"theme thumbnail", THeld::None,
       [](TfrmSettings& form) { form.grdMouseThemes->Select(form.grdMouseThemes->GetItem(1)); },
       [](const TSettings& s) { return s.MouseTheme == L"cursors\\2_0.svg"; }},
      // before the border is switched off
      {"border width", THeld::None, pick(&TfrmSettings::cmbBorderWidth, 2),
       [](const TSettings& s) { return s.MouseWidth == 2 && s.MouseTheme == L"cursors\\2_2.svg"; }},
      {"border", THeld::None, [](TfrmSettings& form) { form.cbShowBorder->Toggle(); },
       [](const TSettings& s) { return !s.MouseShowBorder; }},
      {"background", THeld::None, [](TfrmSettings& form) { form.cbShowBg->Toggle(); },
       [](const TSettings& s) { return !s.MouseShowBG; }},
      {"glow", THeld::None, [](TfrmSettings& form) { form.cbShowGlow->Toggle(); },
       [](const TSettings& s) { return s.MouseShowGlow; }},
      {"size", THeld::None, [](TfrmSettings& form) { form.barMouseSize->SetValue(80); },
       [](const TSettings& s) { return s.MouseSize == 80; }},
      {"opacity", THeld::None, [](TfrmSettings& form) { form.barMouseOpacity->SetValue(90); },
       [](const TSettings& s) { return s.MouseAlpha == 90; }},
      {"left click colour", THeld::Left, [](TfrmSettings& form) { form.cbLeftClickColor->Toggle(); },
       [](const TSettings& s) { return !s.MouseShowLColor; }},
      {"right click colour", THeld::Right, [](TfrmSettings& form) { form.cbRightClickColor->Toggle(); },
       [](const TSettings& s) { return !s.MouseShowRColor; }},
      {"click behaviour", THeld::Left, pick(&TfrmSettings::cmbClickMode, 1),
       [](const TSettings& s) { return s.MouseClickMode == 1; }},
      {"only when clicked", THeld::None, [](TfrmSettings& form) { form.cbOnlyClick->Toggle(); },
       [](const TSettings& s) { return s.MouseHighlightOnClick; }},
  };
  TfrmSettings& form = *frmSettings;
  ASSERT_NE(frmMouseHighlight, nullptr);
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Hold(c.Held, true);
    const THaloShot before = Shot();
    ASSERT_GT(before.Side, 0u);
    c.Change(form);
    EXPECT_TRUE(c.Stored(Main->Settings()));
    EXPECT_NE(Shot(), before);
    Hold(c.Held, false);
  }
}

// A theme name loading writes anew (the grid's item with the border width) reaches the running halo at
// once, not only at the next change.
TEST_F(CursorPageOnProgram, AThemeNameLoadingWritesAnewReachesTheRunningHalo) {
  TSettings& settings = Main->Settings();
  const int dpi = frmMouseHighlight->Monitor().PixelsPerInch;
  settings.MouseWidth = 0;
  settings.MouseTheme = L"cursors\\1_0.svg";
  Main->CurTheme().RecreateImages(dpi);
  frmMouseHighlight->UpdateImage();
  const THaloShot thin = Shot();
  settings.MouseTheme = L"cursors\\1_2.svg";  // a hand-edited file's name, of another width
  Main->CurTheme().RecreateImages(dpi);
  frmMouseHighlight->UpdateImage();
  ASSERT_NE(Shot(), thin);
  frmSettings->LoadSettingsToControls();
  EXPECT_EQ(settings.MouseTheme, L"cursors\\1_0.svg");
  EXPECT_EQ(Shot(), thin);
}

// Done applies the colour to the setting, its button and the halo; Cancel changes nothing.
TEST_F(CursorPageOnProgram, TheColourPickerAppliesDoneAndIgnoresCancel) {
  struct TCase {
    const char* Name;
    uint32_t TSettings::*Setting;
    TZelAppBarColorButton* TfrmSettings::*Button;
    THeld Held;
  };
  TfrmSettings& form = *frmSettings;
  TModalDriver driver;
  auto picker = [] { return dynamic_cast<TZelColorPickerDialog*>(TWinControl::FindControl(GetActiveWindow())); };
  uint32_t next = 0xFF123456;
  for (const TCase& c :
       {TCase{"colour", &TSettings::MouseColor, &TfrmSettings::btnCurColor, THeld::None},
        TCase{"left colour", &TSettings::MouseLColor, &TfrmSettings::btnCurLeftColor, THeld::Left},
        TCase{"right colour", &TSettings::MouseRColor, &TfrmSettings::btnCurRightColor, THeld::Right}}) {
    for (bool done : {false, true}) {
      SCOPED_TRACE(testing::Message() << c.Name << (done ? " done" : " cancel"));
      Hold(c.Held, true);
      const uint32_t before = Main->Settings().*c.Setting;
      const THaloShot haloBefore = Shot();
      const uint32_t chosen = next;
      next += 0x00202020;
      ASSERT_TRUE(driver.Run([&] { (form.*c.Button)->Click(); }, [&] { return picker() != nullptr; },
                             [&] {
                               driver.OnUiThread([&] { picker()->SetColorARGB(chosen); });
                               TModalDriver::Tap(done ? VK_RETURN : VK_ESCAPE);
                             }));
      const uint32_t expected = done ? chosen : before;
      EXPECT_EQ(Main->Settings().*c.Setting, expected);
      EXPECT_EQ((form.*c.Button)->ColorARGB(), done ? chosen : before);
      EXPECT_EQ(Shot() != haloBefore, done);
      Hold(c.Held, false);
    }
  }
}

}  // namespace

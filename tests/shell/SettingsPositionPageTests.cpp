// The Keystroke Position page: the preview's geometry, each control writing its setting, the monitor list,
// and the running keystroke overlay following the page.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/CurTheme.h"
#include "core/FormScreencast.h"
#include "core/OverlayPlacement.h"
#include "core/Settings.h"
#include "core/Theme.h"
#include "platform/forms/Bitmap.h"
#include "platform/forms/PaintBox.h"
#include "platform/forms/Screen.h"
#include "shell/FormMain.h"
#include "shell/FormSettings.h"
#include "shell/PositionPreviewLayout.h"
#include "tests/common/PumpMessages.h"
#include "tests/common/TestMonitors.h"
#include "tests/shell/ComboPick.h"
#include "tests/shell/SettingsWindowFixtures.h"
#include "toolkit/ZelComboBox.h"
#include "toolkit/ZelExpander.h"
#include "toolkit/ZelItemBase.h"
#include "toolkit/ZelListView.h"
#include "toolkit/ZelNumberBox.h"
#include "toolkit/ZelPanel.h"
#include "toolkit/ZelSlider.h"

namespace {

// Each case is traced on a 319 x 193 preview. In corner mode the box is 60 x 24 and moves over the
// 259 x 169 positions left to it: at 300/300 it sits at 258/168, and the default 298/297 maps to
// 256/166. In every case the wide cap sits 4 in from the box's top left corner, and the square cap
// sits 36 right of the wide cap.
TEST(PositionPreviewLayout, PlacesTheBoxAndCapsOnThePreview) {
  struct TCase {
    const char* Name;
    int Dpi, Mode, Horiz, Vert;
    TPreviewShape Box, WideCap, SquareCap;
    int BoxCorner, CapCorner;
  };
  // In bar mode the box keeps its 24 height, spans the full width from 0, and uses only the
  // vertical place. The two caps, 32 and 16 wide with a 4 gap, are centred as a pair: 133 to 185
  // on a 319-wide preview.
  const TCase cases[] = {
      {"defaults: lower right corner",
       96,
       0,
       298,
       297,
       {256, 166, 60, 24},
       {260, 170, 32, 16},
       {296, 170, 16, 16},
       4,
       2},
      {"0/0 touches the top left", 96, 0, 0, 0, {0, 0, 60, 24}, {4, 4, 32, 16}, {40, 4, 16, 16}, 4, 2},
      // Right edge 318 and bottom edge 192: one pixel inside the 319 x 193 preview.
      {"300/300 one pixel inside", 96, 0, 300, 300, {258, 168, 60, 24}, {262, 172, 32, 16}, {298, 172, 16, 16}, 4, 2},
      {"halves round to even", 96, 0, 150, 150, {129, 84, 60, 24}, {133, 88, 32, 16}, {169, 88, 16, 16}, 4, 2},
      {"bar spans the preview", 96, 1, 0, 300, {0, 168, 319, 24}, {133, 172, 32, 16}, {169, 172, 16, 16}, 4, 2},
      {"bar ignores the horizontal place",
       96,
       1,
       300,
       300,
       {0, 168, 319, 24},
       {133, 172, 32, 16},
       {169, 172, 16, 16},
       4,
       2},
      {"any mode but 0 is the bar", 96, 7, 12, 0, {0, 0, 319, 24}, {133, 4, 32, 16}, {169, 4, 16, 16}, 4, 2},
      {"corners follow the DPI", 144, 0, 0, 0, {0, 0, 60, 24}, {4, 4, 32, 16}, {40, 4, 16, 16}, 6, 3},
  };
  // SCOPED_TRACE labels every failed expectation with the case's name, so one loop can check all
  // cases.
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const TPositionPreviewLayout layout = GetPositionPreviewLayout(319, 193, c.Dpi, c.Mode, c.Horiz, c.Vert);
    // Any non-zero mode counts as the bar, as the case with mode 7 shows.
    EXPECT_EQ(layout.Bar, c.Mode != 0);
    EXPECT_EQ(layout.Box, c.Box);
    EXPECT_EQ(layout.WideCap, c.WideCap);
    EXPECT_EQ(layout.SquareCap, c.SquareCap);
    // The corner radii scale with the DPI: 4 and 2 at 96 become 6 and 3 at 144.
    EXPECT_EQ(layout.BoxCorner, c.BoxCorner);
    EXPECT_EQ(layout.CapCorner, c.CapCorner);
  }
}

// The centring holds at sizes other than the designer's 319 x 193.
TEST(PositionPreviewLayout, BarCapsStayCentredAtAnyPreviewSize) {
  for (const SIZE preview : {SIZE{319, 193}, SIZE{478, 289}, SIZE{200, 120}}) {
    SCOPED_TRACE(testing::Message() << preview.cx << " x " << preview.cy);
    const TPositionPreviewLayout layout = GetPositionPreviewLayout(preview.cx, preview.cy, 96, 1, 0, 150);
    const int capsLeft = layout.WideCap.Left;
    const int capsRight = layout.SquareCap.Left + layout.SquareCap.Width;
    // The left edge of the caps plus their right edge should equal the width if they are centred
    // exactly. A difference of up to 2 allows for an odd remainder after halving: at 319 the sum
    // is 318.
    EXPECT_LE(std::abs((capsLeft + capsRight) - preview.cx), 2);
    EXPECT_EQ(layout.Box.Width, preview.cx);
  }
}

// The window on objects of its own, opened on the position page.
class SettingsPositionPage : public SettingsWindowFixture {
protected:
  // Every test in this fixture starts on the position page, built on the fixture's own settings
  // object.
  TfrmSettings& Open() { return OpenOnPage(PositionPageIndex); }
  // The preview strip as painted, pixels 0xAARRGGBB.
  const TBitmap& PaintStrip(TfrmSettings& form) {
    // The bitmap is resized to the strip panel before each paint, so a strip that has changed size
    // after a layout change is still captured whole.
    FStrip.SetSize(form.ZelPanel2->Width(), form.ZelPanel2->Height());
    form.ZelPanel2->PaintTo(FStrip.Canvas().Handle(), 0, 0);
    return FStrip;
  }
  // The colour at the centre of a shape of the preview, opaque.
  uint32_t ColorAt(TfrmSettings& form, const TPreviewShape& shape) {
    // The point is the shape's centre, moved by the paint box's offset inside the strip panel.
    // Setting the top byte makes the alpha full, so the colour compares with the settings whatever
    // alpha the painting left.
    return FStrip.Pixel(form.pbPos->Left() + shape.Left + shape.Width / 2,
                        form.pbPos->Top() + shape.Top + shape.Height / 2) |
           0xFF000000;
  }
  // The layout is recomputed at 96 DPI from the current settings. This tells the test where the
  // preview should have drawn its shapes.
  TPositionPreviewLayout LayoutNow(TfrmSettings& form) {
    return GetPositionPreviewLayout(form.pbPos->Width(), form.pbPos->Height(), 96, FSettings.KeyMode,
                                    FSettings.KeyPosHoriz, FSettings.KeyPosVert);
  }

  TBitmap FStrip;
};

// The expected order from top to bottom is the strip, then the style card, then the timeout card.
TEST_F(SettingsPositionPage, ThePageShowsItsCardsWithTheStyleCardOpen) {
  TfrmSettings& form = Open();
  EXPECT_EQ(form.cmbKeyStyle->Items(), (std::vector<std::wstring>{L"Corner", L"Bar"}));
  EXPECT_TRUE(form.ZelExpander1->IsExpanded());
  EXPECT_EQ(form.barVertPos->Maximum(), 300);
  EXPECT_EQ(form.barHorizPos->Maximum(), 300);
  EXPECT_EQ(form.edtTimeout->Minimum(), 500);
  EXPECT_EQ(form.edtTimeout->Maximum(), 5000);
  // Strip, style card, timeout card from top to bottom.
  EXPECT_LT(form.ZelPanel2->Top(), form.ZelExpander1->Top());
  EXPECT_LT(form.ZelExpander1->Top(), form.ZelBorder22->Top());
  // The two position sliders show at once, and the page is fitted to the open card.
  EXPECT_LE(form.barHorizPos->Top() + form.barHorizPos->Height(), form.ZelExpander1->Height());
  EXPECT_GE(form.pnlPosition->Height(), form.ZelBorder22->Top() + form.ZelBorder22->Height());
  const int openHeight = form.pnlPosition->Height();
  // Collapsing the card must shrink the page, but never below the bottom of the timeout card.
  form.ZelExpander1->Collapse();
  EXPECT_LT(form.pnlPosition->Height(), openHeight);
  EXPECT_GE(form.pnlPosition->Height(), form.ZelBorder22->Top() + form.ZelBorder22->Height());
}

// What the controls cannot show shows at the nearer end; loading writes none of it back.
TEST_F(SettingsPositionPage, LoadingShowsTheSettingsAndKeepsThemWhereTheControlsCannot) {
  // Sliders cover 0 to 300 and the timeout box covers 500 to 5000. For example, 400/-5/100 is
  // shown as 300/0/500.
  struct TCase {
    int Mode, Vert, Horiz, Timeout;
    int ShownVert, ShownHoriz, ShownTimeout;
  };
  const TCase cases[] = {
      {1, 10, 290, 2500, 10, 290, 2500},
      {0, 400, -5, 100, 300, 0, 500},
      {0, 0, 300, 9000, 0, 300, 5000},
      {0, 297, 298, 0, 297, 298, 500},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Vert << "/" << c.Horiz << ", timeout " << c.Timeout);
    FSettings.KeyMode = c.Mode;
    FSettings.KeyPosVert = c.Vert;
    FSettings.KeyPosHoriz = c.Horiz;
    FSettings.KeyHideTimeout = c.Timeout;
    TfrmSettings& form = Open();
    EXPECT_EQ(form.cmbKeyStyle->ItemIndex(), c.Mode);
    EXPECT_EQ(form.barVertPos->Value(), c.ShownVert);
    EXPECT_EQ(form.barHorizPos->Value(), c.ShownHoriz);
    EXPECT_EQ(form.edtTimeout->ValueInt(), c.ShownTimeout);
    // The stored values must remain out of range after loading. Only user edits write settings.
    EXPECT_EQ(FSettings.KeyPosVert, c.Vert);
    EXPECT_EQ(FSettings.KeyPosHoriz, c.Horiz);
    EXPECT_EQ(FSettings.KeyHideTimeout, c.Timeout);
    // The window is freed and the pointer cleared after each case, so the next Open builds a new
    // window that loads the next case.
    frmSettings->Free();
    frmSettings = nullptr;
    PumpMessagesUntilIdle();
  }
}

TEST_F(SettingsPositionPage, EachControlWritesItsSettingAndThePreviewFollows) {
  TfrmSettings& form = Open();
  PaintStrip(form);
  EXPECT_EQ(ColorAt(form, LayoutNow(form).SquareCap), FSettings.KeyKeyColor);
  EXPECT_EQ(ColorAt(form, LayoutNow(form).WideCap), FSettings.KeyModifierKeyColor);

  // With both sliders at 0 the corner box sits at 0/0. This is why the pixel at x 1, y 12 lies
  // inside the box but left of the caps, which start at 4.
  form.barVertPos->SetValue(0);
  form.barHorizPos->SetValue(0);
  EXPECT_EQ(FSettings.KeyPosVert, 0);
  EXPECT_EQ(FSettings.KeyPosHoriz, 0);
  PaintStrip(form);
  const TPositionPreviewLayout corner = LayoutNow(form);
  EXPECT_EQ(corner.Box.Left, 0);
  EXPECT_EQ(ColorAt(form, corner.SquareCap), FSettings.KeyKeyColor);
  // Between the caps and the box's edge: the box's own colour.
  EXPECT_EQ(FStrip.Pixel(form.pbPos->Left() + 1, form.pbPos->Top() + 12) | 0xFF000000, FSettings.KeyBGColor);

  // Picking the bar must both store the mode and repaint the strip. The pixel two left of the
  // preview's right end is covered only by the full-width bar.
  PickRow(form.cmbKeyStyle, 1);
  EXPECT_EQ(FSettings.KeyMode, 1);
  PaintStrip(form);
  // The bar reaches the preview's right end, where the corner box was not.
  EXPECT_EQ(FStrip.Pixel(form.pbPos->Left() + form.pbPos->Width() - 2, form.pbPos->Top() + 12) | 0xFF000000,
            FSettings.KeyBGColor);
  EXPECT_EQ(ColorAt(form, LayoutNow(form).SquareCap), FSettings.KeyKeyColor);

  form.edtTimeout->SetValueInt(3200);
  EXPECT_EQ(FSettings.KeyHideTimeout, 3200);
  // An entry above the maximum is stored clamped to 5000, not as typed.
  form.edtTimeout->SetValueInt(20000);
  EXPECT_EQ(FSettings.KeyHideTimeout, 5000);
}

// A combo box without a chosen row stores nothing (a style or monitor of -1 would break the overlay).
TEST_F(SettingsPositionPage, APickOfNoRowIsIgnored) {
  // Two test monitors give the monitor list a second row, so a pick of row 1 and a pick of no row
  // can be told apart.
  FSettings.KeyMode = 1;
  TTestMonitors monitors({TestMonitor({0, 0, 1920, 1080}), TestMonitor({1920, 0, 3840, 1080})});
  FSettings.KeyMonitor = 1;
  TfrmSettings& form = Open();
  PickRow(form.cmbKeyStyle, -1);
  PickRow(form.cmbMonitor, -1);
  EXPECT_EQ(FSettings.KeyMode, 1);
  EXPECT_EQ(FSettings.KeyMonitor, 1);
  PickRow(form.cmbMonitor, 0);
  EXPECT_EQ(FSettings.KeyMonitor, 0);
  // The window is freed inside the scope of the test monitors, so it is gone before the real
  // monitor list is restored.
  form.Free();  // while the test monitors are in place
  frmSettings = nullptr;
}

// Unlike the position values, a monitor index beyond the list is written back on opening: 3
// becomes 0, and the combo box shows the first row.
TEST_F(SettingsPositionPage, AMonitorThatIsGoneFallsBackToTheFirst) {
  TTestMonitors monitors({TestMonitor({0, 0, 1920, 1080}), TestMonitor({1920, 0, 3840, 1080}, 144)});
  FSettings.KeyMonitor = 3;
  TfrmSettings& form = Open();
  EXPECT_EQ(FSettings.KeyMonitor, 0);
  EXPECT_EQ(form.cmbMonitor->Items(), (std::vector<std::wstring>{L"Monitor 1", L"Monitor 2"}));
  EXPECT_EQ(form.cmbMonitor->ItemIndex(), 0);
  EXPECT_EQ(form.cmbMonitor->DisplayText(), L"Monitor 1");
  form.Free();
  frmSettings = nullptr;
}

// The window on a real main form, with the keystroke overlay switched on.
class ProgramPositionPage : public ProgramSettingsWindowFixture {
protected:
  ProgramPositionPage()
      : ProgramSettingsWindowFixture(
            "{ \"FirstStart\": false, \"CurHighlightEnabled\": false, \"KeyHighlightEnabled\": false }") {}
  // The overlay is switched on through the tray action, and only when it is off, so that a second
  // call does not toggle it off again.
  TfrmScreencast& OverlayOn() {
    if (!Main->IsKeyHighlightOn())
      Main->actKeystroke->Execute();
    EXPECT_NE(frmScreencast, nullptr);
    // The overlay reads no real modifier keys, so keys held on the test machine cannot change the
    // frames.
    frmScreencast->ModifierReader = [] { return TModifierState{}; };
    return *frmScreencast;
  }
  // A key press, and the overlay's window once its first frame has been pushed.
  RECT PressKey(TfrmScreencast& overlay, WORD key) {
    // Because the frame count is recorded before the key goes in, the window rectangle is read
    // only after the overlay has placed itself for this key.
    const int frames = overlay.PushedFrames();
    MSG msg{};
    msg.message = WM_KEYDOWN;
    msg.wParam = key;
    overlay.ProcessKeyUpDownMessage(msg);
    EXPECT_TRUE(PumpMessagesUntil([&] { return overlay.PushedFrames() > frames; }, 2000));
    RECT rect{};
    GetWindowRect(overlay.Handle(), &rect);
    return rect;
  }
  // The window stands where the settings put it now.
  void ExpectPlacedBySettings(const RECT& window) {
    const TSettings& settings = Main->Settings();
    // The expected position is computed from the monitor's work area, the overlay's actual size
    // and the current settings, so the check holds for any key size.
    const POINT place =
        OverlayWindowPos(Screen.Monitors(settings.KeyMonitor).WorkareaRect, window.right - window.left,
                         window.bottom - window.top, settings.KeyMode != 0, settings.KeyPosHoriz, settings.KeyPosVert);
    EXPECT_EQ(window.left, place.x);
    EXPECT_EQ(window.top, place.y);
  }
};

TEST_F(ProgramPositionPage, TheOverlayTakesItsNewPlaceWhenItNextPlacesItself) {
  TfrmSettings& form = *frmSettings;
  TfrmScreencast& overlay = OverlayOn();
  RECT before = PressKey(overlay, 'A');
  ExpectPlacedBySettings(before);

  // Moving the sliders does not move a shown overlay at once. The new place is checked at the next
  // key press.
  form.barVertPos->SetValue(0);
  form.barHorizPos->SetValue(0);
  RECT moved = PressKey(overlay, 'B');
  EXPECT_EQ(Main->Settings().KeyPosVert, 0);
  ExpectPlacedBySettings(moved);
  EXPECT_LT(moved.top, before.top);
  EXPECT_LT(moved.left, before.left);

  PickRow(form.cmbKeyStyle, 1);
  PumpMessagesUntilIdle();
  RECT bar = PressKey(overlay, 'C');
  EXPECT_EQ(Main->Settings().KeyMode, 1);
  // The bar is compared with the monitor's full bounds, not with the work area used for the
  // placement.
  const RECT monitor = Screen.Monitors(Main->Settings().KeyMonitor).BoundsRect;
  EXPECT_EQ(bar.right - bar.left, monitor.right - monitor.left);
}

TEST_F(ProgramPositionPage, TheHideTimeoutReachesTheRunningOverlayAtOnce) {
  TfrmSettings& form = *frmSettings;
  TfrmScreencast& overlay = OverlayOn();
  PressKey(overlay, 'A');
  ASSERT_TRUE(overlay.HideTimer().Enabled());
  // The new timeout must reach the running overlay's timer without stopping a hide that is already
  // counting.
  form.edtTimeout->SetValueInt(4200);
  EXPECT_EQ(Main->Settings().KeyHideTimeout, 4200);
  EXPECT_EQ(overlay.Timeout(), 4200u);
  EXPECT_TRUE(overlay.HideTimer().Enabled());  // counting afresh, not stopped
}

// With no overlay, changing the timeout must not create one. The overlay built later reads the
// stored value.
TEST_F(ProgramPositionPage, WithTheOverlayOffOnlyTheSettingChangesAndANewOverlayReadsIt) {
  TfrmSettings& form = *frmSettings;
  ASSERT_EQ(frmScreencast, nullptr);
  form.edtTimeout->SetValueInt(2700);
  EXPECT_EQ(Main->Settings().KeyHideTimeout, 2700);
  EXPECT_EQ(frmScreencast, nullptr);
  EXPECT_EQ(OverlayOn().Timeout(), 2700u);
}

TEST_F(ProgramPositionPage, ADisplayChangeRelistsTheMonitorsOfTheOpenWindow) {
  TfrmSettings& form = *frmSettings;
  EXPECT_EQ(form.cmbMonitor->Items().size(), static_cast<size_t>(Screen.MonitorCount()));
  {
    // The inner scope ends the three test monitors before the second display change, so the list
    // goes back to the real monitors.
    TTestMonitors monitors(
        {TestMonitor({0, 0, 1920, 1080}), TestMonitor({1920, 0, 3840, 1080}), TestMonitor({-1280, 0, 0, 1024})});
    // The display change is sent to the main form, which must pass it on to the open settings
    // window.
    SendMessageW(Main->Handle(), WM_DISPLAYCHANGE, 32, MAKELPARAM(1920, 1080));
    EXPECT_EQ(form.cmbMonitor->Items(), (std::vector<std::wstring>{L"Monitor 1", L"Monitor 2", L"Monitor 3"}));
    PickRow(form.cmbMonitor, 2);
    EXPECT_EQ(Main->Settings().KeyMonitor, 2);
  }
  // Back to the one monitor: the third is gone, and the overlay goes back to the first.
  SendMessageW(Main->Handle(), WM_DISPLAYCHANGE, 32, MAKELPARAM(1920, 1080));
  EXPECT_EQ(form.cmbMonitor->Items().size(), static_cast<size_t>(Screen.MonitorCount()));
  // Index 2 no longer exists after the change, so the setting and the combo box both fall back to
  // the first monitor.
  EXPECT_EQ(Main->Settings().KeyMonitor, 0);
  EXPECT_EQ(form.cmbMonitor->ItemIndex(), 0);
}

}  // namespace

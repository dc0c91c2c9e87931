// The backdrop on a real form: what it asks of the desktop window manager for each Windows build and
// material (recorded behind the system-call seam, since Wine shows none of it), the caption-less frame
// and its hit test, the theme, and the DPI it hands down.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/forms/Form.h"
#include "platform/rtl/RegistryKey.h"
#include "platform/rtl/Utf.h"
#include "tests/common/PumpMessages.h"
#include "tests/common/RecordingSystemCalls.h"
#include "tests/toolkit/PainterFixture.h"
#include "toolkit/ZelBorder.h"
#include "toolkit/ZelColorUtils.h"
#include "toolkit/ZelFormStyleBackdrop.h"
#include "toolkit/ZelGraphicControl.h"
#include "toolkit/ZelPanel.h"
#include "toolkit/ZelScrollBox.h"
#include "toolkit/ZelSplitter.h"
#include "toolkit/ZelTitlebar.h"

namespace {

using TCalls = std::vector<std::string>;

// Keeps, in order, only the recorded calls that begin with "attribute", so the tests compare
// attribute requests without the other recorded system calls.
TCalls AttributeCalls(const TCalls& calls) {
  TCalls picked;
  for (const std::string& call : calls)
    if (call.rfind("attribute", 0) == 0)
      picked.push_back(call);
  return picked;
}

// Makes the protected FormWndProc callable, so a test can hand a message straight to the
// backdrop's form hook and read back whether it was handled.
class TProbeBackdrop : public TZelFormStyleBackdrop {
public:
  using TZelFormStyleBackdrop::TZelFormStyleBackdrop;
  using TZelFormStyleBackdrop::FormWndProc;
};

// Each test gets a fresh 400 x 300 form at (100, 100) with no owner; TearDown frees whatever Form
// points to, so a test that frees the form itself must leave a new one there.
class BackdropTest : public PainterTest {
protected:
  void SetUp() override {
    PainterTest::SetUp();
    Form = new TForm(nullptr);
    Form->SetBounds(100, 100, 400, 300);
  }
  void TearDown() override {
    Form->Free();
    PainterTest::TearDown();
  }
  TZelFormStyleBackdrop* MakeBackdrop() { return new TZelFormStyleBackdrop(Form); }

  TForm* Form = nullptr;
};

// Sets the per-user "apps use the light theme" value and puts the old state back afterwards.
class TAppsThemeValue {
public:
  TAppsThemeValue() {
    FKey = TRegistryKey::Create(HKEY_CURRENT_USER, TWindowsThemeManager::PersonalizeKeyPath, KEY_ALL_ACCESS);
    DWORD size = sizeof(FOld);
    // FHadValue is true only if the query succeeded; a missing value leaves FOld at 0 and makes
    // the destructor delete the value instead of writing it back.
    FHadValue = RegQueryValueExW(FKey.Get(), L"AppsUseLightTheme", nullptr, nullptr, reinterpret_cast<BYTE*>(&FOld),
                                 &size) == ERROR_SUCCESS;
  }
  ~TAppsThemeValue() {
    if (FHadValue)
      Set(FOld);
    else
      RegDeleteValueW(FKey.Get(), L"AppsUseLightTheme");
  }
  void Set(DWORD value) {
    RegSetValueExW(FKey.Get(), L"AppsUseLightTheme", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof(value));
  }

private:
  TRegistryKey FKey;
  DWORD FOld = 0;
  bool FHadValue = false;
};

}  // namespace

TEST_F(BackdropTest, EachMaterialAsksForWhatItsWindowsBuildCanShow) {
  using T = TZelBackdropType;
  struct TCase {
    DWORD Build;
    TZelBackdropType Type;
    TCalls Attributes;
    bool Glass;
  };
  const TCalls mica1029{"attribute 1029 = 1", "attribute 20 = 0"};
  // Builds 0 and 19045 ask for nothing and stay off glass; 22000 answers Mica, Acrylic and Tabbed
  // with one and the same pair of attribute writes; 22523 writes a different value for each of
  // those three; Solid never turns glass on, and OldAcrylic on 22523 is glass without any
  // attribute write.
  const std::vector<TCase> cases = {
      {0, T::Mica, {}, false},          {0, T::Acrylic, {}, false},         {0, T::Tabbed, {}, false},
      {19045, T::Mica, {}, false},      {19045, T::Tabbed, {}, false},      {19045, T::Solid, {}, false},
      {19045, T::Tinted, {}, false},    {22000, T::Mica, mica1029, true},   {22000, T::Acrylic, mica1029, true},
      {22000, T::Tabbed, mica1029, true}, {22000, T::Solid, {}, false},
      {22523, T::Mica, {"attribute 38 = 2", "attribute 20 = 0"}, true},
      {22523, T::Acrylic, {"attribute 38 = 3", "attribute 20 = 0"}, true},
      {22523, T::Tabbed, {"attribute 38 = 4", "attribute 20 = 0"}, true},
      {22523, T::OldAcrylic, {}, true},
  };
  for (const TCase& c : cases) {
    // The recorder for this case's build is set up before the backdrop exists, and the calls made
    // while constructing are cleared, so only those of SetBackdropType are compared.
    TRecordingSystemCalls calls(c.Build);
    auto* backdrop = MakeBackdrop();
    calls.Calls.clear();
    backdrop->SetBackdropType(c.Type);
    const std::string name = std::to_string(c.Build) + " type " + std::to_string(static_cast<int>(c.Type));
    EXPECT_EQ(AttributeCalls(calls.Calls), c.Attributes) << name;
    EXPECT_EQ(backdrop->DrawOnGlass(), c.Glass) << name;
    EXPECT_EQ(Form->GlassFrame().Enabled, c.Glass) << name;
    // Off glass the form takes the painter's background, except for the tinted material, whose
    // colour is not checked here.
    if (!c.Glass && c.Type != T::Tinted) {
      EXPECT_EQ(Form->Color(), 0xF3F3F3u) << name;  // the painter's light background
    }
    backdrop->Free();
  }
}

TEST_F(BackdropTest, TheOldAcrylicGetsItsAccentPolicyWithAPointerSizedRecord) {
  TRecordingSystemCalls calls(19045);
  auto* backdrop = MakeBackdrop();
  // Old acrylic drops the form's border and leaves one composition call last; the recorded size of
  // 16 goes with the static_assert that the record's SizeOfData field is as wide as a pointer.
  backdrop->SetBackdropType(TZelBackdropType::OldAcrylic);
  EXPECT_EQ(Form->BorderStyle(), bsNone);
  ASSERT_FALSE(calls.Calls.empty());
  EXPECT_EQ(calls.Calls.back(),
            "composition 19 accent 4 flags 480 colour C8F3F3F3 size 16");
  static_assert(sizeof(TWindowCompositionAttributeData::SizeOfData) == sizeof(void*));

  backdrop->SetBackdropType(TZelBackdropType::Solid);
  EXPECT_EQ(Form->BorderStyle(), bsSizeable);
  calls.Calls.clear();
  backdrop->SetAcrylicOpacity(100);  // not the old acrylic: nothing to apply
  EXPECT_TRUE(calls.Calls.empty());
  backdrop->Free();
}

TEST_F(BackdropTest, TheCaptionGoesAndTheTopFrameAnswersAsAResizeBand) {
  TRecordingSystemCalls calls(19045);
  auto* backdrop = new TProbeBackdrop(Form);
  Form->Show();
  PumpMessagesUntilIdle();
  RECT window{};
  GetWindowRect(Form->Handle(), &window);
  POINT clientTop{0, 0};
  ClientToScreen(Form->Handle(), &clientTop);
  EXPECT_EQ(clientTop.y, window.top);  // the client area starts at the window's top edge
  // While not maximised the form keeps one pixel of top padding; maximised, it has none.
  EXPECT_EQ(Form->Padding().Top, 1);

  // frame is the sizing-border thickness at 96 DPI. The second case lies at twice that width from
  // the left and is still HTTOPLEFT, so the corner zone reaches further along the top than the
  // frame is thick; ten pixels below the frame the point is client area.
  const int frame = SystemMetricForDpi(SM_CYFRAME, 96) + SystemMetricForDpi(SM_CXPADDEDBORDER, 96);
  const int middle = (window.left + window.right) / 2;
  struct TCase {
    POINT At;
    LRESULT Expected;
  };
  const std::vector<TCase> cases = {
      {{window.left + 1, window.top + 1}, HTTOPLEFT},
      {{window.left + 2 * frame, window.top + frame}, HTTOPLEFT},
      {{middle, window.top}, HTTOP},
      {{window.right - 2, window.top + 2}, HTTOPRIGHT},
      {{middle, window.top + frame + 10}, HTCLIENT},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(SendMessageW(Form->Handle(), WM_NCHITTEST, 0, MAKELPARAM(c.At.x, c.At.y)), c.Expected)
        << c.At.x - window.left << ", " << c.At.y - window.top;

  Form->SetWindowState(wsMaximized);
  PumpMessagesUntilIdle();
  GetWindowRect(Form->Handle(), &window);
  // handled starts true so the check below proves FormWndProc cleared it.
  bool handled = true;
  backdrop->FormWndProc(WM_NCHITTEST, 0, MAKELPARAM((window.left + window.right) / 2, window.top + 2), handled);
  EXPECT_FALSE(handled);  // a maximised form is left to Windows
  EXPECT_EQ(Form->Padding().Top, 0);
}

TEST_F(BackdropTest, AFormOfFixedWidthLosesItsCaptionToo) {
  TRecordingSystemCalls calls(19045);
  // Constraints that fix the width at 400, set and shown before the backdrop exists, still let the
  // caption go, and the width stays 400.
  Form->SetConstraints({400, 0, 400, 0});
  Form->Show();
  MakeBackdrop();
  RECT window{};
  GetWindowRect(Form->Handle(), &window);
  POINT clientTop{0, 0};
  ClientToScreen(Form->Handle(), &clientTop);
  EXPECT_EQ(clientTop.y, window.top);
  EXPECT_EQ(window.right - window.left, 400);
}

TEST_F(BackdropTest, AnAutomaticThemeFollowsWindowsAndAFixedOneKeepsThePainter) {
  TRecordingSystemCalls calls(19045);
  TAppsThemeValue apps;
  // AppsUseLightTheme 1 gives a light backdrop; after it becomes 0, the ImmersiveColorSet setting
  // change turns an automatic backdrop and the painter dark and paints the form 0x202020.
  apps.Set(1);
  auto* backdrop = MakeBackdrop();
  backdrop->SetTheme(thAuto);
  EXPECT_FALSE(backdrop->IsDark());
  apps.Set(0);
  SendMessageW(Form->Handle(), WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"ImmersiveColorSet"));
  EXPECT_TRUE(backdrop->IsDark());
  EXPECT_TRUE(Painter->DarkMode());
  EXPECT_EQ(Form->Color(), 0x202020u);

  backdrop->SetTheme(thLight);
  Painter->SetDarkMode(true);  // a dialog's backdrop decided last
  // A fixed light theme ignores the setting change: the painter stays dark, as set just before,
  // and the backdrop stays light.
  SendMessageW(Form->Handle(), WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"ImmersiveColorSet"));
  EXPECT_TRUE(Painter->DarkMode());
  EXPECT_FALSE(backdrop->IsDark());
}

// A fixed theme takes a new accent colour from a change of Windows' colours, into the painter before the theme
// handler runs (the About page's logo reads it there), but not Windows' light or dark look.
TEST_F(BackdropTest, AFixedThemeTakesWindowsNewAccentColourButNotItsLightOrDarkLook) {
  TRecordingSystemCalls calls(19045);
  TAppsThemeValue apps;
  // Both fixed themes are tried; for each, the accent in the fixture's colour source changes and
  // the registry flips the other way in one setting change, and only the accent must follow.
  for (const bool dark : {false, true}) {
    apps.Set(dark ? 0 : 1);  // Windows looks as the theme at first
    FSources->SetDword(DwmKey, L"AccentColor", 0xFFD77800);
    auto* backdrop = MakeBackdrop();
    backdrop->SetTheme(dark ? thDark : thLight);
    const uint32_t before = Painter->FActiveColor;
    uint32_t seen = 0;
    backdrop->OnThemeChanged = [&](TComponent*) { seen = Painter->FActiveColor; };
    FSources->SetDword(DwmKey, L"AccentColor", 0xFF1C2BC4);
    apps.Set(dark ? 1 : 0);  // Windows turns the other way at the same time
    SendMessageW(Form->Handle(), WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"ImmersiveColorSet"));
    // The new accent differs from the old one and matches GetSystemAccentColor for the chosen
    // theme, converted to ARGB.
    EXPECT_NE(Painter->FActiveColor, before) << dark;
    EXPECT_EQ(Painter->FActiveColor, TColorToARGB(GetSystemAccentColor(dark))) << dark;
    EXPECT_EQ(seen, Painter->FActiveColor) << dark;
    EXPECT_EQ(Painter->DarkMode(), dark);
    EXPECT_EQ(backdrop->IsDark(), dark);
    EXPECT_EQ(Form->Color(), dark ? 0x202020u : 0xF3F3F3u);
    backdrop->Free();
  }
}

// Windows broadcasts many setting changes; only those that can alter the look apply it again.
TEST_F(BackdropTest, OnlySettingChangesOfTheLookApplyItAgain) {
  TRecordingSystemCalls calls(19045);
  auto* backdrop = MakeBackdrop();
  int applied = 0;
  backdrop->OnThemeChanged = [&](TComponent*) { ++applied; };
  const struct {
    WPARAM Parameter;
    const wchar_t* Area;
    bool Applies;
  } cases[] = {
      {0, L"ImmersiveColorSet", true},
      {0, L"immersivecolorset", true},
      {SPI_SETHIGHCONTRAST, nullptr, true},
      {SPI_SETDESKWALLPAPER, nullptr, true},
      {0, nullptr, false},
      {0, L"intl", false},
      {0, L"Environment", false},
      {0, L"Policy", false},
      {SPI_SETWORKAREA, nullptr, false},
      {SPI_SETNONCLIENTMETRICS, L"WindowMetrics", false},
  };
  // applied is reset for each message, so every case must fire OnThemeChanged exactly once or not
  // at all. The area name matches in either letter case; a null area with a zero parameter, other
  // named areas, the work area and non-client metrics leave the look alone, while high contrast
  // and wallpaper changes apply it.
  for (const auto& c : cases) {
    applied = 0;
    SendMessageW(Form->Handle(), WM_SETTINGCHANGE, c.Parameter, reinterpret_cast<LPARAM>(c.Area));
    EXPECT_EQ(applied, c.Applies ? 1 : 0) << c.Parameter << " " << (c.Area ? Utf16ToUtf8(c.Area) : "");
  }
  backdrop->Free();
}

TEST_F(BackdropTest, InitControlReachesEveryToolkitControlOfTheForm) {
  TRecordingSystemCalls calls(22523);
  auto* panel = new TZelPanel(Form);
  panel->SetParent(Form);
  auto* card = new TZelBorder(Form);
  card->SetParent(panel);
  auto* label = new TZelGraphicControl(Form);
  label->SetParent(card);
  auto* splitter = new TZelSplitter(Form);
  splitter->SetParent(Form);
  auto* scrollBox = new TZelScrollBox(Form);
  scrollBox->SetParent(Form);
  auto* page = new TZelPanel(Form);
  auto* row = new TZelBorder(Form);
  row->SetParent(page);
  // page gets no SetParent call; it and row are reached only through AddPanel.
  scrollBox->AddPanel(page);
  auto* backdrop = MakeBackdrop();
  // One call from the form at 144 DPI must set the DPI of every toolkit control below it, the
  // scroll box's own scroll bar included, and mark them to draw on glass; the graphic control's
  // glass flag is not checked.
  backdrop->InitControl(Form, 144);
  for (TZelControl* control : {static_cast<TZelControl*>(panel), static_cast<TZelControl*>(card),
                               static_cast<TZelControl*>(page), static_cast<TZelControl*>(row),
                               static_cast<TZelControl*>(scrollBox->ScrollBar())}) {
    EXPECT_EQ(control->Dpi(), 144);
    EXPECT_TRUE(control->DrawOnGlass());  // Mica on this build
  }
  EXPECT_EQ(label->Dpi(), 144);
  EXPECT_EQ(splitter->Dpi(), 144);
  EXPECT_TRUE(splitter->DrawOnGlass());
  EXPECT_TRUE(scrollBox->ScrollBox()->DrawOnGlass());
}

TEST_F(BackdropTest, TheHookLeavesTheFormWhenTheBackdropGoesAndAFormCanGoFirst) {
  TRecordingSystemCalls calls(19045);
  auto* backdrop = MakeBackdrop();
  Form->Show();
  // Freed while the form still lives, the backdrop must take its hook off the form.
  backdrop->Free();
  Form->SetWidth(Form->Width() + 1);  // the frame is computed again, by the system alone
  RECT window{};
  GetWindowRect(Form->Handle(), &window);
  POINT clientTop{0, 0};
  ClientToScreen(Form->Handle(), &clientTop);
  EXPECT_GT(clientTop.y, window.top);  // the caption is back

  MakeBackdrop();  // owned by the form, freed after the form's window part is gone
  Form->Free();
  // Form now points at a freed form, so a new one is put there for TearDown to free.
  Form = new TForm(nullptr);
}

TEST_F(BackdropTest, TheTitleBarFollowsActivationAndGlassAndLeavesTheTopBandToTheForm) {
  TRecordingSystemCalls calls(22523);
  auto* titlebar = new TZelTitlebar(Form);
  titlebar->SetParent(Form);
  auto* backdrop = MakeBackdrop();
  backdrop->SetTitlebar(titlebar);
  backdrop->SetBackdropType(TZelBackdropType::Mica);
  EXPECT_FALSE(titlebar->ShowButtonCaption());  // on glass the caption buttons show no face
  backdrop->SetBackdropType(TZelBackdropType::Solid);
  EXPECT_TRUE(titlebar->ShowButtonCaption());
  // WM_ACTIVATEAPP sent to the form sets the title bar's Active state.
  SendMessageW(Form->Handle(), WM_ACTIVATEAPP, FALSE, 0);
  EXPECT_FALSE(titlebar->Active());
  SendMessageW(Form->Handle(), WM_ACTIVATEAPP, TRUE, 0);
  EXPECT_TRUE(titlebar->Active());

  Form->Show();
  PumpMessagesUntilIdle();
  RECT window{};
  GetWindowRect(Form->Handle(), &window);
  // TopResizeBand gives the depth of the form's top resize band; a point exactly that many pixels
  // down is left to the form, as HTTRANSPARENT, while two pixels further it belongs to the title
  // bar.
  const int band = TopResizeBand(*Form);
  ASSERT_GT(band, 0);
  const int middle = (window.left + window.right) / 2;
  EXPECT_EQ(SendMessageW(titlebar->Handle(), WM_NCHITTEST, 0, MAKELPARAM(middle, window.top + band)), HTTRANSPARENT);
  EXPECT_NE(SendMessageW(titlebar->Handle(), WM_NCHITTEST, 0, MAKELPARAM(middle, window.top + band + 2)),
            HTTRANSPARENT);
  titlebar->Free();  // the title bar may go first
  // After the title bar is freed the backdrop no longer holds it, and this activation message must
  // not reach it.
  SendMessageW(Form->Handle(), WM_ACTIVATEAPP, FALSE, 0);
  EXPECT_EQ(backdrop->Titlebar(), nullptr);
}

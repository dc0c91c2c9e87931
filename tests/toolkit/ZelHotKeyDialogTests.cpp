// The shortcut-capture dialog, run modally by TZelHotKey::GetHotKey while a second thread types with
// SendInput and clicks its buttons; a timer on the dialog's own thread takes the snapshots.
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

#include "platform/forms/Form.h"
#include "platform/win/KeyboardCapture.h"
#include "tests/common/InjectedInput.h"
#include "tests/common/NearColor.h"
#include "tests/common/PumpMessages.h"
#include "tests/common/ScreenShot.h"
#include "tests/common/TestMonitors.h"
#include "tests/toolkit/ModalDriver.h"
#include "tests/toolkit/PainterFixture.h"
#include "toolkit/HotKeyCapture.h"
#include "toolkit/ZelHotKey.h"
#include "toolkit/ZelHotKeyDialog.h"

namespace {

void SendKey(WORD key, bool down) { TModalDriver::Key(key, down); }

TEST(HotKeyCaptureTest, ModifiersFollowTheKeysAndTheLastOtherKeyStays) {
  TZelHotKey hotKey(nullptr, L"TapglowCaptureTest");
  THotKeyCapture capture(false, true, false, false);  // Ctrl held when the capture began
  EXPECT_TRUE(capture.KeyEvent(true, 'K', hotKey));
  EXPECT_EQ(hotKey.GetHotKeyText(), L"Ctrl+K");
  EXPECT_TRUE(capture.KeyEvent(true, VK_RSHIFT, hotKey));  // a modifier alone keeps the key
  EXPECT_EQ(hotKey.GetHotKeyText(), L"Ctrl+Shift+K");
  EXPECT_TRUE(capture.KeyEvent(false, VK_RSHIFT, hotKey));
  EXPECT_EQ(hotKey.GetHotKeyText(), L"Ctrl+Shift+K");  // a key-up changes only the flags
  // The Ctrl key went down before the capture: its release goes on to the system.
  EXPECT_FALSE(capture.KeyEvent(false, VK_LCONTROL, hotKey));
  EXPECT_TRUE(capture.KeyEvent(true, 'Q', hotKey));
  EXPECT_EQ(hotKey.GetHotKeyText(), L"Q");
  EXPECT_TRUE(capture.KeyEvent(false, 'Q', hotKey));
}

// What the dialog showed after one step of the script.
struct TSnapshot {
  std::wstring Shortcut;
  bool SaveEnabled = false;
  bool OwnerEnabled = false;
  std::wstring Info;
};

class HotKeyDialogTest : public PainterTest {
protected:
  void SetUp() override {
    PainterTest::SetUp();
    Owner = new TForm(nullptr);
    Owner->SetCaption(L"Owner");
    Owner->SetBounds(100, 100, 700, 560);
    Owner->Show();
    SetForegroundWindow(Owner->Handle());
    // Wine takes in the X focus of the new front window a little later, with no message to wait for, and
    // then reads the keys' state from X again: a Ctrl held with SendInput before that would be let go.
    // It mostly comes within 5 ms, also on a busy machine; the wait leaves a slow moment room.
    PumpMessagesFor(200);
  }
  void TearDown() override {
    for (WORD key : {WORD{VK_LCONTROL}, WORD{VK_RCONTROL}, WORD{VK_LMENU}, WORD{VK_LSHIFT}, WORD{'P'}})
      SendKey(key, false);
    PumpMessagesUntilIdle();
    Owner->Free();
    PainterTest::TearDown();
  }

  // Runs GetHotKey here while script runs on a second thread once the dialog shows.
  void Run(TZelHotKey& hotKey, const std::function<void()>& script, const TTakenShortcut& taken = {}) {
    const bool opened = Driver.Run([&] { hotKey.GetHotKey(Owner, taken); },
                                   [] { return ZelHotKeyDialog && ZelHotKeyDialog->Visible(); }, script);
    ASSERT_TRUE(opened) << "the dialog never showed";
  }
  // From the script: what the dialog shows now.
  void Snap() {
    Driver.OnUiThread([this] {
      TZelHotKeyDialog* dialog = ZelHotKeyDialog;
      Snapshots.push_back({dialog->ShortcutText(), dialog->PrimaryButton()->Enabled(),
                           Owner->Enabled() && IsWindowEnabled(Owner->Handle()), dialog->InfoText()});
      if (Snapshots.size() == ShotAt)
        Picture = GrabLabel(dialog);
    });
  }
  // From the script: a click on one of the dialog's buttons.
  void Click(TZelButton* (TZelHotKeyDialog::*button)() const) {
    POINT center{};
    Driver.OnUiThread([&] {
      TControl* control = (ZelHotKeyDialog->*button)();
      center = control->ClientToScreen({control->Width() / 2, control->Height() / 2});
    });
    TModalDriver::Click(center);
  }
  // How many pixels of the large label differ from its background, as the screen shows them.
  static int GrabLabel(TZelHotKeyDialog* dialog) {
    const POINT origin = dialog->ClientToScreen({20, 160});
    const HDC screen = GetDC(nullptr);
    const COLORREF background = GetPixel(screen, origin.x + 2, origin.y + 2);
    int ink = 0;
    for (int y = 0; y < 38; ++y)
      for (int x = 0; x < 457; x += 2)
        if (GetPixel(screen, origin.x + x, origin.y + y) != background)
          ++ink;
    ReleaseDC(nullptr, screen);
    return ink;
  }

  TForm* Owner = nullptr;
  TModalDriver Driver;
  std::vector<TSnapshot> Snapshots;
  size_t ShotAt = 0;
  int Picture = -1;
};

TEST_F(HotKeyDialogTest, KeysBecomeTheShortcutAndCancelChangesNothing) {
  TZelHotKey hotKey(Owner->Handle(), L"TapglowDialogCancel");
  hotKey.SetHotKeyText(L"Ctrl+Alt+Shift+K");
  ShotAt = 2;
  Run(hotKey, [&] {
    Snap();  // the preset
    SendKey(VK_LCONTROL, true);
    SendKey(VK_LMENU, true);
    SendKey('P', true);
    Snap();
    SendKey('P', false);
    SendKey(VK_LMENU, false);
    SendKey(VK_LCONTROL, false);
    SendKey('P', true);
    SendKey('P', false);
    Snap();
    SendKey(VK_LCONTROL, true);
    SendKey('P', true);
    SendKey('P', false);
    SendKey(VK_LCONTROL, false);
    SendKey('Q', true);
    SendKey('Q', false);
    Snap();
    SendKey(VK_ESCAPE, true);
    SendKey(VK_ESCAPE, false);
    Snap();
    SendKey(VK_RCONTROL, true);
    SendKey('P', true);
    SendKey('P', false);
    SendKey(VK_RCONTROL, false);
    Snap();
    Click(&TZelHotKeyDialog::CloseButton);
  });
  struct Expected {
    std::wstring Shortcut;
    bool SaveEnabled;
  };
  const std::vector<Expected> expected = {{L"Ctrl+Alt+Shift+K", true},
                                          {L"Ctrl+Alt+P", true},
                                          {L"P", false},
                                          {L"Q", false},
                                          {L"Esc", false},
                                          {L"Ctrl+P", true}};
  ASSERT_EQ(Snapshots.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(Snapshots[i].Shortcut, expected[i].Shortcut) << i;
    EXPECT_EQ(Snapshots[i].SaveEnabled, expected[i].SaveEnabled) << i;
    EXPECT_FALSE(Snapshots[i].OwnerEnabled) << i;
  }
  EXPECT_GT(Picture, 50);  // the chord is on the screen in large type
  EXPECT_EQ(hotKey.GetHotKeyText(), L"Ctrl+Alt+Shift+K");
  EXPECT_FALSE(KeyboardCaptured());
  EXPECT_TRUE(IsWindowEnabled(Owner->Handle()));
  EXPECT_TRUE(PumpMessagesUntil([&] { return GetActiveWindow() == Owner->Handle(); }, 1000));
}

TEST_F(HotKeyDialogTest, SaveTakesTheShortcutAndAnActiveHotKeyRegistersIt) {
  TZelHotKey hotKey(Owner->Handle(), L"TapglowDialogSave");
  hotKey.SetHotKeyText(L"Ctrl+Alt+Shift+K");
  hotKey.SetActive(true);
  Run(hotKey, [&] {
    SendKey(VK_LCONTROL, true);
    SendKey(VK_LMENU, true);
    SendKey('P', true);
    SendKey('P', false);
    SendKey(VK_LMENU, false);
    SendKey(VK_LCONTROL, false);
    Snap();
    Click(&TZelHotKeyDialog::PrimaryButton);
  });
  EXPECT_EQ(hotKey.GetHotKeyText(), L"Ctrl+Alt+P");
  EXPECT_NE(hotKey.HotKeyId(), 0);
  constexpr int probeId = 0x4321;
  EXPECT_FALSE(RegisterHotKey(nullptr, probeId, MOD_CONTROL | MOD_ALT, 'P'));  // ours holds it now
  EXPECT_TRUE(RegisterHotKey(nullptr, probeId, MOD_CONTROL | MOD_ALT | MOD_SHIFT, 'K'));
  UnregisterHotKey(nullptr, probeId);
}

// A Ctrl held when the dialog opens counts for the first key, and its release is not swallowed: it
// would stay down for every other program.
TEST_F(HotKeyDialogTest, AModifierHeldAtTheStartCountsAndItsReleaseGoesOn) {
  TZelHotKey hotKey(Owner->Handle(), L"TapglowDialogHeld");
  hotKey.SetHotKeyText(L"P");
  SendKey(VK_LCONTROL, true);
  PumpMessagesUntilIdle();
  Run(hotKey, [&] {
    Snap();
    SendKey('P', true);
    SendKey('P', false);
    Snap();
    SendKey(VK_LCONTROL, false);
    Snap();
    Click(&TZelHotKeyDialog::PrimaryButton);
  });
  ASSERT_EQ(Snapshots.size(), 3u);
  EXPECT_FALSE(Snapshots[0].SaveEnabled);  // the preset P is no valid shortcut
  EXPECT_EQ(Snapshots[1].Shortcut, L"Ctrl+P");
  EXPECT_TRUE(Snapshots[1].SaveEnabled);
  EXPECT_EQ(hotKey.GetHotKeyText(), L"Ctrl+P");
  EXPECT_EQ(GetAsyncKeyState(VK_CONTROL) & 0x8000, 0);
}

// The other switch's shortcut is never offered for saving, neither pressed nor preset; the info line
// says who has it, and says the usual again for any other shortcut.
TEST_F(HotKeyDialogTest, TheOtherSwitchsShortcutCannotBeSaved) {
  const TTakenShortcut taken{L"Ctrl+Alt+P", L"Highlight Keystrokes"};
  const std::wstring takenInfo = L"Ctrl+Alt+P is already the shortcut of \"Highlight Keystrokes\"";
  auto press = [](std::initializer_list<WORD> keys) {
    for (WORD key : keys) SendKey(key, true);
    for (auto key = std::rbegin(keys); key != std::rend(keys); ++key) SendKey(*key, false);
  };
  TZelHotKey hotKey(Owner->Handle(), L"TapglowDialogTaken");
  hotKey.SetHotKeyText(L"Ctrl+Alt+Shift+M");
  Run(
      hotKey,
      [&] {
        Snap();
        press({VK_LCONTROL, VK_LMENU, 'P'});
        Snap();
        Click(&TZelHotKeyDialog::PrimaryButton);  // disabled: the dialog stays
        Snap();
        press({VK_LCONTROL, VK_LMENU, 'Q'});
        Snap();
        press({VK_LCONTROL, VK_LMENU, 'P'});
        Click(&TZelHotKeyDialog::CloseButton);
      },
      taken);
  ASSERT_EQ(Snapshots.size(), 4u);
  const std::wstring validInfo = Snapshots[0].Info;
  EXPECT_TRUE(Snapshots[0].SaveEnabled);
  EXPECT_NE(validInfo, takenInfo);
  for (size_t i : {1u, 2u}) {
    EXPECT_EQ(Snapshots[i].Shortcut, L"Ctrl+Alt+P") << i;
    EXPECT_FALSE(Snapshots[i].SaveEnabled) << i;
    EXPECT_EQ(Snapshots[i].Info, takenInfo) << i;
  }
  EXPECT_TRUE(Snapshots[3].SaveEnabled);
  EXPECT_EQ(Snapshots[3].Info, validInfo);
  EXPECT_EQ(hotKey.GetHotKeyText(), L"Ctrl+Alt+Shift+M");

  // A preset that is the other switch's shortcut (a settings file can hold that).
  Snapshots.clear();
  hotKey.SetHotKeyText(L"Ctrl+Alt+P");
  Run(
      hotKey,
      [&] {
        Snap();
        Click(&TZelHotKeyDialog::CloseButton);
      },
      taken);
  ASSERT_EQ(Snapshots.size(), 1u);
  EXPECT_FALSE(Snapshots[0].SaveEnabled);
  EXPECT_EQ(Snapshots[0].Info, takenInfo);
}

// One button of the row as the screen shows it, measured down a column through it (away from the
// caption) and in its middle band, in screen rows.
struct TButtonOnScreen {
  int CardBottom = -1;     // the first row below the card
  int Top = -1;            // the button's top edge
  int Bottom = -1;         // the first row below the button
  int BackgroundEnd = -1;  // the first row below the background that follows the button
  int CaptionInk = 0;      // pixels of the middle band far from the button's fill: the caption
};

TButtonOnScreen MeasureButton(const TScreenShot& shot, const RECT& client, const RECT& button) {
  const int x = button.left + (button.right - button.left) / 4;
  const uint32_t background = shot.Pixel(x, client.bottom - 1);
  auto isBackground = [&](int y) { return shot.Pixel(x, y) == background; };
  const int middle = (button.top + button.bottom) / 2;
  TButtonOnScreen measured;
  int y = middle;
  while (y > client.top && !isBackground(y - 1)) --y;
  measured.Top = y;
  while (y > client.top && isBackground(y - 1)) --y;
  measured.CardBottom = y;
  y = middle;
  while (y < client.bottom && !isBackground(y)) ++y;
  measured.Bottom = y;
  while (y < client.bottom && isBackground(y)) ++y;
  measured.BackgroundEnd = y;
  const uint32_t fill = shot.Pixel(x, middle);
  const int band = (button.bottom - button.top) / 4;
  for (int row = middle - band; row <= middle + band; ++row)
    for (int px = x; px < button.right - (button.right - button.left) / 4; ++px)
      if (!NearColor(shot.Pixel(px, row), fill, 60))
        ++measured.CaptionInk;
  return measured;
}

// The card and the button row are placed from the client area the dialog has when it shows, at every
// DPI: the caption taken into the client area, and the scaled window, once moved the card over the
// buttons.
TEST_F(HotKeyDialogTest, TheButtonsShowWholeBelowTheCardAtEveryDpi) {
  for (const int dpi : {96, 120, 144, 192}) {
    SCOPED_TRACE(dpi);
    TTestMonitors monitors({TestMonitor({0, 0, 1920, 1080}, dpi)});
    Owner->SetBounds(460, 140, 1000, 800);  // the dialog, centred on it, stays on the screen at 192 DPI
    TZelHotKey hotKey(Owner->Handle(), L"TapglowDialogDpi");
    hotKey.SetHotKeyText(L"Ctrl+Alt+Shift+K");
    RECT client{}, save{}, cancel{};
    std::vector<TButtonOnScreen> buttons;
    Run(hotKey, [&] {
      Driver.OnUiThread([&] {
        TZelHotKeyDialog* dialog = ZelHotKeyDialog;
        auto screenRect = [](const TControl& control) {
          const POINT origin = control.ClientToScreen({0, 0});
          return RECT{origin.x, origin.y, origin.x + control.Width(), origin.y + control.Height()};
        };
        const POINT origin = dialog->ClientToScreen({0, 0});
        client = {origin.x, origin.y, origin.x + dialog->ClientWidth(), origin.y + dialog->ClientHeight()};
        save = screenRect(*dialog->PrimaryButton());
        cancel = screenRect(*dialog->CloseButton());
        const TScreenShot shot(client);
        for (const RECT& button : {save, cancel}) buttons.push_back(MeasureButton(shot, client, button));
      });
      Click(&TZelHotKeyDialog::CloseButton);
    });
    ASSERT_EQ(buttons.size(), 2u);
    for (const TButtonOnScreen& button : buttons) {
      // The card ends, then the background, then the whole button inside its bounds (the painter draws
      // it a little inside them), then the background down to the bottom of the window.
      EXPECT_NEAR(button.Top - button.CardBottom, MulDiv(20, dpi, 96), 2);
      EXPECT_GE(button.Top, save.top);
      EXPECT_LE(button.Bottom, save.bottom);
      EXPECT_GT(button.Bottom - button.Top, MulDiv(30, dpi, 96));
      EXPECT_EQ(button.BackgroundEnd, client.bottom);
      EXPECT_GT(button.CaptionInk, MulDiv(60, dpi, 96));
    }
    EXPECT_EQ(save.top, cancel.top);
    EXPECT_EQ(save.bottom - save.top, cancel.bottom - cancel.top);
    Snapshots.clear();
  }
}

}  // namespace

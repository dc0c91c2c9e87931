// The overlay and both hooks installed as the program has them, keys and clicks injected with SendInput,
// and the virtual screen read back.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "core/AnimationManager.h"
#include "core/FormScreencast.h"
#include "core/KeyboardHook.h"
#include "core/MouseHook.h"
#include "tests/common/PumpMessages.h"
#include "tests/common/ScreenShot.h"
#include "tests/core/OverlayFixture.h"

namespace {

constexpr uint32_t BarColor = 0xFF2040A0;
constexpr uint32_t CapColor = 0xFFE0C020;

bool Near(uint32_t actual, uint32_t expected, int tolerance = 6) {
  for (int shift : {0, 8, 16})
    if (std::abs(static_cast<int>((actual >> shift) & 0xFF) - static_cast<int>((expected >> shift) & 0xFF)) > tolerance)
      return false;
  return true;
}

testing::AssertionResult ScreenPixelIs(const TScreenShot& shot, int x, int y, uint32_t expected) {
  if (!shot.Contains(x, y))
    return testing::AssertionFailure() << "(" << x << ", " << y << ") is off the screen";
  const uint32_t actual = shot.Pixel(x, y);
  if (Near(actual, expected & 0xFFFFFF))
    return testing::AssertionSuccess();
  return testing::AssertionFailure() << "screen pixel (" << x << ", " << y << ") is " << std::hex << actual
                                     << ", expected " << (expected & 0xFFFFFF);
}

INPUT KeyInput(WORD key, bool up) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = key;
  input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
  return input;
}

INPUT MouseInput(DWORD flags) {
  INPUT input{};
  input.type = INPUT_MOUSE;
  input.mi.dwFlags = flags;
  return input;
}

void Inject(std::vector<INPUT> inputs) {
  // One event at a time, each handed to the hooks before the next is sent, as a user's typing arrives.
  for (INPUT& input : inputs) {
    // Wine skips the hooks of a thread that has not asked for a message for five seconds, as a busy
    // machine can make a test that draws for long: this one has asked just now.
    MSG message;
    PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE);
    SendInput(1, &input, sizeof(INPUT));
    PumpMessagesUntil([] { return HIWORD(GetQueueStatus(QS_ALLINPUT)) == 0; }, 30);
  }
}

class OverlayEndToEnd : public testing::Test, protected TOverlayFixture {
protected:
  void SetUp() override {
    Settings.KeyBGColor = BarColor;
    Settings.KeyKeyColor = CapColor;
    Settings.KeyModifierKeyColor = CapColor;
    Settings.KeyShowMouseClicks = true;
    Settings.KeyHideTimeout = 1500;
    SetCursorPos(10, 10);
    Overlay();
    InstallKeyboardHook();
    InstallMouseHook();
  }
  void TearDown() override {
    UninstallKeyboardHook();
    UninstallMouseHook();
  }
  // Until the overlay holds these caps, has drawn them and has ended their entry animation.
  testing::AssertionResult Shows(const std::vector<TCap>& caps) {
    if (PumpMessagesUntil(
            [&] {
              return CapsOf(Overlay()) == caps && !Overlay().FramePace().Pending() &&
                     !Overlay().AnimationManager().TimerRunning();
            },
            2000))
      return testing::AssertionSuccess();
    return testing::AssertionFailure() << testing::PrintToString(CapsOf(Overlay())) << " on show";
  }
};

TEST_F(OverlayEndToEnd, InjectedKeysAndClicksShowAsABarThatHides) {
  Settings.KeyMode = 1;
  Settings.KeyGroupShortcuts = true;
  Settings.KeyPosVert = 300;
  // Installed twice: the first hook is replaced, not kept, so each key still makes one cap.
  InstallKeyboardHook();
  Inject({KeyInput(VK_CONTROL, false), KeyInput('S', false), KeyInput('S', true), KeyInput(VK_CONTROL, true),
          KeyInput('Q', false), KeyInput('Q', true), MouseInput(MOUSEEVENTF_LEFTDOWN), MouseInput(MOUSEEVENTF_LEFTUP),
          MouseInput(MOUSEEVENTF_MIDDLEDOWN), MouseInput(MOUSEEVENTF_MIDDLEUP)});
  ASSERT_TRUE(Shows({{L"Ctrl+S"}, {L"Q"}, {L"Mouse Left"}, {L"Mouse Middle"}}));
  ASSERT_TRUE(Overlay().Visible());
  EXPECT_FALSE(Theme.ThemeFailed());  // the caps are the theme's, not the plain stand-ins

  // The bar lies along the bottom of the work area across the whole monitor.
  RECT workArea{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &workArea, 0);
  RECT bar{};
  GetWindowRect(Overlay().Handle(), &bar);
  EXPECT_EQ(bar.left, workArea.left);
  EXPECT_EQ(bar.bottom, workArea.bottom);
  EXPECT_EQ(bar.right - bar.left, GetSystemMetrics(SM_CXSCREEN));

  const TKey& cap = *Overlay().Keys().front();
  const int middleY = bar.top + static_cast<int>(cap.Top + cap.Height / 2);
  WaitForScreen(bar, [&](const TScreenShot& shot) { return shot.Pixel(bar.right - 4, middleY) != 0; });
  const TScreenShot shot;
  // Bar colour left of the first cap and at the far right, cap colour on a text-free spot of the cap.
  EXPECT_TRUE(ScreenPixelIs(shot, bar.left + static_cast<int>(cap.Left) / 2, middleY, BarColor));
  EXPECT_TRUE(ScreenPixelIs(shot, bar.right - 4, middleY, BarColor));
  EXPECT_TRUE(ScreenPixelIs(shot, bar.left + static_cast<int>(cap.Left + cap.Width / 2),
                            bar.top + static_cast<int>(cap.Top) + 2, CapColor));
  // Above the bar the desktop shows.
  EXPECT_FALSE(ScreenPixelIs(shot, bar.left + 10, bar.top - 5, BarColor));

  ASSERT_TRUE(PumpMessagesUntil([&] { return !Overlay().Visible(); }, 4000));
  // A compositor shows the hidden window's going a little later.
  WaitForScreen(
      bar, [&](const TScreenShot& shot) { return !Near(shot.Pixel(bar.right - 4, middleY), BarColor & 0xFFFFFF); });
  const TScreenShot after;
  EXPECT_FALSE(ScreenPixelIs(after, bar.right - 4, middleY, BarColor));
  EXPECT_FALSE(ScreenPixelIs(after, bar.left + static_cast<int>(cap.Left + cap.Width / 2),
                             bar.top + static_cast<int>(cap.Top) + 2, CapColor));
}

// Typed faster than the overlay draws: the whole chord comes at once and Ctrl is up again before the
// overlay gets to the S. The cap shows the chord as it was typed.
TEST_F(OverlayEndToEnd, AChordTypedAtOnceKeepsItsModifier) {
  Settings.KeyGroupShortcuts = true;
  std::vector<INPUT> chord{KeyInput(VK_CONTROL, false), KeyInput('S', false), KeyInput('S', true),
                           KeyInput(VK_CONTROL, true)};
  ASSERT_EQ(SendInput(static_cast<UINT>(chord.size()), chord.data(), sizeof(INPUT)), chord.size());
  ASSERT_TRUE(Shows({{L"Ctrl+S"}}));
}

// A burst of keys in one SendInput call, as a paste or a macro sends them: every key and chord shows,
// with the modifiers held at its own key, and the keys are drawn together rather than one by one.
TEST_F(OverlayEndToEnd, ABurstInOneSendInputEndsWithTheRightChords) {
  Settings.KeyMode = 1;
  Settings.KeyGroupShortcuts = true;
  std::vector<INPUT> burst;
  std::vector<TCap> expected;
  for (int i = 0; i < 12; ++i) {
    const WORD key = static_cast<WORD>('A' + i);
    const WORD modifier = i % 4 == 1 ? VK_CONTROL : i % 4 == 3 ? VK_SHIFT : 0;
    if (modifier)
      burst.push_back(KeyInput(modifier, false));
    burst.push_back(KeyInput(key, false));
    burst.push_back(KeyInput(key, true));
    if (modifier)
      burst.push_back(KeyInput(modifier, true));
    expected.push_back({std::wstring(modifier == VK_CONTROL ? L"Ctrl+" : modifier == VK_SHIFT ? L"Shift+" : L"") +
                        static_cast<wchar_t>(key)});
  }
  const int frames = Overlay().PushedFrames();
  ASSERT_EQ(SendInput(static_cast<UINT>(burst.size()), burst.data(), sizeof(INPUT)), burst.size());
  ASSERT_TRUE(Shows(expected));
  EXPECT_LT(Overlay().PushedFrames() - frames, 6) << "the keys were drawn one by one";
}

TEST_F(OverlayEndToEnd, CornerBoxAtHalfOpacity) {
  Settings.KeyPosHoriz = 150;
  Settings.KeyPosVert = 150;
  Settings.KeyAlpha = 50;
  Inject({KeyInput(VK_SHIFT, false), KeyInput('Z', false), KeyInput('Z', true), KeyInput(VK_SHIFT, true)});
  ASSERT_TRUE(Shows({{L"Shift", true}, {L"Z"}}));
  RECT box{};
  GetWindowRect(Overlay().Handle(), &box);
  RECT workArea{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &workArea, 0);
  EXPECT_LE(std::abs((box.left - workArea.left) - (workArea.right - box.right)), 1);
  EXPECT_LE(std::abs((box.top - workArea.top) - (workArea.bottom - box.bottom)), 1);

  // At constant alpha 127 over the black desktop every colour shows at half strength.
  const auto half = [](uint32_t color) {
    return (((color >> 16 & 0xFF) * 127 / 255) << 16) | (((color >> 8 & 0xFF) * 127 / 255) << 8) |
           ((color & 0xFF) * 127 / 255);
  };
  const TKey& key = *Overlay().Keys().back();
  const POINT onCap{box.left + static_cast<int>(key.Left + key.Width / 2), box.top + static_cast<int>(key.Top) + 2};
  const POINT onBar{box.left + static_cast<int>(key.Left + key.Width + 2), box.top + (box.bottom - box.top) / 2};
  WaitForScreen(box, [&](const TScreenShot& shot) { return shot.Pixel(onCap.x, onCap.y) != 0; });
  const TScreenShot shot(box);
  EXPECT_TRUE(ScreenPixelIs(shot, onCap.x, onCap.y, half(CapColor)));
  EXPECT_TRUE(ScreenPixelIs(shot, onBar.x, onBar.y, half(BarColor)));
}

}  // namespace

#include <gtest/gtest.h>
#include <windows.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "toolkit/ZelHotKey.h"

namespace {

// A plain message window for the hotkeys to bind to; WM_HOTKEY is posted, so PeekMessage sees it.
class TMessageWindow {
public:
  TMessageWindow()
      : FHandle(CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr)) {}
  ~TMessageWindow() { DestroyWindow(FHandle); }
  TMessageWindow(const TMessageWindow&) = delete;
  TMessageWindow& operator=(const TMessageWindow&) = delete;
  HWND Handle() const { return FHandle; }

private:
  HWND FHandle;
};

struct TModifiers {
  bool Win, Ctrl, Alt, Shift;
  bool operator==(const TModifiers&) const = default;
};

TModifiers ModifiersOf(const TZelHotKey& hotKey) { return {hotKey.Win(), hotKey.Ctrl(), hotKey.Alt(), hotKey.Shift()}; }

constexpr TModifiers None{false, false, false, false};
constexpr TModifiers Win{true, false, false, false};
constexpr TModifiers Ctrl{false, true, false, false};
constexpr TModifiers Shift{false, false, false, true};
constexpr TModifiers CtrlAlt{false, true, true, false};
constexpr TModifiers CtrlAltShift{false, true, true, true};
constexpr TModifiers All{true, true, true, true};

TEST(ZelHotKeyText, ReadsAndWritesTheTextForm) {
  const struct {
    const wchar_t* Text;
    TModifiers Modifiers;
    UINT Key;
    const wchar_t* WrittenBack;
  } cases[] = {
      {L"Ctrl+Alt+Shift+M", CtrlAltShift, 'M', L"Ctrl+Alt+Shift+M"},
      {L"Ctrl+Alt+Shift+K", CtrlAltShift, 'K', L"Ctrl+Alt+Shift+K"},
      {L"Win+Space", Win, VK_SPACE, L"Win+Space"},
      {L"Ctrl+F10", Ctrl, VK_F10, L"Ctrl+F10"},
      {L"Ctrl+F12", Ctrl, VK_F12, L"Ctrl+F12"},
      {L"Shift+Num5", Shift, VK_NUMPAD5, L"Shift+Num5"},
      {L"Win+Ctrl+Alt+Shift+F24", All, VK_F24, L"Win+Ctrl+Alt+Shift+F24"},
      {L"Shift+Alt+Win+Ctrl+Enter", All, VK_RETURN, L"Win+Ctrl+Alt+Shift+Enter"},
      // Case does not matter, for modifiers, captions and letters alike.
      {L"ctrl+alt+m", CtrlAlt, 'M', L"Ctrl+Alt+M"},
      {L"CTRL+ALT+SHIFT+PAGEDOWN", CtrlAltShift, VK_NEXT, L"Ctrl+Alt+Shift+PageDown"},
      {L"win+f1", Win, VK_F1, L"Win+F1"},
      {L"Ctrl+7", Ctrl, '7', L"Ctrl+7"},
      // Shared captions map back to the common key.
      {L"Ctrl+Home", Ctrl, VK_HOME, L"Ctrl+Home"},
      {L"Ctrl+Stop", Ctrl, VK_MEDIA_STOP, L"Ctrl+Stop"},
      // Texts without modifiers: the whole text is the key.
      {L"M", None, 'M', L"M"},
      {L"Enter", None, VK_RETURN, L"Enter"},
      // A longer text that is no caption stands for its first character.
      {L"Alt+Foo", {false, false, true, false}, 'F', L"Alt+F"},
      {L"Ctrl + Alt + M", CtrlAlt, 'M', L"Ctrl+Alt+M"},
      // Modifiers without a key.
      {L"Ctrl+Alt+", CtrlAlt, 0, L"Ctrl+Alt+"},
      {L"", None, 0, L""},
  };
  TZelHotKey hotKey(nullptr, L"TapglowTestText");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Text);
    hotKey.SetHotKeyText(c.Text);
    EXPECT_TRUE(ModifiersOf(hotKey) == c.Modifiers);
    EXPECT_EQ(hotKey.Key(), c.Key);
    EXPECT_EQ(hotKey.GetHotKeyText(), c.WrittenBack);
  }
}

// What GetHotKeyText writes for any key must read back as a key with the same text, and for keys
// whose caption is theirs alone (punctuation, the numeric pad's "*" and "+") as that very key.
TEST(ZelHotKeyText, EveryCaptionedKeySurvivesTheTextForm) {
  TZelHotKey written(nullptr, L"TapglowTestWritten");
  TZelHotKey read(nullptr, L"TapglowTestRead");
  written.SetCtrl(true);
  int captioned = 0;
  for (UINT key = 1; key <= 0xFE; ++key) {
    written.SetKey(key);
    const std::wstring text = written.GetHotKeyText();
    if (text == L"Ctrl+") {
      EXPECT_FALSE(written.IsValid()) << key;
      continue;
    }
    ++captioned;
    read.SetHotKeyText(text);
    EXPECT_EQ(read.GetHotKeyText(), text) << key;
  }
  EXPECT_GT(captioned, 74 + 26 + 10);

  // The numeric pad's "-", "/" and "." share their caption with a key of the main block, which wins.
  const UINT ownCaption[] = {VK_OEM_1, VK_OEM_COMMA, VK_OEM_MINUS, VK_OEM_2,
                             VK_OEM_4, VK_MULTIPLY,  VK_ADD,       VK_OEM_PLUS};
  for (const UINT key : ownCaption) {
    written.SetKey(key);
    if (written.GetHotKeyText() == L"Ctrl+")
      continue;  // the layout gives this key no character
    read.SetHotKeyText(written.GetHotKeyText());
    EXPECT_EQ(read.Key(), key) << written.GetHotKeyText().c_str();
  }
}

TEST(ZelHotKeyText, PlusKeyAsTheLastPart) {
  TZelHotKey hotKey(nullptr, L"TapglowTestPlus");
  hotKey.SetHotKeyText(L"Ctrl++");
  EXPECT_TRUE(ModifiersOf(hotKey) == Ctrl);
  EXPECT_NE(hotKey.Key(), 0u);
  hotKey.SetHotKeyText(L"+");
  EXPECT_TRUE(ModifiersOf(hotKey) == None);
  EXPECT_NE(hotKey.Key(), 0u);
}

TEST(ZelHotKeyText, IsValidNeedsAModifierAndACaptionedKey) {
  const struct {
    TModifiers Modifiers;
    UINT Key;
    bool Valid;
  } cases[] = {
      {Ctrl, 'M', true},     {Win, VK_F5, true}, {None, 'M', false},
      {None, VK_F5, false},  {Ctrl, 0, false},   {Ctrl, VK_SHIFT, false},  // types nothing
      {Ctrl, 0x0141, false},                                               // no virtual-key code
  };
  TZelHotKey hotKey(nullptr, L"TapglowTestValid");
  for (const auto& c : cases) {
    hotKey.SetWin(c.Modifiers.Win);
    hotKey.SetCtrl(c.Modifiers.Ctrl);
    hotKey.SetAlt(c.Modifiers.Alt);
    hotKey.SetShift(c.Modifiers.Shift);
    hotKey.SetKey(c.Key);
    EXPECT_EQ(hotKey.IsValid(), c.Valid) << hotKey.GetHotKeyText().c_str() << " key " << c.Key;
  }
}

class ZelHotKeyRegistration : public testing::Test {
protected:
  // True when the combination can be registered now, that is nobody holds it.
  bool IsFree(UINT modifiers, UINT key) {
    constexpr int probeId = 0x1234;
    if (!RegisterHotKey(FProbe.Handle(), probeId, modifiers, key))
      return false;
    UnregisterHotKey(FProbe.Handle(), probeId);
    return true;
  }

  // A hotkey name of this test's own, so that its atom is seen by no other test.
  static std::wstring Name() {
    const std::string test = testing::UnitTest::GetInstance()->current_test_info()->name();
    return L"TapglowTest" + std::wstring(test.begin(), test.end());
  }

  static constexpr UINT CtrlAltShiftFlags = MOD_CONTROL | MOD_ALT | MOD_SHIFT;

  TMessageWindow FWindow;
  TMessageWindow FProbe;
};

TEST_F(ZelHotKeyRegistration, ActiveRegistersUnderTheAtomOfItsName) {
  const std::wstring name = Name();
  {
    TZelHotKey hotKey(FWindow.Handle(), name);
    hotKey.SetHotKeyText(L"Ctrl+Alt+Shift+F7");
    EXPECT_EQ(hotKey.HotKeyId(), 0);
    EXPECT_TRUE(IsFree(CtrlAltShiftFlags, VK_F7));

    hotKey.SetActive(true);
    EXPECT_NE(hotKey.HotKeyId(), 0);
    EXPECT_EQ(hotKey.HotKeyId(), GlobalFindAtomW(name.c_str()));
    EXPECT_FALSE(IsFree(CtrlAltShiftFlags, VK_F7));

    hotKey.SetActive(true);  // again: registered afresh, still one atom reference
    EXPECT_FALSE(IsFree(CtrlAltShiftFlags, VK_F7));

    hotKey.SetActive(false);
    hotKey.SetActive(false);
    EXPECT_EQ(hotKey.HotKeyId(), 0);
    EXPECT_TRUE(IsFree(CtrlAltShiftFlags, VK_F7));
    EXPECT_EQ(GlobalFindAtomW(name.c_str()), 0);

    hotKey.SetActive(true);
  }
  // Destruction unregisters and gives the atom back.
  EXPECT_TRUE(IsFree(CtrlAltShiftFlags, VK_F7));
  EXPECT_EQ(GlobalFindAtomW(name.c_str()), 0);
}

TEST_F(ZelHotKeyRegistration, ChangesReRegisterTheNewCombination) {
  TZelHotKey hotKey(FWindow.Handle(), Name());
  hotKey.SetHotKeyText(L"Ctrl+Alt+Shift+F7");
  hotKey.SetActive(true);

  hotKey.SetKey(VK_F8);
  EXPECT_TRUE(IsFree(CtrlAltShiftFlags, VK_F7));
  EXPECT_FALSE(IsFree(CtrlAltShiftFlags, VK_F8));

  hotKey.SetShift(false);
  EXPECT_TRUE(IsFree(CtrlAltShiftFlags, VK_F8));
  EXPECT_FALSE(IsFree(MOD_CONTROL | MOD_ALT, VK_F8));

  hotKey.SetHotKeyText(L"Win+Shift+F9");
  EXPECT_TRUE(IsFree(MOD_CONTROL | MOD_ALT, VK_F8));
  EXPECT_FALSE(IsFree(MOD_WIN | MOD_SHIFT, VK_F9));
}

TEST_F(ZelHotKeyRegistration, InvalidCombinationIsNeverRegistered) {
  TZelHotKey hotKey(FWindow.Handle(), Name());
  hotKey.SetHotKeyText(L"F7");  // a bare key
  hotKey.SetActive(true);
  EXPECT_TRUE(hotKey.Active());
  EXPECT_EQ(hotKey.HotKeyId(), 0);
  EXPECT_TRUE(IsFree(0, VK_F7));

  // Once it becomes valid, the wanted registration follows.
  hotKey.SetAlt(true);
  EXPECT_NE(hotKey.HotKeyId(), 0);
  EXPECT_FALSE(IsFree(MOD_ALT, VK_F7));
}

// A refused combination raises nothing, but the hotkey says so after each attempt; an inactive or
// invalid one is not refused, it is not asked for.
TEST_F(ZelHotKeyRegistration, CombinationHeldElsewhereIsRefused) {
  TMessageWindow holder;
  constexpr int holderId = 0x2345;
  ASSERT_TRUE(RegisterHotKey(holder.Handle(), holderId, CtrlAltShiftFlags, VK_F11));
  {
    TZelHotKey hotKey(FWindow.Handle(), Name());
    std::vector<bool> attempts;
    hotKey.OnRegisterKey = [&] { attempts.push_back(hotKey.Registered()); };
    hotKey.SetHotKeyText(L"Ctrl+Alt+Shift+F11");
    EXPECT_FALSE(hotKey.Refused());
    EXPECT_NO_THROW(hotKey.SetActive(true));
    EXPECT_TRUE(hotKey.Active());
    EXPECT_FALSE(hotKey.Registered());
    EXPECT_TRUE(hotKey.Refused());

    hotKey.SetKey(VK_F10);  // free
    EXPECT_TRUE(hotKey.Registered());
    EXPECT_FALSE(hotKey.Refused());
    EXPECT_FALSE(IsFree(CtrlAltShiftFlags, VK_F10));

    hotKey.SetHotKeyText(L"F11");  // no modifier: never registered, so not refused either
    EXPECT_FALSE(hotKey.Registered());
    EXPECT_FALSE(hotKey.Refused());
    EXPECT_EQ(attempts, (std::vector<bool>{false, true}));
  }
  // The other holder keeps its registration.
  EXPECT_TRUE(UnregisterHotKey(holder.Handle(), holderId));
}

void SendKey(WORD key, bool up) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = key;
  input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
  SendInput(1, &input, sizeof(input));
}

TEST_F(ZelHotKeyRegistration, PressingTheCombinationPostsHotKeyWithItsId) {
  TZelHotKey hotKey(FWindow.Handle(), Name());
  hotKey.SetHotKeyText(L"ctrl+alt+shift+m");
  hotKey.SetActive(true);
  ASSERT_NE(hotKey.HotKeyId(), 0);

  for (const WORD key : std::initializer_list<WORD>{VK_CONTROL, VK_MENU, VK_SHIFT, 'M'}) SendKey(key, false);
  for (const WORD key : std::initializer_list<WORD>{'M', VK_SHIFT, VK_MENU, VK_CONTROL}) SendKey(key, true);

  MSG message{};
  bool received = false;
  for (int attempt = 0; attempt < 100 && !received; ++attempt) {
    received = PeekMessageW(&message, FWindow.Handle(), WM_HOTKEY, WM_HOTKEY, PM_REMOVE);
    if (!received)
      Sleep(20);
  }
  ASSERT_TRUE(received);
  EXPECT_EQ(message.wParam, hotKey.HotKeyId());
  EXPECT_EQ(LOWORD(message.lParam), CtrlAltShiftFlags);
  EXPECT_EQ(HIWORD(message.lParam), 'M');
}

}  // namespace

/*
 * Checks how shortcuts become menu text, and how a key gets its display name from the keyboard
 * layout. A shortcut keeps the virtual key in its low byte and the modifiers above it: 0x2000
 * Shift, 0x4000 Ctrl, 0x8000 Alt. For example, 0x6074 is 0x2000 | 0x4000 with key 0x74 (VK_F5),
 * giving "Shift+Ctrl+F5".
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "toolkit/ZelShortcutUtilities.h"

namespace {

TEST(ShortcutText, NamesTheKeyAfterItsModifiersInAFixedOrder) {
  struct TCase {
    uint16_t ShortCut;
    std::wstring Text;
  };
  // Listed keys get fixed short names; 135 is 0x87, VK_F24, the last function key.
  const std::vector<TCase> cases = {
      {0, L""},  // key 0 has no name, whatever the modifiers
      {0x6000, L""},
      {0x6074, L"Shift+Ctrl+F5"},
      {0xE074, L"Shift+Ctrl+Alt+F5"},
      {0x8041, L"Alt+A"},
      {0x4030, L"Ctrl+0"},
      {VK_BACK, L"BkSp"},
      {VK_TAB, L"Tab"},
      {VK_RETURN, L"Enter"},
      {VK_ESCAPE, L"Esc"},
      {VK_SPACE, L"Space"},
      {VK_NEXT, L"PgDn"},
      {VK_DOWN, L"Down"},
      {VK_INSERT, L"Ins"},
      {0x2000 | VK_DELETE, L"Shift+Del"},
      {VK_NUMPAD7, L"Num7"},
      {VK_F1, L"F1"},
      {135, L"F24"},
  };
  // Prints the code in hex so a failing case shows its modifier bits.
  for (const TCase& c : cases) EXPECT_EQ(ShortcutToMenuText(c.ShortCut), c.Text) << std::hex << c.ShortCut;
}

TEST(ShortcutText, OtherKeysTakeTheKeyboardLayoutsName) {
  const std::wstring name = GetKeyDisplayName(VK_OEM_2);
  EXPECT_FALSE(name.empty());
  EXPECT_EQ(ShortcutToMenuText(0x4000 | VK_OEM_2), L"Ctrl+" + name);
  EXPECT_EQ(GetKeyDisplayName(0x4000 | VK_OEM_2), name);  // the modifier bits are not part of the key
  EXPECT_EQ(ShortcutToMenuText(0xFF), L"");               // no scan code, no name
}

TEST(ShortcutText, KeysSharingAScanCodeWithAnotherAreToldApartByTheExtendedFlag) {
  struct TCase {
    UINT Key;
    UINT Twin;
  };
  // NumLock and Pause share a scan code, and so do numpad divide and the OEM_2 key. Each pair's
  // names must still differ.
  for (const TCase& c : {TCase{VK_NUMLOCK, VK_PAUSE}, TCase{VK_DIVIDE, VK_OEM_2}}) {
    const std::wstring name = GetKeyDisplayName(static_cast<uint16_t>(c.Key));
    EXPECT_FALSE(name.empty()) << c.Key;
    EXPECT_NE(name, GetKeyDisplayName(static_cast<uint16_t>(c.Twin))) << c.Key;
  }
}

}  // namespace

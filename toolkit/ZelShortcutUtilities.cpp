/*
 * Turns a shortcut word into menu text: KeyName gives the fixed caption, digit, letter, NumN or Fn
 * for common keys and falls back to the keyboard layout's name, and ShortcutToMenuText puts the
 * modifier captions before it.
 */
#include "toolkit/ZelShortcutUtilities.h"

#include <windows.h>

namespace {

// Indexes of Shift+, Ctrl+ and Alt+ in MenuKeyCaptions.
constexpr int ShiftCaption = 15;
constexpr int CtrlCaption = 16;
constexpr int AltCaption = 17;

// Keys whose scan code is shared with another key and told apart by the extended-key flag: without it
// the layout names Num Lock "Pause", the keypad's "/" as the main block's, the right Ctrl as the left.
bool IsExtendedKey(uint8_t key) {
  switch (key) {
    case VK_CANCEL:
    case VK_PRIOR:
    case VK_NEXT:
    case VK_END:
    case VK_HOME:
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
    case VK_SNAPSHOT:
    case VK_INSERT:
    case VK_DELETE:
    case VK_LWIN:
    case VK_RWIN:
    case VK_APPS:
    case VK_DIVIDE:
    case VK_NUMLOCK:
    case VK_RCONTROL:
    case VK_RMENU:
      return true;
    default:
      return false;
  }
}

std::wstring KeyName(uint16_t ShortCut) {
  // Only the low byte names the key; the modifier bits are read by the caller.
  const uint8_t key = ShortCut & 0xFF;
  if (key == VK_BACK || key == VK_TAB)
    return MenuKeyCaptions[key - VK_BACK];
  if (key == VK_RETURN)
    return MenuKeyCaptions[3];
  if (key == VK_ESCAPE)
    return MenuKeyCaptions[2];
  // VK_SPACE (0x20) to VK_DOWN (0x28) are contiguous, so 0x20 - 28 = 4 is Space and 0x28 - 28 = 12
  // is Down.
  if (key >= VK_SPACE && key <= VK_DOWN)
    return MenuKeyCaptions[key - 28];
  // VK_INSERT 0x2D - 32 = 13 is Ins, and VK_DELETE gives 14, Del.
  if (key == VK_INSERT || key == VK_DELETE)
    return MenuKeyCaptions[key - 32];
  if ((key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z'))
    return std::wstring(1, static_cast<wchar_t>(key));
  if (key >= VK_NUMPAD0 && key <= VK_NUMPAD9)
    return L"Num" + std::to_wstring(key - VK_NUMPAD0);
  if (key >= VK_F1 && key <= VK_F24)
    return L"F" + std::to_wstring(key - VK_F1 + 1);
  return GetKeyDisplayName(ShortCut);
}

}  // namespace

const std::array<const wchar_t*, 18> MenuKeyCaptions = {
    L"BkSp", L"Tab", L"Esc",   L"Enter", L"Space", L"PgUp", L"PgDn",   L"End",   L"Home",
    L"Left", L"Up",  L"Right", L"Down",  L"Ins",   L"Del",  L"Shift+", L"Ctrl+", L"Alt+",
};

std::wstring GetKeyDisplayName(uint16_t Key) {
  const uint8_t key = Key & 0xFF;
  const UINT scanCode = MapVirtualKeyW(key, MAPVK_VK_TO_VSC);
  if (scanCode == 0)
    return {};
  // The scan code goes in bits 16-23 and the extended flag in bit 24, the key-message layout
  // GetKeyNameTextW reads.
  LONG keyData = static_cast<LONG>((scanCode & 0xFF) << 16);
  if (IsExtendedKey(key))
    keyData |= 1 << 24;
  wchar_t name[256] = {};
  const int length = GetKeyNameTextW(keyData, name, 256);
  return length > 0 ? std::wstring(name, static_cast<size_t>(length)) : std::wstring();
}

std::wstring ShortcutToMenuText(uint16_t ShortCut) {
  const std::wstring name = KeyName(ShortCut);
  // A nameless key gives empty text, modifiers or not.
  if (name.empty())
    return {};
  std::wstring text;
  if (ShortCut & 0x2000)
    text += MenuKeyCaptions[ShiftCaption];
  if (ShortCut & 0x4000)
    text += MenuKeyCaptions[CtrlCaption];
  if (ShortCut & 0x8000)
    text += MenuKeyCaptions[AltCaption];
  // 0x4000 | 'S' gives Ctrl+S; 0x6000 | VK_F5 gives Shift+Ctrl+F5.
  return text + name;
}

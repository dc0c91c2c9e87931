#pragma once
#include <array>
#include <cstdint>
#include <string>

// The names that menus show for keys that have no printable character, and for the modifiers, in the
// order: BkSp, Tab, Esc, Enter, Space, PgUp, PgDn, End, Home, Left, Up, Right, Down, Ins, Del, Shift+,
// Ctrl+, Alt+.
extern const std::array<const wchar_t*, 18> MenuKeyCaptions;

// The text a menu row shows for a shortcut (virtual key in the low byte, Shift 0x2000, Ctrl 0x4000,
// Alt 0x8000): modifiers as "Shift+", "Ctrl+", "Alt+" in that order, then the key's name. Empty when the
// key has no name.
std::wstring ShortcutToMenuText(uint16_t ShortCut);

// The keyboard layout's name of the virtual key in the low byte of Key; empty when it has none.
std::wstring GetKeyDisplayName(uint16_t Key);

/*
 * Turns virtual keys, mouse button messages and modifiers into the key data a cap is drawn from.
 * GetKeyData tries its rules in order: the generic modifier codes give empty data, then the
 * NamedKeys table, then the code ranges of digits, letters, numeric-pad digits and function keys.
 * Last comes the character the active layout produces, upper-cased by LinguisticUpperCase. Mouse
 * buttons and modifier caps come from fixed switches.
 */
#include "core/KeyTable.h"

namespace {

constexpr auto Center = Gdiplus::StringAlignmentCenter;
constexpr auto Far = Gdiplus::StringAlignmentFar;

// Holds TKeyData's fields as plain pointers and values so that NamedKeys can be a constexpr array;
// GetKeyData copies a matching entry into a TKeyData.
struct TNamedKey {
  WORD VirtualKey;
  const wchar_t* Caption;
  const wchar_t* Symbol;  // a letter of the "keysymbols" font; empty for none
  Gdiplus::StringAlignment SymbolAlign;
  bool HasMargin;
  bool SymbolOnly;
};

// Keys with fixed captions. Digits, letters, numeric-pad digits and function keys follow by rule.
constexpr TNamedKey NamedKeys[] = {
    {VK_BACK, L"BackSpace", L"M", Far, false, false},
    {VK_TAB, L"Tab", L"G", Far, true, false},
    {VK_RETURN, L"Enter", L"E", Far, true, false},
    {VK_CAPITAL, L"CapsLock", L"F", Far, true, false},
    {VK_ESCAPE, L"Esc", L"H", Far, false, false},
    {VK_SPACE, L"Space", L"", Far, false, false},
    {VK_PRIOR, L"PageUp", L"S", Far, false, false},
    {VK_NEXT, L"PageDown", L"T", Far, false, false},
    {VK_END, L"End", L"Q", Far, false, false},
    {VK_HOME, L"Home", L"P", Far, false, false},
    {VK_LEFT, L"Left", L"K", Center, false, true},
    {VK_UP, L"Up", L"J", Center, false, true},
    {VK_RIGHT, L"Right", L"L", Center, false, true},
    {VK_DOWN, L"Down", L"I", Center, false, true},
    {VK_PRINT, L"Print", L"V", Far, false, false},
    {VK_SNAPSHOT, L"PrintScreen", L"U", Far, false, false},
    {VK_INSERT, L"Insert", L" ", Far, false, false},
    {VK_DELETE, L"Delete", L"R", Far, false, false},
    {VK_HELP, L"Help", L"p", Far, false, false},
    {VK_APPS, L"Apps", L"W", Far, false, false},
    {VK_MULTIPLY, L"*", L"", Far, false, false},
    {VK_ADD, L"+", L"", Far, false, false},
    {VK_SUBTRACT, L"-", L"", Far, false, false},
    {VK_DECIMAL, L".", L"", Far, false, false},
    {VK_DIVIDE, L"/", L"", Far, false, false},
    {VK_NUMLOCK, L"NumLock", L"N", Far, false, false},
    {VK_SCROLL, L"ScrollLock", L"O", Far, false, false},
    {VK_BROWSER_BACK, L"Back", L"e", Far, false, false},
    {VK_BROWSER_FORWARD, L"Forward", L"f", Far, false, false},
    {VK_BROWSER_REFRESH, L"Refresh", L"h", Far, false, false},
    {VK_BROWSER_STOP, L"Stop", L"d", Far, false, false},
    {VK_BROWSER_SEARCH, L"Search", L"i", Far, false, false},
    {VK_BROWSER_FAVORITES, L"Favorites", L"g", Far, false, false},
    {VK_BROWSER_HOME, L"Home", L"j", Far, false, false},
    {VK_VOLUME_MUTE, L"Mute", L"X", Center, false, true},
    {VK_VOLUME_DOWN, L"VolumeDown", L"Y", Center, false, true},
    {VK_VOLUME_UP, L"VolumeUp", L"Z", Center, false, true},
    {VK_MEDIA_NEXT_TRACK, L"Next", L"a", Center, false, true},
    {VK_MEDIA_PREV_TRACK, L"Prev", L"c", Center, false, true},
    {VK_MEDIA_STOP, L"Stop", L"d", Center, false, true},
    {VK_MEDIA_PLAY_PAUSE, L"Play", L"b", Center, false, true},
    {VK_LAUNCH_MAIL, L"Mail", L"l", Far, false, false},
    {VK_LAUNCH_MEDIA_SELECT, L"Media", L"m", Far, false, false},
    {VK_LAUNCH_APP1, L"App1", L"k", Far, false, false},
    {VK_LAUNCH_APP2, L"App2", L"k", Far, false, false},
    {VK_OEM_1, L";", L"", Far, false, false},
    {VK_OEM_PLUS, L"=", L"", Far, false, false},
    {VK_OEM_COMMA, L",", L"", Far, false, false},
    {VK_OEM_MINUS, L"-", L"", Far, false, false},
    {VK_OEM_PERIOD, L".", L"", Far, false, false},
    {VK_OEM_2, L"/", L"", Far, false, false},
    {VK_OEM_3, L"`", L"", Far, false, false},
    {VK_OEM_4, L"[", L"", Far, false, false},
    {VK_OEM_5, L"\\", L"", Far, false, false},
    {VK_OEM_6, L"]", L"", Far, false, false},
    {VK_OEM_7, L"'", L"", Far, false, false},
};

// Gives a caption alone: no symbol, no margin, not symbol-only.
TKeyData Plain(std::wstring caption) { return TKeyData(std::move(caption), L"", Far, false, false); }

// Covers only the generic Shift, Ctrl and Alt codes and the two Win keys. The left and right
// Shift, Ctrl and Alt codes are not listed, so they go on through the other rules of GetKeyData.
bool IsModifierWithoutCap(WORD key) {
  return key == VK_SHIFT || key == VK_CONTROL || key == VK_MENU || key == VK_LWIN || key == VK_RWIN;
}

}  // namespace

// Makes two passes: the first, with no buffer, returns the length needed, which may differ from
// the input's; the second fills a string of that length. When sizing fails the text comes back
// unchanged.
std::wstring LinguisticUpperCase(const std::wstring& text) {
  if (text.empty())
    return text;
  const DWORD flags = LCMAP_UPPERCASE | LCMAP_LINGUISTIC_CASING;
  const int length = LCMapStringW(LOCALE_USER_DEFAULT, flags, text.c_str(), static_cast<int>(text.size()), nullptr, 0);
  if (length <= 0)
    return text;
  std::wstring upper(length, L'\0');
  LCMapStringW(LOCALE_USER_DEFAULT, flags, text.c_str(), static_cast<int>(text.size()), upper.data(), length);
  return upper;
}

std::wstring GetKeyCharacter(WORD virtualKey) {
  // A key state with nothing down or toggled translates the key as if nothing were held, so Shift
  // and CapsLock never change the character.
  BYTE state[256] = {};
  wchar_t buffer[256] = {};
  // Flag 4: the system's keyboard state is left alone, so a dead key the user has pressed stays pending.
  const int written = ToUnicode(virtualKey, 0, state, buffer, 256, 4);
  // A dead key (-1), nothing (0) and translations of several characters get no caption.
  if (written != 1)
    return {};
  // Exactly one character was written; it is upper-cased, so a layout that gives ä names the key
  // Ä.
  return LinguisticUpperCase(std::wstring(buffer, 1));
}

TKeyData GetKeyData(WORD virtualKey) {
  if (IsModifierWithoutCap(virtualKey))
    return {};
  // The table is searched before the range rules, so a listed key always keeps its fixed caption.
  for (const TNamedKey& key : NamedKeys)
    if (key.VirtualKey == virtualKey)
      return TKeyData(key.Caption, key.Symbol, key.SymbolAlign, key.HasMargin, key.SymbolOnly);
  // The virtual codes of digits and letters equal their ASCII characters, so the code itself is
  // the caption: 0x41 gives "A".
  if ((virtualKey >= '0' && virtualKey <= '9') || (virtualKey >= 'A' && virtualKey <= 'Z'))
    return Plain(std::wstring(1, static_cast<wchar_t>(virtualKey)));
  if (virtualKey >= VK_NUMPAD0 && virtualKey <= VK_NUMPAD9)
    return Plain(L"Num" + std::to_wstring(virtualKey - VK_NUMPAD0));
  if (virtualKey >= VK_F1 && virtualKey <= VK_F24)
    return Plain(L"F" + std::to_wstring(virtualKey - VK_F1 + 1));
  // Any other key is named by the layout's character; its caption is empty when the layout gives
  // none.
  return Plain(GetKeyCharacter(virtualKey));
}

// Counts button-down messages only: releases, the X buttons and wheel messages are false.
bool IsMouseMessage(WPARAM message) {
  return message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN || message == WM_MBUTTONDOWN;
}

TKeyData GetMouseKeyData(WPARAM message) {
  // Each mouse cap is symbol-only.
  switch (message) {
    case WM_LBUTTONDOWN: return TKeyData(L"Mouse Left", L"q", Far, false, true);
    case WM_RBUTTONDOWN: return TKeyData(L"Mouse Right", L"s", Far, false, true);
    case WM_MBUTTONDOWN: return TKeyData(L"Mouse Middle", L"r", Far, false, true);
    default: return {};
  }
}

TKeyData GetModifierKeyData(TModifier modifier) {
  // Win is symbol-only; Ctrl, Alt and Shift show caption and symbol with the extra margin.
  switch (modifier) {
    case TModifier::Win: return TKeyData(L"Win", L"A", Far, false, true);
    case TModifier::Ctrl: return TKeyData(L"Ctrl", L"B", Far, true, false);
    case TModifier::Alt: return TKeyData(L"Alt", L"C", Far, true, false);
    case TModifier::Shift: return TKeyData(L"Shift", L"D", Far, true, false);
  }
  // Reached only for a value outside the four enumerators.
  return {};
}

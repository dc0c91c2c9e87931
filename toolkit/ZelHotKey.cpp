/*
 * Converts a modifier-and-key shortcut to text and back, and keeps it registered while active.
 * Captions come from a fixed table of named keys; otherwise they come from the character the key
 * types on the active layout with nothing held. Text is split at its last "+" and matched back to
 * virtual keys through captions or characters. Every setter of a part re-runs SetActive, which
 * drops any registration and makes a new THotKeyRegistration when the combination is valid.
 * GetHotKey runs the modal dialog and publishes it through the global ZelHotKeyDialog, which the
 * keyboard hook reads.
 */
#include "toolkit/ZelHotKey.h"

#include <array>
#include <utility>

#include "platform/win/KeyboardCapture.h"
#include "toolkit/ZelHotKeyDialog.h"

namespace {

// One row of the caption table: a virtual-key code and the name shown for it.
struct TKeyCaption {
  UINT Key;
  const wchar_t* Caption;
};

// Keys that type no character, or whose character would not say what they are. Where two keys share a
// caption ("Home", "Stop"), a text maps back to the first of them.
constexpr std::array<TKeyCaption, 74> KeyCaptions = {{
    {VK_RETURN, L"Enter"},
    {VK_ESCAPE, L"Esc"},
    {VK_DOWN, L"Down"},
    {VK_UP, L"Up"},
    {VK_LEFT, L"Left"},
    {VK_RIGHT, L"Right"},
    {VK_SPACE, L"Space"},
    {VK_BACK, L"BackSpace"},
    {VK_TAB, L"Tab"},
    {VK_CAPITAL, L"CapsLock"},
    {VK_NUMLOCK, L"NumLock"},
    {VK_SCROLL, L"ScrollLock"},
    {VK_HOME, L"Home"},
    {VK_DELETE, L"Delete"},
    {VK_INSERT, L"Insert"},
    {VK_END, L"End"},
    {VK_PRIOR, L"PageUp"},
    {VK_NEXT, L"PageDown"},
    {VK_SNAPSHOT, L"PrintScreen"},
    {VK_APPS, L"Apps"},
    {VK_PRINT, L"Print"},
    {VK_F1, L"F1"},
    {VK_F2, L"F2"},
    {VK_F3, L"F3"},
    {VK_F4, L"F4"},
    {VK_F5, L"F5"},
    {VK_F6, L"F6"},
    {VK_F7, L"F7"},
    {VK_F8, L"F8"},
    {VK_F9, L"F9"},
    {VK_F10, L"F10"},
    {VK_F11, L"F11"},
    {VK_F12, L"F12"},
    {VK_F13, L"F13"},
    {VK_F14, L"F14"},
    {VK_F15, L"F15"},
    {VK_F16, L"F16"},
    {VK_F17, L"F17"},
    {VK_F18, L"F18"},
    {VK_F19, L"F19"},
    {VK_F20, L"F20"},
    {VK_F21, L"F21"},
    {VK_F22, L"F22"},
    {VK_F23, L"F23"},
    {VK_F24, L"F24"},
    {VK_NUMPAD0, L"Num0"},
    {VK_NUMPAD1, L"Num1"},
    {VK_NUMPAD2, L"Num2"},
    {VK_NUMPAD3, L"Num3"},
    {VK_NUMPAD4, L"Num4"},
    {VK_NUMPAD5, L"Num5"},
    {VK_NUMPAD6, L"Num6"},
    {VK_NUMPAD7, L"Num7"},
    {VK_NUMPAD8, L"Num8"},
    {VK_NUMPAD9, L"Num9"},
    {VK_VOLUME_MUTE, L"Mute"},
    {VK_VOLUME_UP, L"VolumeUp"},
    {VK_VOLUME_DOWN, L"VolumeDown"},
    {VK_MEDIA_NEXT_TRACK, L"Next"},
    {VK_MEDIA_PLAY_PAUSE, L"Play"},
    {VK_MEDIA_PREV_TRACK, L"Prev"},
    {VK_MEDIA_STOP, L"Stop"},
    {VK_BROWSER_BACK, L"Back"},
    {VK_BROWSER_FAVORITES, L"Favorites"},
    {VK_BROWSER_FORWARD, L"Forward"},
    {VK_BROWSER_HOME, L"Home"},
    {VK_BROWSER_REFRESH, L"Refresh"},
    {VK_BROWSER_SEARCH, L"Search"},
    {VK_BROWSER_STOP, L"Stop"},
    {VK_LAUNCH_APP1, L"App1"},
    {VK_LAUNCH_APP2, L"App2"},
    {VK_LAUNCH_MAIL, L"Mail"},
    {VK_LAUNCH_MEDIA_SELECT, L"Media"},
    {VK_HELP, L"Help"},
}};

// Flags of ToUnicode: leave the keyboard state alone, so asking a caption never eats a dead key the
// user has just typed.
constexpr UINT KeepKeyboardState = 4;

// Upper bound for key codes: IsValid rejects larger ones and CharToKey searches from 1 up to it.
constexpr UINT MaxVirtualKey = 0xFE;

// The -1 lets the API measure the null-terminated caption; the comparison is ordinal and ignores
// case.
bool EqualsIgnoringCase(const std::wstring& a, const wchar_t* b) {
  return CompareStringOrdinal(a.c_str(), static_cast<int>(a.size()), b, -1, TRUE) == CSTR_EQUAL;
}

// Tries the needle at every start position, so "Ctrl" is found in "Win+Ctrl+" wherever it stands.
bool ContainsIgnoringCase(const std::wstring& text, const wchar_t* part) {
  const std::wstring_view needle(part);
  if (needle.size() > text.size())
    return false;
  for (size_t at = 0; at + needle.size() <= text.size(); ++at)
    if (CompareStringOrdinal(text.c_str() + at, static_cast<int>(needle.size()), needle.data(),
                             static_cast<int>(needle.size()), TRUE) == CSTR_EQUAL)
      return true;
  return false;
}

// Asks for the needed length first, then maps into a buffer of that size. Empty input or a failed
// size query returns the text unchanged.
std::wstring UpperCaseInUserLocale(const std::wstring& text) {
  if (text.empty())
    return text;
  constexpr DWORD flags = LCMAP_UPPERCASE | LCMAP_LINGUISTIC_CASING;
  const int size = LCMapStringEx(LOCALE_NAME_USER_DEFAULT, flags, text.c_str(), static_cast<int>(text.size()), nullptr,
                                 0, nullptr, nullptr, 0);
  if (size <= 0)
    return text;
  // With an explicit source length no terminator is counted, so the string holds exactly the
  // mapped characters.
  std::wstring upper(size, L'\0');
  LCMapStringEx(LOCALE_NAME_USER_DEFAULT, flags, text.c_str(), static_cast<int>(text.size()), upper.data(), size,
                nullptr, nullptr, 0);
  return upper;
}

// Only space characters are stripped; an empty or all-space text comes back as it was.
std::wstring TrimSpaces(const std::wstring& text) {
  const size_t first = text.find_first_not_of(L' ');
  if (first == std::wstring::npos)
    return text;
  return text.substr(first, text.find_last_not_of(L' ') - first + 1);
}

// The modifier part and key part of a shortcut text, before any matching.
struct TTextParts {
  std::wstring Modifiers;
  std::wstring Key;
};

// The key is what follows the last "+". A trailing "+" is the key's own caption when another "+" stands
// before it (or it is the whole text); otherwise the text names modifiers and no key.
TTextParts SplitHotKeyText(const std::wstring& text) {
  const size_t lastPlus = text.rfind(L'+');
  if (lastPlus == std::wstring::npos)
    return {L"", TrimSpaces(text)};
  // For example, "Ctrl+A" gives modifiers "Ctrl" and key "A", "Ctrl++" gives "Ctrl+" and "+", and
  // "Ctrl+" gives "Ctrl+" and no key.
  if (lastPlus + 1 < text.size())
    return {text.substr(0, lastPlus), TrimSpaces(text.substr(lastPlus + 1))};
  if (text.size() == 1 || text[text.size() - 2] == L'+')
    return {text.substr(0, text.size() - 1), L"+"};
  return {text, L""};
}

}  // namespace

// The window handle is borrowed; the name is what each registration is made under.
TZelHotKey::TZelHotKey(HWND handle, std::wstring name) : FHandle(handle), FName(std::move(name)) {}

TZelHotKey::~TZelHotKey() { UnregisterKey(); }

// Unregisters even when the value is unchanged, so SetActive(FActive) is how the setters apply a
// new combination. RegisterKey itself skips an invalid one.
void TZelHotKey::SetActive(bool value) {
  FActive = value;
  UnregisterKey();
  if (FActive)
    RegisterKey();
}

void TZelHotKey::SetWin(bool value) {
  if (FWin == value)
    return;
  FWin = value;
  // Re-applies the current state: an inactive hotkey stays unregistered, and an active one is
  // registered anew.
  SetActive(FActive);
}

void TZelHotKey::SetCtrl(bool value) {
  if (FCtrl == value)
    return;
  FCtrl = value;
  SetActive(FActive);
}

void TZelHotKey::SetAlt(bool value) {
  if (FAlt == value)
    return;
  FAlt = value;
  SetActive(FActive);
}

void TZelHotKey::SetShift(bool value) {
  if (FShift == value)
    return;
  FShift = value;
  SetActive(FActive);
}

void TZelHotKey::SetKey(UINT value) {
  if (FKey == value)
    return;
  FKey = value;
  SetActive(FActive);
}

// Ctrl, Shift and key 'A' give "Ctrl+Shift+A". A key with no caption leaves the text ending in
// "+", which SplitHotKeyText reads back as no key.
std::wstring TZelHotKey::GetHotKeyText() const {
  std::wstring text;
  if (FWin)
    text += L"Win+";
  if (FCtrl)
    text += L"Ctrl+";
  if (FAlt)
    text += L"Alt+";
  if (FShift)
    text += L"Shift+";
  return text + GetKeyCaption(FKey);
}

// All parts are overwritten before a single SetActive, so a new text re-registers once. Modifiers
// are found by substring, so their order and separators are not checked.
void TZelHotKey::SetHotKeyText(const std::wstring& value) {
  const TTextParts parts = SplitHotKeyText(value);
  FWin = ContainsIgnoringCase(parts.Modifiers, L"Win");
  FCtrl = ContainsIgnoringCase(parts.Modifiers, L"Ctrl");
  FAlt = ContainsIgnoringCase(parts.Modifiers, L"Alt");
  FShift = ContainsIgnoringCase(parts.Modifiers, L"Shift");
  FKey = TextToKey(parts.Key);
  SetActive(FActive);
}

// A key must have a caption, so a combination whose text would end in a bare "+" is never
// registered.
bool TZelHotKey::IsValid() const {
  const bool hasModifier = FWin || FCtrl || FAlt || FShift;
  return hasModifier && FKey != 0 && FKey <= MaxVirtualKey && !GetKeyCaption(FKey).empty();
}

// Maps the four flags to the MOD_ bits the registration takes.
UINT TZelHotKey::GetModifierFlags() const {
  UINT flags = 0;
  if (FWin)
    flags |= MOD_WIN;
  if (FCtrl)
    flags |= MOD_CONTROL;
  if (FAlt)
    flags |= MOD_ALT;
  if (FShift)
    flags |= MOD_SHIFT;
  return flags;
}

// Truncates to 16 bits, then lets the first matching table row win over the layout. VK_SPACE
// therefore reads "Space" rather than a blank.
std::wstring TZelHotKey::GetKeyCaption(UINT key) {
  const WORD code = static_cast<WORD>(key);
  for (const TKeyCaption& row : KeyCaptions)
    if (row.Key == code)
      return row.Caption;
  return GetCharCaption(code);
}

// Asks the active layout which character the key types with an empty key state and scan code 0, so
// no modifier is held. Only one printable result counts, upper-cased in the user's locale.
std::wstring TZelHotKey::GetCharCaption(UINT key) {
  BYTE keyState[256] = {};
  wchar_t buffer[256] = {};
  // A dead key gives a negative count and a multi-character result a count above one; both yield
  // no caption.
  const int written = ToUnicode(key, 0, keyState, buffer, 256, KeepKeyboardState);
  // A control character would be an invisible caption.
  if (written != 1 || buffer[0] < L' ' || buffer[0] == 0x7F)
    return L"";
  return UpperCaseInUserLocale(std::wstring(1, buffer[0]));
}

// Empty text is no key. Table captions are matched first, ignoring case, so "f5" becomes VK_F5.
UINT TZelHotKey::TextToKey(const std::wstring& text) {
  if (text.empty())
    return 0;
  for (const TKeyCaption& row : KeyCaptions)
    if (EqualsIgnoringCase(text, row.Caption))
      return row.Key;
  // A longer text that is no caption stands for its first character, as it always has.
  return CharToKey(text[0]);
}

// Tries in turn: ASCII letters and digits, then the layout's key if its caption is the character,
// then any key whose caption matches, then the layout's key anyway, and last the character code
// itself when it fits.
UINT TZelHotKey::CharToKey(wchar_t character) {
  // Letters and digits are their own virtual-key codes on every layout.
  if (character >= L'a' && character <= L'z')
    return character - L'a' + L'A';
  if ((character >= L'A' && character <= L'Z') || (character >= L'0' && character <= L'9'))
    return character;

  // Upper-cased the same way GetCharCaption builds captions, so the two compare equal for the same
  // character.
  const std::wstring caption = UpperCaseInUserLocale(std::wstring(1, character));
  const SHORT scanned = VkKeyScanW(character);
  // VkKeyScanW returns -1 when no key types the character; its low byte is the key, and the high
  // byte holds the shift state, which is dropped.
  const UINT layoutKey = scanned == -1 ? 0 : LOBYTE(scanned);
  // Taken only when the key's unshifted caption is the character itself, so a shifted character
  // falls through to the search.
  if (layoutKey != 0 && GetKeyCaption(layoutKey) == caption)
    return layoutKey;
  // A character that the layout types only with Shift held (the "*" of the numeric pad on most layouts)
  // came from the key whose unshifted caption it is.
  for (UINT key = 1; key <= MaxVirtualKey; ++key)
    if (GetKeyCaption(key) == caption)
      return key;
  // No caption matched, so the layout's key is taken even though it needs modifiers.
  if (layoutKey != 0)
    return layoutKey;
  // Otherwise no key (0).
  return character <= MaxVirtualKey ? character : 0;
}

// Only a valid combination gets a registration object. OnRegisterKey fires after each attempt,
// granted or refused, and Registered tells which.
void TZelHotKey::RegisterKey() {
  if (!IsValid())
    return;
  FRegistration = std::make_unique<THotKeyRegistration>(FHandle, FName, GetModifierFlags(), FKey);
  if (OnRegisterKey)
    OnRegisterKey();
}

// Dropping the registration object is the only unregistration step here.
void TZelHotKey::UnregisterKey() { FRegistration.reset(); }

// The dialog is published in the global before it is shown, because the keyboard hook reaches it
// only through that global. Keyboard capture is on only while it is modal. On the normal path and
// on any exception, which is rethrown, capture is turned off, the global cleared and the dialog
// freed.
void TZelHotKey::GetHotKey(TComponent* AOwner, const TTakenShortcut& Taken) {
  auto* dialog = new TZelHotKeyDialog(AOwner);
  ZelHotKeyDialog = dialog;
  try {
    auto* ownerForm = dynamic_cast<TForm*>(AOwner);
    if (ownerForm)
      dialog->SetPopupParent(ownerForm);
    // Any non-null owner selects owner-form centring, even one that is not a form.
    dialog->SetPosition(AOwner ? poOwnerFormCenter : poMainFormCenter);
    // The dialog starts from this hotkey's current text, so a cancelled dialog leaves the hotkey
    // unchanged.
    dialog->SetHotKeyText(GetHotKeyText());
    dialog->SetTakenShortcut(Taken);
    SetKeyboardCaptured(true);
    dialog->ShowModal();
    // Only "Save" copies the text back; SetHotKeyText then re-registers an active hotkey.
    if (dialog->ModalResult() == TZelContentDialogResult::Primary)
      SetHotKeyText(dialog->GetHotKeyText());
  } catch (...) {
    SetKeyboardCaptured(false);
    ZelHotKeyDialog = nullptr;
    dialog->Free();
    throw;
  }
  SetKeyboardCaptured(false);
  ZelHotKeyDialog = nullptr;
  dialog->Free();
}

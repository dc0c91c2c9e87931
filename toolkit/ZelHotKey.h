#pragma once
#include <windows.h>

#include <functional>
#include <memory>
#include <string>

#include "toolkit/HotKeyRegistration.h"

class TComponent;

// A shortcut that the one being edited may not become, and the name of what uses it (as the user knows it).
struct TTakenShortcut {
  std::wstring Text;
  std::wstring UsedBy;

  // "<Text> is already the shortcut of "<UsedBy>"", without a full stop.
  std::wstring Sentence() const { return Text + L" is already the shortcut of \"" + UsedBy + L"\""; }
};

// One system-wide keyboard shortcut: modifiers (Win, Ctrl, Alt, Shift) and one key, registered for a
// window under the global atom of its name, so that the window receives WM_HOTKEY with that atom as
// wParam. Its text form ("Win+Ctrl+Alt+Shift+Key", modifiers in this order) is how the settings store
// and show it.
class TZelHotKey {
public:
  TZelHotKey(HWND handle, std::wstring name);
  ~TZelHotKey();
  TZelHotKey(const TZelHotKey&) = delete;
  TZelHotKey& operator=(const TZelHotKey&) = delete;

  // Active means wanted registered. Setting it always unregisters and, when true, registers again.
  // Only a valid combination is registered: a bare key would be taken away from every program.
  bool Active() const { return FActive; }
  void SetActive(bool value);

  // A change re-registers an active hotkey with the new combination.
  bool Win() const { return FWin; }
  void SetWin(bool value);
  bool Ctrl() const { return FCtrl; }
  void SetCtrl(bool value);
  bool Alt() const { return FAlt; }
  void SetAlt(bool value);
  bool Shift() const { return FShift; }
  void SetShift(bool value);
  UINT Key() const { return FKey; }
  void SetKey(UINT value);

  std::wstring GetHotKeyText() const;
  // Reads the text form; modifier names and captions are matched without regard to case. A key text
  // of one character that is no caption is the key that types it on the active keyboard layout.
  void SetHotKeyText(const std::wstring& value);

  // The id that WM_HOTKEY carries: the name's global atom while a registration is in force, else 0.
  WORD HotKeyId() const { return FRegistration ? FRegistration->Id() : 0; }
  // Windows granted the registration: the combination works now.
  bool Registered() const { return FRegistration && FRegistration->Registered(); }
  // Wanted registered and valid, but Windows refused it: another window holds the combination.
  bool Refused() const { return FActive && IsValid() && !Registered(); }
  // After every registration attempt (a change while active, or activation); Registered tells the result.
  std::function<void()> OnRegisterKey;

  // At least one modifier and a key that has a caption.
  bool IsValid() const;

  // Lets the user press a new shortcut in the modal shortcut dialog (centred on AOwner when it is a
  // form, else on the main form); "Save" takes it over, and an active hotkey registers it. "Save" is
  // not offered for Taken.
  void GetHotKey(TComponent* AOwner, const TTakenShortcut& Taken = {});

private:
  UINT GetModifierFlags() const;
  static std::wstring GetKeyCaption(UINT key);
  static std::wstring GetCharCaption(UINT key);
  static UINT TextToKey(const std::wstring& text);
  static UINT CharToKey(wchar_t character);
  void RegisterKey();
  void UnregisterKey();

  bool FActive = false;
  bool FWin = false;
  bool FCtrl = false;
  bool FAlt = false;
  bool FShift = false;
  UINT FKey = 0;
  std::unique_ptr<THotKeyRegistration> FRegistration;
  HWND FHandle;  // not owned
  std::wstring FName;
};

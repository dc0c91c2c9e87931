#pragma once
#include <windows.h>

#include <set>

class TZelHotKey;

// What the shortcut-capture dialog makes of the keys it sees: the modifiers held (starting from those
// held when it opens) and the last other key pressed, written into a hotkey. It swallows each key-down
// and the key-up of a key whose key-down it swallowed; other key-ups go on, so that a key pressed
// before the capture began is not left down for the rest of the system.
class THotKeyCapture {
public:
  THotKeyCapture(bool Win, bool Ctrl, bool Alt, bool Shift);
  // The modifiers held now, as the system sees them.
  static THotKeyCapture FromKeysHeld();

  // A key went down or up; the hotkey follows. True when the key is to be swallowed.
  bool KeyEvent(bool Down, DWORD Vk, TZelHotKey& HotKey);

private:
  // True when Vk is a modifier, whose flag then follows Down.
  bool TrackModifier(DWORD Vk, bool Down);

  bool FWin;
  bool FCtrl;
  bool FAlt;
  bool FShift;
  std::set<DWORD> FSwallowedDowns;
};

/*
 * Turns raw key events into a hotkey. Modifier flags follow every down and up, a non-modifier
 * key-down sets the key, and each swallowed key-down is remembered so its key-up is swallowed too.
 */
#include "toolkit/HotKeyCapture.h"

#include "toolkit/ZelHotKey.h"

THotKeyCapture::THotKeyCapture(bool Win, bool Ctrl, bool Alt, bool Shift)
    : FWin(Win), FCtrl(Ctrl), FAlt(Alt), FShift(Shift) {}

THotKeyCapture THotKeyCapture::FromKeysHeld() {
  // Bit 0x8000 of GetAsyncKeyState is set while the key is down.
  auto held = [](int key) { return (GetAsyncKeyState(key) & 0x8000) != 0; };
  return THotKeyCapture(held(VK_LWIN) || held(VK_RWIN), held(VK_CONTROL), held(VK_MENU), held(VK_SHIFT));
}

bool THotKeyCapture::TrackModifier(DWORD Vk, bool Down) {
  switch (Vk) {
    case VK_LCONTROL:
    case VK_RCONTROL:
    case VK_CONTROL:
      FCtrl = Down;
      return true;
    case VK_LMENU:
    case VK_RMENU:
    case VK_MENU:
      FAlt = Down;
      return true;
    case VK_LSHIFT:
    case VK_RSHIFT:
    case VK_SHIFT:
      FShift = Down;
      return true;
    case VK_LWIN:
    case VK_RWIN:
      FWin = Down;
      return true;
    default:
      return false;
  }
}

bool THotKeyCapture::KeyEvent(bool Down, DWORD Vk, TZelHotKey& HotKey) {
  const bool modifier = TrackModifier(Vk, Down);
  if (!Down)
    return FSwallowedDowns.erase(Vk) > 0;
  if (!modifier)
    HotKey.SetKey(Vk);
  HotKey.SetAlt(FAlt);
  HotKey.SetCtrl(FCtrl);
  HotKey.SetShift(FShift);
  HotKey.SetWin(FWin);
  FSwallowedDowns.insert(Vk);
  return true;
}

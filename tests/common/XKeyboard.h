#pragma once
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

// Keys typed through the X server (xdotool's XTest events), as a user's keyboard gives them, unlike
// SendInput, which enters Wine's input queue directly. Wine turns X key events into input only in the
// process whose window holds the X focus, so this makes a small window of its own and types with the
// pointer on it; the caller's thread must run its message loop for the key to arrive.
class TXKeyboard {
public:
  // Whether xdotool is installed (scripts/setup installs it).
  static bool Available();

  TXKeyboard();
  ~TXKeyboard();
  TXKeyboard(const TXKeyboard&) = delete;
  TXKeyboard& operator=(const TXKeyboard&) = delete;

  // Puts the pointer on the window and presses and releases one key, named as X names it ("a",
  // "Return"); returns without waiting.
  // False when xdotool could not be started.
  bool Type(const std::string& keyName) const;
  // Presses and releases the keys one after the other (X names, separated by spaces), the given
  // milliseconds apart (0: back to back, as a paste or a macro types them); returns without waiting.
  bool TypeKeys(const std::string& keyNames, unsigned delayMilliseconds) const;
  // A shortcut pressed as a hand does: holds the modifiers ("ctrl+alt+shift"), types the key ("m"), keeps
  // the modifiers down until done() or the timeout, then lets them go and waits until Wine has them up.
  // Answers done(). Held through X, not SendInput: when a window appears under the pointer, Wine takes
  // the held keys from X again and would let go of modifiers that X never saw pressed, mid-shortcut.
  bool PressShortcut(const std::string& modifiers, const std::string& keyName, const std::function<bool()>& done,
                     unsigned timeoutMilliseconds) const;

  // A key-down that reached the window: when the X server took the key and when the window got it, in
  // GetTickCount milliseconds (Wine counts the first from the quickest key it has seen).
  struct TKeyDown {
    DWORD Taken;
    DWORD Arrived;
  };
  // The key-downs the window got since the last ForgetKeyDowns, oldest first.
  static const std::vector<TKeyDown>& KeyDowns();
  static void ForgetKeyDowns();

private:
  bool Run(const std::wstring& xdotoolArguments) const;

  HWND FWindow = nullptr;
};

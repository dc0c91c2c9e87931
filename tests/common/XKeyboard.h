#pragma once
#include <windows.h>

#include <string>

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

private:
  HWND FWindow = nullptr;
};

#pragma once
#include <windows.h>

#include <initializer_list>

// Input injected with SendInput, as a user's mouse and keyboard would give it.
void MoveMouseTo(POINT screenPoint);
void MouseButton(DWORD downOrUpFlag);  // MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_RIGHTUP, ...
void ClickAt(POINT screenPoint);
// Lets the double-click time pass after a click, so that the next click at the same place is a first
// click again.
void WaitOutDoubleClickTime();
void TurnWheel(int delta);
// Presses the keys in order and releases them in reverse.
void TapKeys(std::initializer_list<WORD> keys);

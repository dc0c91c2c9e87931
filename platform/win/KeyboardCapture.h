#pragma once

// Set while a window of the program takes every keystroke for itself (a shortcut being recorded):
// the program's other keyboard hooks then leave the keys alone, whichever hook runs first.
void SetKeyboardCaptured(bool captured);
bool KeyboardCaptured();

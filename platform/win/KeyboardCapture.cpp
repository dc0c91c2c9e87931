#include "platform/win/KeyboardCapture.h"

namespace {

// Hooks run on the thread that installed them, the user-interface thread, as does the capture.
bool Captured = false;

}  // namespace

void SetKeyboardCaptured(bool captured) { Captured = captured; }

bool KeyboardCaptured() { return Captured; }

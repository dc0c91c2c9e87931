#include "core/KeyboardHook.h"

#include <exception>
#include <memory>

#include "core/FormScreencast.h"
#include "platform/forms/Application.h"
#include "platform/win/HookThreadPulse.h"
#include "platform/win/KeyboardCapture.h"

THookHandle KeyboardHookHandle;

namespace {

// Lives as long as the hook: see THookThreadPulse.
std::shared_ptr<THookThreadPulse> KeyboardHookPulse;

}  // namespace

void InstallKeyboardHook() {
  UninstallKeyboardHook();
  auto pulse = THookThreadPulse::Share();
  KeyboardHookHandle = InstallLowLevelHook(WH_KEYBOARD_LL, KeyboardHookProc);
  KeyboardHookPulse = std::move(pulse);
}

void UninstallKeyboardHook() {
  KeyboardHookHandle.Reset();
  KeyboardHookPulse.reset();
}

bool IsKeyboardHookInstalled() { return static_cast<bool>(KeyboardHookHandle); }

LRESULT CALLBACK KeyboardHookProc(int nCode, WPARAM wParam, LPARAM lParam) {
  const LRESULT result = CallNextHookEx(KeyboardHookHandle.Get(), nCode, wParam, lParam);
  // A shortcut being recorded is no keystroke to show.
  if (nCode != HC_ACTION || !frmScreencast || KeyboardCaptured())
    return result;
  // Only the message and the virtual key are read: injected keys count like typed ones.
  MSG msg{};
  msg.message = static_cast<UINT>(wParam);
  msg.wParam = reinterpret_cast<const KBDLLHOOKSTRUCT*>(lParam)->vkCode;
  try {
    frmScreencast->ProcessKeyUpDownMessage(msg);
  } catch (...) {
    // The key is not shown; the event has been passed on and the program goes on.
    Application.HandleException(std::current_exception());
  }
  return result;
}

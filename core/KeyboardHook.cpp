#include "core/KeyboardHook.h"

#include <exception>
#include <memory>

#include "core/FormScreencast.h"
#include "core/InputQueue.h"
#include "platform/forms/Application.h"
#include "platform/win/HookThreadPulse.h"
#include "platform/win/KeyboardCapture.h"

THookHandle KeyboardHookHandle;

namespace {

// Live as long as the hook: see THookThreadPulse and TInputQueue.
std::shared_ptr<THookThreadPulse> KeyboardHookPulse;
std::shared_ptr<TInputQueue> KeyboardHookQueue;

// From the message loop, right after the hook let the key go on.
void ShowKey(const TInputEvent& event) {
  if (!frmScreencast)
    return;
  MSG msg{};
  msg.message = event.Message;
  msg.wParam = event.VirtualKey;
  frmScreencast->ProcessKeyUpDownMessage(msg, event.Modifiers);
}

}  // namespace

void InstallKeyboardHook() {
  UninstallKeyboardHook();
  auto pulse = THookThreadPulse::Share();
  auto queue = TInputQueue::Share();
  KeyboardHookHandle = InstallLowLevelHook(WH_KEYBOARD_LL, KeyboardHookProc);
  KeyboardHookPulse = std::move(pulse);
  KeyboardHookQueue = std::move(queue);
}

void UninstallKeyboardHook() {
  KeyboardHookHandle.Reset();
  // Keys still waiting were for the overlay that goes with the hook; a new one must not show them.
  if (KeyboardHookQueue)
    KeyboardHookQueue->Drop(ShowKey);
  KeyboardHookQueue.reset();
  KeyboardHookPulse.reset();
}

bool IsKeyboardHookInstalled() { return static_cast<bool>(KeyboardHookHandle); }

LRESULT CALLBACK KeyboardHookProc(int nCode, WPARAM wParam, LPARAM lParam) {
  const LRESULT result = CallNextHookEx(KeyboardHookHandle.Get(), nCode, wParam, lParam);
  // A shortcut being recorded is no keystroke to show.
  if (nCode != HC_ACTION || !frmScreencast || !KeyboardHookQueue || KeyboardCaptured())
    return result;
  // Only the message and the virtual key are read: injected keys count like typed ones.
  const auto message = static_cast<UINT>(wParam);
  const auto virtualKey = static_cast<WORD>(reinterpret_cast<const KBDLLHOOKSTRUCT*>(lParam)->vkCode);
  if (!TfrmScreencast::ShowsKey(message, virtualKey))
    return result;
  // The key is only recorded here, with the modifiers held now: the overlay draws it from the message
  // loop once the key is on its way to the user's program.
  try {
    KeyboardHookQueue->Push({ShowKey, message, virtualKey, frmScreencast->ModifierReader()});
  } catch (...) {
    // The key is not shown; the event has been passed on and the program goes on.
    Application.HandleException(std::current_exception());
  }
  return result;
}

#include "tests/common/PumpMessages.h"

#include <windows.h>

namespace {

void DispatchWaitingMessages(const std::function<bool()>& done) {
  MSG message;
  while (!done() && PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

}  // namespace

bool PumpMessagesUntil(const std::function<bool()>& done, unsigned timeoutMilliseconds) {
  const ULONGLONG deadline = GetTickCount64() + timeoutMilliseconds;
  for (;;) {
    DispatchWaitingMessages(done);
    if (done())
      return true;
    const ULONGLONG now = GetTickCount64();
    if (now >= deadline)
      return false;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(deadline - now), QS_ALLINPUT);
  }
}

void PumpMessagesFor(unsigned milliseconds) {
  PumpMessagesUntil([] { return false; }, milliseconds);
}

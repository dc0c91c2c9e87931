#include "tests/common/PumpMessages.h"

#include <windows.h>

#include <algorithm>

namespace {

constexpr ULONGLONG PollMilliseconds = 5;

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
    // Woken by the next message, and at least every few milliseconds: done() may wait for the screen or
    // for another process, which send this thread nothing.
    const DWORD wait = static_cast<DWORD>(std::min<ULONGLONG>(deadline - now, PollMilliseconds));
    MsgWaitForMultipleObjects(0, nullptr, FALSE, wait, QS_ALLINPUT);
  }
}

void PumpMessagesFor(unsigned milliseconds) {
  PumpMessagesUntil([] { return false; }, milliseconds);
}

bool PumpMessagesUntilIdle(unsigned timeoutMilliseconds) {
  return PumpMessagesUntil([] { return HIWORD(GetQueueStatus(QS_INPUT | QS_POSTMESSAGE | QS_SENDMESSAGE)) == 0; },
                           timeoutMilliseconds);
}

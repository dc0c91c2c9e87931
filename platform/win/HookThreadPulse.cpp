#include "platform/win/HookThreadPulse.h"

#include <string>

#include "platform/rtl/Errors.h"
#include "platform/rtl/ThreadShared.h"

namespace {

// The wake-up is all that counts: GetMessage has asked by the time this runs.
void CALLBACK Pulse(HWND, UINT, UINT_PTR, DWORD) {}

}  // namespace

THookThreadPulse::THookThreadPulse() : FTimer(SetTimer(nullptr, 0, IntervalMilliseconds, Pulse)) {
  if (!FTimer)
    throw EError("SetTimer for the hook thread failed with error " + std::to_string(GetLastError()));
}

THookThreadPulse::~THookThreadPulse() { KillTimer(nullptr, FTimer); }

std::shared_ptr<THookThreadPulse> THookThreadPulse::Share() { return ShareForThisThread<THookThreadPulse>(); }

#include "tests/common/InjectedInput.h"

#include "tests/common/ProgramRun.h"
#include "tests/common/PumpMessages.h"

#include <initializer_list>
#include <vector>

namespace {

void SendMouse(DWORD flags, DWORD data = 0) {
  INPUT input{};
  input.type = INPUT_MOUSE;
  input.mi.dwFlags = flags;
  input.mi.mouseData = data;
  SendInput(1, &input, sizeof(input));
}

}  // namespace

void MoveMouseTo(POINT screenPoint) {
  SetCursorPos(screenPoint.x, screenPoint.y);
  SendMouse(MOUSEEVENTF_MOVE);  // a move of 0 that still makes the window under the pointer see it
}

void MouseButton(DWORD downOrUpFlag) { SendMouse(downOrUpFlag); }

void ClickAt(POINT screenPoint) {
  MoveMouseTo(screenPoint);
  SendMouse(MOUSEEVENTF_LEFTDOWN);
  SendMouse(MOUSEEVENTF_LEFTUP);
}

void WaitOutDoubleClickTime() { PumpMessagesFor(GetDoubleClickTime()); }

void TurnWheel(int delta) { SendMouse(MOUSEEVENTF_WHEEL, static_cast<DWORD>(delta)); }

void TapKeys(std::initializer_list<WORD> keys) { SendKeyCombination(keys); }

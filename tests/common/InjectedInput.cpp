#include "tests/common/InjectedInput.h"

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

void TurnWheel(int delta) { SendMouse(MOUSEEVENTF_WHEEL, static_cast<DWORD>(delta)); }

void TapKeys(std::initializer_list<WORD> keys) {
  std::vector<INPUT> inputs;
  for (WORD key : keys) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    inputs.push_back(input);
  }
  for (auto it = std::rbegin(keys); it != std::rend(keys); ++it) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = *it;
    input.ki.dwFlags = KEYEVENTF_KEYUP;
    inputs.push_back(input);
  }
  SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

#include "tests/common/InjectedInput.h"

#include "tests/common/ProgramRun.h"
#include "tests/common/PumpMessages.h"

#include <initializer_list>
#include <vector>

namespace {

void SendMouse(DWORD flags, DWORD data = 0, LONG dx = 0, LONG dy = 0) {
  INPUT input{};
  input.type = INPUT_MOUSE;
  input.mi.dx = dx;
  input.mi.dy = dy;
  input.mi.dwFlags = flags;
  input.mi.mouseData = data;
  SendInput(1, &input, sizeof(input));
}

// A button event that carries its own place. Under Wine, X pointer events made before SetCursorPos's warp
// reached the X server can still move the cursor back to the old place after it (seen under load, with
// the halo on); a button event without a place of its own then lands there, beside the target.
void SendMouseAt(POINT screenPoint, DWORD flags) {
  const int left = GetSystemMetrics(SM_XVIRTUALSCREEN), top = GetSystemMetrics(SM_YVIRTUALSCREEN);
  const int width = GetSystemMetrics(SM_CXVIRTUALSCREEN), height = GetSystemMetrics(SM_CYVIRTUALSCREEN);
  // The middle of the pixel in the 0..65535 scale, so that any rounding maps it back to the same pixel.
  const auto normalized = [](int offset, int size) {
    return static_cast<LONG>((2LL * offset + 1) * 65536 / (2LL * size));
  };
  SendMouse(flags | MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_VIRTUALDESK, 0,
            normalized(screenPoint.x - left, width), normalized(screenPoint.y - top, height));
}

}  // namespace

void MoveMouseTo(POINT screenPoint) {
  SetCursorPos(screenPoint.x, screenPoint.y);
  SendMouse(MOUSEEVENTF_MOVE);  // a move of 0 that still makes the window under the pointer see it
}

void MouseButton(DWORD downOrUpFlag) { SendMouse(downOrUpFlag); }

void ClickAt(POINT screenPoint) {
  MoveMouseTo(screenPoint);
  SendMouseAt(screenPoint, MOUSEEVENTF_LEFTDOWN);
  SendMouseAt(screenPoint, MOUSEEVENTF_LEFTUP);
}

void WaitOutDoubleClickTime() { PumpMessagesFor(GetDoubleClickTime()); }

void TurnWheel(int delta) { SendMouse(MOUSEEVENTF_WHEEL, static_cast<DWORD>(delta)); }

void TapKeys(std::initializer_list<WORD> keys) { SendKeyCombination(keys); }

#include "tests/common/XKeyboard.h"

#include "tests/common/PumpMessages.h"

namespace {

constexpr wchar_t XdotoolPath[] = L"Z:\\usr\\bin\\xdotool";
constexpr wchar_t FocusClassName[] = L"TapglowTestXKeyboard";

std::wstring Wide(const std::string& text) { return std::wstring(text.begin(), text.end()); }

std::vector<TXKeyboard::TKeyDown> KeyDownsReceived;

LRESULT CALLBACK FocusWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_KEYDOWN)
    KeyDownsReceived.push_back({static_cast<DWORD>(GetMessageTime()), GetTickCount()});
  return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

bool TXKeyboard::Available() { return GetFileAttributesW(XdotoolPath) != INVALID_FILE_ATTRIBUTES; }

TXKeyboard::TXKeyboard() {
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = FocusWindowProc;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.lpszClassName = FocusClassName;
  RegisterClassW(&windowClass);  // fails harmlessly when a keyboard before registered it
  // Small and out of the overlays' corners.
  FWindow = CreateWindowExW(0, FocusClassName, L"", WS_POPUP | WS_VISIBLE, 40, 40, 24, 24, nullptr, nullptr,
                            GetModuleHandleW(nullptr), nullptr);
  SetForegroundWindow(FWindow);
  PumpMessagesUntil([&] { return GetForegroundWindow() == FWindow; }, 2000);
  PumpMessagesUntilIdle();
}

TXKeyboard::~TXKeyboard() {
  if (FWindow)
    DestroyWindow(FWindow);
}

bool TXKeyboard::Type(const std::string& keyName) const { return Run(L"key " + Wide(keyName)); }

bool TXKeyboard::TypeKeys(const std::string& keyNames, unsigned delayMilliseconds) const {
  return Run(L"key --delay " + std::to_wstring(delayMilliseconds) + L" " + Wide(keyNames));
}

const std::vector<TXKeyboard::TKeyDown>& TXKeyboard::KeyDowns() { return KeyDownsReceived; }

void TXKeyboard::ForgetKeyDowns() { KeyDownsReceived.clear(); }

bool TXKeyboard::PressShortcut(const std::string& modifiers, const std::string& keyName,
                               const std::function<bool()>& done, unsigned timeoutMilliseconds) const {
  if (!Run(L"keydown " + Wide(modifiers) + L" key " + Wide(keyName)))
    return false;
  const bool reached = PumpMessagesUntil(done, timeoutMilliseconds);
  Run(L"keyup " + Wide(modifiers));
  // What comes next must not find a modifier still held.
  PumpMessagesUntil(
      [] {
        return !(GetAsyncKeyState(VK_CONTROL) & 0x8000) && !(GetAsyncKeyState(VK_MENU) & 0x8000) &&
               !(GetAsyncKeyState(VK_SHIFT) & 0x8000) && !(GetAsyncKeyState(VK_LWIN) & 0x8000);
      },
      timeoutMilliseconds);
  return reached;
}

bool TXKeyboard::Run(const std::wstring& xdotoolArguments) const {
  // The X window behind ours, as Wine's X11 driver records it.
  const auto xWindow = reinterpret_cast<UINT_PTR>(GetPropW(FWindow, L"__wine_x11_whole_window"));
  std::wstring commandLine = L"xdotool windowfocus --sync " + std::to_wstring(xWindow) + L" " + xdotoolArguments;
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION process{};
  // Wine starts a Unix program like a Windows one, but fills in what it answers with values that are no
  // handles of this process: closing them would close handles of others (the test's own output, once).
  return CreateProcessW(XdotoolPath, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process) != FALSE;
}

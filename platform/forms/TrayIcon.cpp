/*
 * Puts the program's icon into the notification area and keeps it there. A hidden top-level window
 * receives the shell's callback messages, and IconData builds each shell request from that window,
 * the fixed id, the icon and the hint. SetVisible stores the wish in FVisible and calls Add or
 * Remove, while FShown records whether the shell currently holds the icon. Hint and balloon
 * changes are sent with NIM_MODIFY only while the icon is shown; a balloon requested earlier waits
 * in FBalloonPending until Add succeeds. When the taskbar is rebuilt, WndProc marks the icon as
 * gone and adds it again if it should be visible.
 */
#include "platform/forms/TrayIcon.h"

#include <algorithm>

#include "platform/forms/Application.h"
#include "platform/rtl/Errors.h"

namespace {

constexpr wchar_t TrayWindowClass[] = L"TapglowTrayIcon";

UINT TaskbarCreatedMessage() {
  // The id is registered on the first call and kept in a function-local static, so every later
  // call, including the comparison in WndProc, returns the same value.
  static const UINT message = RegisterWindowMessageW(L"TaskbarCreated");
  return message;
}

// Copies text into a fixed buffer of the notify-icon data, cut to fit and always terminated.
template <size_t N>
void CopyText(wchar_t (&buffer)[N], const std::wstring& text) {
  // Example: for a buffer of 4 and the text "hello", length is 3, so "hel" is copied and buffer[3]
  // ends it.
  const size_t length = std::min(text.size(), N - 1);
  std::copy_n(text.data(), length, buffer);
  buffer[length] = L'\0';
}

DWORD BalloonIconFlag(TBalloonFlags flags) {
  switch (flags) {
    case bfInfo:
      return NIIF_INFO;
    case bfWarning:
      return NIIF_WARNING;
    case bfError:
      return NIIF_ERROR;
    case bfNone:
    default:
      return NIIF_NONE;
  }
}

}  // namespace

TTrayIcon::TTrayIcon(TComponent* owner) : TComponent(owner) {
  CreateCallbackWindow();
  LoadApplicationIcon();
  // Called only for its side effect: the message id is registered while the icon is being built,
  // not on the first message.
  TaskbarCreatedMessage();
}

TTrayIcon::~TTrayIcon() {
  Remove();
  if (FWindow)
    Unhook(FWindow.Get());
}

void TTrayIcon::CreateCallbackWindow() {
  RegisterWindowClass(TrayWindowClass, 0, nullptr, nullptr);
  // Top-level, not message-only: "TaskbarCreated" is broadcast to top-level windows only.
  if (!CreateWindowExW(WS_EX_TOOLWINDOW, TrayWindowClass, L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                       GetModuleHandleW(nullptr), static_cast<TWindowTarget*>(this)))
    throw EError("cannot create the tray icon window");
}

void TTrayIcon::LoadApplicationIcon() {
  const int size = GetSystemMetrics(SM_CXSMICON);
  FOwnIcon.Attach(static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), L"MAINICON", IMAGE_ICON, size, size, 0)));
  FIcon = FOwnIcon.Get();
  // A program without the icon resource still gets an icon the user can click.
  if (!FIcon)
    FIcon = LoadIconW(nullptr, IDI_APPLICATION);
}

NOTIFYICONDATAW TTrayIcon::IconData(UINT flags) const {
  NOTIFYICONDATAW data{};
  data.cbSize = sizeof(data);
  data.hWnd = FWindow.Get();
  data.uID = IconId;
  data.uFlags = flags;
  data.uCallbackMessage = CallbackMessage;
  data.hIcon = FIcon;
  CopyText(data.szTip, FHint);
  return data;
}

void TTrayIcon::SetHint(std::wstring hint) {
  if (hint == FHint)
    return;
  FHint = std::move(hint);
  UpdateHint();
}

void TTrayIcon::UpdateHint() {
  if (!FShown)
    return;
  NOTIFYICONDATAW data = IconData(NIF_TIP | NIF_SHOWTIP);
  Shell_NotifyIconW(NIM_MODIFY, &data);
}

void TTrayIcon::SetVisible(bool visible) {
  if (visible == FVisible)
    return;
  FVisible = visible;
  if (visible)
    Add();
  else
    Remove();
}

void TTrayIcon::Add() {
  NOTIFYICONDATAW data = IconData(NIF_MESSAGE | NIF_ICON | NIF_TIP | NIF_SHOWTIP);
  // After a taskbar restart the shell may still know the icon: replace it instead.
  FShown = Shell_NotifyIconW(NIM_ADD, &data) || Shell_NotifyIconW(NIM_MODIFY, &data);
  // A balloon requested while the icon was not shown is sent now.
  if (FShown && FBalloonPending)
    SendBalloon();
}

void TTrayIcon::Remove() {
  // Cleared before the FShown test, so hiding the icon also drops a balloon that was still
  // waiting.
  FBalloonPending = false;
  if (!FShown)
    return;
  NOTIFYICONDATAW data = IconData(0);
  Shell_NotifyIconW(NIM_DELETE, &data);
  FShown = false;
}

bool TTrayIcon::ShowBalloonHint() {
  FBalloonPending = true;
  if (!FShown)
    return false;
  return SendBalloon();
}

bool TTrayIcon::SendBalloon() {
  NOTIFYICONDATAW data = IconData(NIF_INFO);
  CopyText(data.szInfo, BalloonHint);
  CopyText(data.szInfoTitle, BalloonTitle);
  data.dwInfoFlags = BalloonIconFlag(BalloonFlags);
  // On failure FBalloonPending stays set, so the next successful Add sends the balloon again.
  const bool shown = Shell_NotifyIconW(NIM_MODIFY, &data) != FALSE;
  if (shown)
    FBalloonPending = false;
  return shown;
}

LRESULT TTrayIcon::WndProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == CallbackMessage) {
    // Without NOTIFYICON_VERSION_4 the mouse message comes in lParam.
    switch (static_cast<UINT>(lParam)) {
      case WM_LBUTTONUP:
        MouseUp(mbLeft);
        break;
      case WM_RBUTTONUP:
        MouseUp(mbRight);
        break;
      case WM_MBUTTONUP:
        MouseUp(mbMiddle);
        break;
      default:
        break;
    }
    return 0;
  }
  if (message == WM_CLOSE) {
    Application.Terminate();  // as for the application window: never destroyed under the program
    return 0;
  }
  // RegisterWindowMessageW returns 0 on failure; the extra test stops WM_NULL, which is 0, from
  // being taken for this message.
  if (message == TaskbarCreatedMessage() && message != 0) {
    // The rebuilt taskbar holds no icon, so FShown is cleared first; Add puts the icon back only
    // when it should be visible.
    FShown = false;
    if (FVisible)
      Add();
    return 0;
  }
  return DefWindowProcW(FWindow.Get(), message, wParam, lParam);
}

void TTrayIcon::MouseUp(TMouseButton button) {
  if (!OnMouseUp)
    return;
  // The position is read when the message is handled; it does not come from the message itself.
  POINT point{};
  GetCursorPos(&point);
  OnMouseUp(button, KeyboardShiftState(), point.x, point.y);
}

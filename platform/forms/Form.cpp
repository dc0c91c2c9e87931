#include "platform/forms/Form.h"

#include "platform/forms/Application.h"
#include "platform/rtl/Errors.h"

namespace {

constexpr DWORD BorderStyleMask = WS_POPUP | WS_CAPTION | WS_THICKFRAME | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;

}  // namespace

TForm::TForm(TComponent* owner) : TComponent(owner) {}

TForm::~TForm() {
  Application.FormDestroyed(this);
  // Messages sent while the window goes away must not reach a half-destroyed form.
  if (FHandle)
    Unhook(FHandle.Get());
}

void TForm::BeforeDestruction() {
  // A form is freed whatever its OnDestroy raises; the error goes to the application's handler.
  try {
    DoDestroy();
  } catch (...) {
    Application.HandleException(std::current_exception());
  }
}

HWND TForm::Handle() {
  if (!FHandle)
    CreateHandle();
  return FHandle.Get();
}

void TForm::CreateParams(TCreateParams& params) {
  params.Caption = FCaption;
  params.Style = BorderStyleBits() | WS_CLIPCHILDREN;
  params.ExStyle = BorderExStyleBits();
  if (FFormStyle == fsStayOnTop)
    params.ExStyle |= WS_EX_TOPMOST;
  params.X = FBounds.left;
  params.Y = FBounds.top;
  params.Width = FBounds.right - FBounds.left;
  params.Height = FBounds.bottom - FBounds.top;
  params.WndParent = Application.Handle();
  params.WinClassName = L"TapglowForm";
  params.Cursor = LoadCursorW(nullptr, IDC_ARROW);
  params.Background = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
}

void TForm::CreateHandle() {
  TCreateParams params;
  CreateParams(params);
  RegisterWindowClass(params.WinClassName, params.ClassStyle, params.Cursor, params.Background);
  FCreatingHandle = true;
  const HWND window =
      CreateWindowExW(params.ExStyle, params.WinClassName.c_str(), params.Caption.c_str(), params.Style & ~WS_VISIBLE,
                      params.X, params.Y, params.Width, params.Height, params.WndParent, nullptr,
                      GetModuleHandleW(nullptr), static_cast<TWindowTarget*>(this));
  FCreatingHandle = false;
  if (!window)
    throw EError("cannot create a window");
  // WM_NCCREATE has stored the handle already; this only keeps the two in step.
  if (FHandle.Get() != window)
    FHandle.Attach(window);
  if (FPendingClientSize) {
    const SIZE size = *FPendingClientSize;
    FPendingClientSize.reset();
    SetClientSize(size.cx, size.cy);
  }
  FLastClientSize = {ClientWidth(), ClientHeight()};
}

void TForm::WindowCreated(HWND window) {
  FHandle.Detach();
  FHandle.Attach(window);
}

// Destroyed from outside (with its owner, say): the form lives on and makes a new window, where the old
// one was, when it needs one.
void TForm::WindowDestroyed() {
  GetWindowRect(FHandle.Get(), &FBounds);
  FHandle.Detach();
}

LRESULT TForm::WndProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CLOSE:
      Close();
      return 0;
    case WM_SIZE:
      if (wParam == SIZE_MAXIMIZED)
        FWindowState = wsMaximized;
      else if (wParam == SIZE_MINIMIZED)
        FWindowState = wsMinimized;
      else if (wParam == SIZE_RESTORED)
        FWindowState = wsNormal;
      ClientSizeChanged();
      break;
    default:
      break;
  }
  return DefaultHandler(message, wParam, lParam);
}

LRESULT TForm::DefaultHandler(UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcW(FHandle.Get(), message, wParam, lParam);
}

void TForm::ClientSizeChanged() {
  if (FCreatingHandle)
    return;
  const SIZE size{ClientWidth(), ClientHeight()};
  if (size.cx == FLastClientSize.cx && size.cy == FLastClientSize.cy)
    return;
  FLastClientSize = size;
  Resize();
}

void TForm::DoCreate() {
  if (OnCreate)
    OnCreate();
}

void TForm::DoShow() {
  if (OnShow)
    OnShow();
}

void TForm::DoClose(TCloseAction& action) {
  if (OnClose)
    OnClose(action);
}

void TForm::DoDestroy() {
  if (OnDestroy)
    OnDestroy();
}

void TForm::Resize() {
  if (OnResize)
    OnResize();
}

void TForm::Show() { SetVisible(true); }

void TForm::Hide() { SetVisible(false); }

bool TForm::Visible() const { return FHandle && IsWindowVisible(FHandle.Get()); }

void TForm::SetVisible(bool visible) {
  if (visible == Visible())
    return;
  if (!visible) {
    ShowWindow(FHandle.Get(), SW_HIDE);
    return;
  }
  const HWND window = Handle();
  DoShow();
  const bool noActivate = (GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_NOACTIVATE) != 0;
  int command = noActivate ? SW_SHOWNA : SW_SHOW;
  if (FWindowState == wsMaximized)
    command = SW_SHOWMAXIMIZED;
  else if (FWindowState == wsMinimized)
    command = noActivate ? SW_SHOWMINNOACTIVE : SW_SHOWMINIMIZED;
  ShowWindow(window, command);
}

void TForm::Close() {
  // A form already on its way out: a second Close changes nothing.
  if (FReleasing)
    return;
  TCloseAction action = caHide;
  DoClose(action);
  if (action == caNone)
    return;
  if (Application.MainForm() == this)
    Application.Terminate();
  else if (action == caHide)
    Hide();
  else
    Release();
}

void TForm::Release() {
  FReleasing = true;
  Application.QueueRelease(this);
}

void TForm::SetCaption(std::wstring caption) {
  if (caption == FCaption)
    return;
  FCaption = std::move(caption);
  if (FHandle)
    SetWindowTextW(FHandle.Get(), FCaption.c_str());
}

void TForm::SetFormStyle(TFormStyle style) {
  if (style == FFormStyle)
    return;
  FFormStyle = style;
  if (FHandle)
    SetWindowPos(FHandle.Get(), style == fsStayOnTop ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void TForm::SetBorderStyle(TFormBorderStyle style) {
  if (style == FBorderStyle)
    return;
  FBorderStyle = style;
  if (!FHandle)
    return;
  const HWND window = FHandle.Get();
  const LONG_PTR oldStyle = GetWindowLongPtrW(window, GWL_STYLE);
  SetWindowLongPtrW(window, GWL_STYLE, (oldStyle & ~LONG_PTR{BorderStyleMask}) | BorderStyleBits());
  const LONG_PTR oldExStyle = GetWindowLongPtrW(window, GWL_EXSTYLE);
  SetWindowLongPtrW(window, GWL_EXSTYLE, (oldExStyle & ~LONG_PTR{WS_EX_TOOLWINDOW}) | BorderExStyleBits());
  SetWindowPos(window, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

DWORD TForm::BorderStyleBits() const {
  switch (FBorderStyle) {
    case bsNone:
      return WS_POPUP;
    case bsSingle:
      return WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
    case bsToolWindow:
      return WS_CAPTION | WS_SYSMENU;
    case bsSizeable:
    default:
      return WS_CAPTION | WS_THICKFRAME | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
  }
}

DWORD TForm::BorderExStyleBits() const { return FBorderStyle == bsToolWindow ? WS_EX_TOOLWINDOW : 0; }

TWindowState TForm::WindowState() const {
  if (!Visible())
    return FWindowState;
  if (IsZoomed(FHandle.Get()))
    return wsMaximized;
  if (IsIconic(FHandle.Get()))
    return wsMinimized;
  return wsNormal;
}

void TForm::SetWindowState(TWindowState state) {
  if (state == WindowState())
    return;
  FWindowState = state;
  if (!Visible())
    return;
  ShowWindow(FHandle.Get(), state == wsMaximized ? SW_MAXIMIZE : state == wsMinimized ? SW_MINIMIZE : SW_RESTORE);
}

RECT TForm::BoundsRect() const {
  if (!FHandle)
    return FBounds;
  RECT rect{};
  GetWindowRect(FHandle.Get(), &rect);
  return rect;
}

int TForm::Width() const {
  const RECT rect = BoundsRect();
  return rect.right - rect.left;
}

int TForm::Height() const {
  const RECT rect = BoundsRect();
  return rect.bottom - rect.top;
}

void TForm::SetBounds(int left, int top, int width, int height) {
  if (!FHandle) {
    if (width != FBounds.right - FBounds.left || height != FBounds.bottom - FBounds.top)
      FPendingClientSize.reset();
    FBounds = {left, top, left + width, top + height};
    return;
  }
  const RECT current = BoundsRect();
  if (current.left == left && current.top == top && current.right - current.left == width &&
      current.bottom - current.top == height)
    return;
  SetWindowPos(FHandle.Get(), nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

int TForm::ClientWidth() const {
  if (FPendingClientSize)
    return FPendingClientSize->cx;
  if (!FHandle)
    return Width() - FrameWidth();
  RECT client{};
  GetClientRect(FHandle.Get(), &client);
  return client.right;
}

int TForm::ClientHeight() const {
  if (FPendingClientSize)
    return FPendingClientSize->cy;
  if (!FHandle)
    return Height() - FrameHeight();
  RECT client{};
  GetClientRect(FHandle.Get(), &client);
  return client.bottom;
}

void TForm::SetClientSize(int width, int height) {
  if (!FHandle) {
    // The frame is known for sure only once the window exists: applied again then.
    FPendingClientSize = SIZE{width, height};
    FBounds.right = FBounds.left + width + FrameWidth();
    FBounds.bottom = FBounds.top + height + FrameHeight();
    return;
  }
  SetBounds(Left(), Top(), Width() - ClientWidth() + width, Height() - ClientHeight() + height);
}

int TForm::FrameWidth() const {
  RECT frame{0, 0, 0, 0};
  AdjustWindowRectEx(&frame, BorderStyleBits(), FALSE, BorderExStyleBits());
  return frame.right - frame.left;
}

int TForm::FrameHeight() const {
  RECT frame{0, 0, 0, 0};
  AdjustWindowRectEx(&frame, BorderStyleBits(), FALSE, BorderExStyleBits());
  return frame.bottom - frame.top;
}

const TMonitor& TForm::Monitor() { return Screen.MonitorFromWindow(Handle()); }

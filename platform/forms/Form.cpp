/*
 * TForm is a top-level window whose style comes from its border style and icons, owned by its
 * popup parent's window or the application's window. Showing places it by Position, fires OnShow
 * and picks the ShowWindow command from the stored window state; closing asks OnClose and then
 * hides it, releases it, or ends the application for the main form. ShowModal disables the
 * thread's other windows and pumps messages until a modal result is set. FActiveControl is the
 * control refocused when the form activates, while FFocusedControl is the one last sent DoEnter. A
 * client size set before the window exists is held in FPendingClientSize and applied again once
 * the frame is real.
 */
#include "platform/forms/Form.h"

#include <algorithm>
#include <vector>

#include "platform/forms/Application.h"
#include "platform/forms/MouseRouter.h"
#include "platform/rtl/Errors.h"
#include "platform/win/SystemCalls.h"

namespace {

// The style bits that a border style change replaces; all other style bits are kept.
constexpr DWORD BorderStyleMask = WS_POPUP | WS_CAPTION | WS_THICKFRAME | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;

// The program's visible and enabled top-level windows other than `except`, disabled while a modal form
// runs.
std::vector<HWND> DisableThreadWindows(HWND except) {
  std::vector<HWND> windows;
  // Only windows visible and enabled now are collected, so that enabling them afterwards leaves
  // windows disabled beforehand as they were.
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND window, LPARAM list) -> BOOL {
        if (IsWindowVisible(window) && IsWindowEnabled(window))
          reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&windows));
  // The modal form is taken out so that it stays enabled.
  std::erase(windows, except);
  for (HWND window : windows) EnableWindow(window, FALSE);
  return windows;
}

// Windows destroyed during the modal loop are skipped.
void EnableWindows(const std::vector<HWND>& windows) {
  for (HWND window : windows)
    if (IsWindow(window))
      EnableWindow(window, TRUE);
}

// Example: area 0..1920 by 0..1080 with 320x240 gives left 800, top 420.
RECT CenteredIn(const RECT& area, int width, int height) {
  const int left = area.left + (area.right - area.left - width) / 2;
  const int top = area.top + (area.bottom - area.top - height) / 2;
  return {left, top, left + width, top + height};
}

// The rectangle moved, not resized, so that as much of it as fits lies inside `area`; the top-left
// corner wins when it does not fit.
RECT KeptInside(RECT rect, const RECT& area) {
  const int width = rect.right - rect.left;
  const int height = rect.bottom - rect.top;
  // Example: left 1800, width 320, area 0..1920 gives min(1800,1600) = 1600; a width of 2000 gives
  // min(left,-80) = -80, raised to 0, so the left edge wins.
  const int left = std::max<int>(std::min<int>(rect.left, area.right - width), area.left);
  const int top = std::max<int>(std::min<int>(rect.top, area.bottom - height), area.top);
  return {left, top, left + width, top + height};
}

}  // namespace

TForm::TForm(TComponent* owner) : TWinControl(owner) { SetBounds(0, 0, 320, 240); }

TForm::~TForm() { Application.FormDestroyed(this); }

void TForm::BeforeDestruction() {
  // A form is freed whatever its OnDestroy raises; the error goes to the application's handler.
  try {
    DoDestroy();
  } catch (...) {
    Application.HandleException(std::current_exception());
  }
  TWinControl::BeforeDestruction();
}

// FModal makes Close set mrCancel instead of closing, and previousActive is kept for activating
// afterwards. Each pass handles one message, which may set FModalResult; a terminating application
// counts as mrCancel. On an exception the windows are enabled again and the error rethrown.
TModalResult TForm::ShowModal() {
  if (FModal || Visible())
    throw EError("only a hidden form can be shown modally");
  const HWND previousActive = GetActiveWindow();
  FModalResult = mrNone;
  FModal = true;
  const std::vector<HWND> disabled = DisableThreadWindows(Handle());
  Application.ModalLoopEntered();
  try {
    Show();
    SetActiveWindow(Handle());
    while (FModalResult == mrNone) {
      Application.HandleMessage();
      if (Application.Terminated() && FModalResult == mrNone)
        FModalResult = mrCancel;
      // OnClose can refuse with caNone, which puts the result back to mrNone and keeps the loop
      // running.
      if (FModalResult != mrNone)
        CloseModal();
    }
  } catch (...) {
    Application.ModalLoopLeft();
    FModal = false;
    EnableWindows(disabled);
    throw;
  }
  Application.ModalLoopLeft();
  // Enabled before the form hides, so that the system does not hand the activation elsewhere.
  EnableWindows(disabled);
  FModal = false;
  if (HandleAllocated())
    ShowWindow(Handle(), SW_HIDE);
  // Only an owner still visible is activated and brought to the foreground.
  HWND owner = FPopupParent && FPopupParent->HandleAllocated() ? FPopupParent->Handle() : previousActive;
  if (owner && IsWindow(owner) && IsWindowVisible(owner)) {
    SetActiveWindow(owner);
    SetForegroundWindow(owner);
  }
  return FModalResult;
}

// Any action but caNone ends the loop; the loop then hides the form itself.
void TForm::CloseModal() {
  TCloseAction action = caHide;
  DoClose(action);
  if (action == caNone)
    FModalResult = mrNone;
}

// poOwnerFormCenter centres on the owner when it is a form, else on the main form, as
// poMainFormCenter does. A visible centre form gives its bounds and its monitor; otherwise the
// work area of the form's own monitor is used, as for any other position. The result is then kept
// inside that monitor's work area. poDesigned, or a form centred on itself, keeps its bounds.
void TForm::ApplyPosition() {
  const TForm* center = nullptr;
  if (FPosition == poOwnerFormCenter)
    center = dynamic_cast<const TForm*>(Owner());
  if (FPosition == poMainFormCenter || (FPosition == poOwnerFormCenter && !center))
    center = Application.MainForm();
  if (FPosition == poDesigned || center == this)
    return;
  const TMonitor& monitor =
      center && center->Visible() ? Screen.MonitorFromWindow(const_cast<TForm*>(center)->Handle()) : Monitor();
  const RECT area = center && center->Visible() ? center->BoundsRect() : monitor.WorkareaRect;
  SetBoundsRect(KeptInside(CenteredIn(area, Width(), Height()), monitor.WorkareaRect));
}

// Every field is set here rather than from TWinControl. WS_CLIPCHILDREN keeps the form's painting
// off its children.
void TForm::CreateParams(TCreateParams& params) {
  params.Caption = FCaption;
  params.Style = BorderStyleBits() | WS_CLIPCHILDREN;
  params.ExStyle = BorderExStyleBits();
  if (FFormStyle == fsStayOnTop)
    params.ExStyle |= WS_EX_TOPMOST;
  params.X = Left();
  params.Y = Top();
  params.Width = Width();
  params.Height = Height();
  // An owned window stays above its owner: the popup parent's window, or the application's.
  params.WndParent = OwnerWindow();
  if (FAlphaBlend)
    params.ExStyle |= WS_EX_LAYERED;
  params.WinClassName = L"TapglowForm";
  params.Cursor = LoadCursorW(nullptr, IDC_ARROW);
  params.Background = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
}

// The pending size is reset before SetClientSize so that ClientWidth and ClientHeight read the
// real window, not the pending value.
void TForm::CreateHandle() {
  TWinControl::CreateHandle();
  if (FPendingClientSize) {
    const SIZE size = *FPendingClientSize;
    FPendingClientSize.reset();
    SetClientSize(size.cx, size.cy);
  }
  FLastClientSize = {ClientWidth(), ClientHeight()};
  // The setters apply glass and transparency only to an existing window, so they are applied here.
  if (FGlassFrame.Enabled)
    ApplyGlassFrame();
  if (FAlphaBlend)
    ApplyAlphaBlend();
}

HWND TForm::OwnerWindow() { return FPopupParent ? FPopupParent->Handle() : Application.Handle(); }

// A form cannot be its own popup parent. GWLP_HWNDPARENT changes the owner of the existing window.
void TForm::SetPopupParent(TForm* parent) {
  if (parent == FPopupParent || parent == this)
    return;
  FPopupParent = parent;
  if (HandleAllocated())
    SetWindowLongPtrW(Handle(), GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(OwnerWindow()));
}

void TForm::SetAlphaBlend(bool value) {
  if (value == FAlphaBlend)
    return;
  FAlphaBlend = value;
  if (HandleAllocated())
    ApplyAlphaBlend();
}

void TForm::SetAlphaBlendValue(uint8_t value) {
  if (value == FAlphaBlendValue)
    return;
  FAlphaBlendValue = value;
  if (HandleAllocated() && FAlphaBlend)
    ApplyAlphaBlend();
}

// Turning it off removes WS_EX_LAYERED; turning it on adds the style only if missing, then sets
// the alpha, where 0 is invisible and 255 opaque.
void TForm::ApplyAlphaBlend() {
  const HWND window = Handle();
  const LONG_PTR exStyle = GetWindowLongPtrW(window, GWL_EXSTYLE);
  if (!FAlphaBlend) {
    SetWindowLongPtrW(window, GWL_EXSTYLE, exStyle & ~LONG_PTR{WS_EX_LAYERED});
    return;
  }
  if (!(exStyle & WS_EX_LAYERED))
    SetWindowLongPtrW(window, GWL_EXSTYLE, exStyle | WS_EX_LAYERED);
  SetLayeredWindowAttributes(window, 0, FAlphaBlendValue, LWA_ALPHA);
}

void TForm::SetGlassFrame(const TGlassFrame& frame) {
  if (frame == FGlassFrame)
    return;
  FGlassFrame = frame;
  if (HandleAllocated())
    ApplyGlassFrame();
}

// All margins at -1 turn the whole window into glass; all 0 remove it. MARGINS is ordered left,
// right, top, bottom.
void TForm::ApplyGlassFrame() {
  MARGINS margins{0, 0, 0, 0};
  if (FGlassFrame.Enabled) {
    if (FGlassFrame.SheetOfGlass)
      margins = {-1, -1, -1, -1};
    else
      margins = {FGlassFrame.Left, FGlassFrame.Right, FGlassFrame.Top, FGlassFrame.Bottom};
  }
  SystemCalls().DwmExtendFrameIntoClientArea(Handle(), margins);
  Invalidate();
}

LRESULT TForm::WndProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    // Returning here keeps the default handling, which would destroy the window, away from
    // WM_CLOSE.
    case WM_CLOSE:
      Close();
      return 0;
    case WM_SIZE: {
      // Other WM_SIZE kinds leave the stored state as it was.
      if (wParam == SIZE_MAXIMIZED)
        FWindowState = wsMaximized;
      else if (wParam == SIZE_MINIMIZED)
        FWindowState = wsMinimized;
      else if (wParam == SIZE_RESTORED)
        FWindowState = wsNormal;
      // The base class runs first so that the layout is done before controls hear of the state;
      // FSizedState is the last state announced.
      const LRESULT result = TWinControl::WndProc(message, wParam, lParam);
      // Controls that show the state learn of it even when the client size stays the same.
      if (FWindowState != FSizedState) {
        FSizedState = FWindowState;
        NotifyControls(CM_WINDOWSTATECHANGED);
      }
      return result;
    }
    case WM_ACTIVATE:
      // Deactivation goes to the base class with no form events.
      if (LOWORD(wParam) != WA_INACTIVE) {
        Application.FormActivated(this);
        Activate();
        // The focus goes back to the control that had it, not to the form's own window.
        if (FActiveControl && FActiveControl->HandleAllocated() && FActiveControl->CanFocus()) {
          ::SetFocus(FActiveControl->Handle());
          return 0;
        }
      }
      break;
    case WM_DPICHANGED:
      // The window takes the size Windows suggests for the new DPI.
      SetBoundsRect(*reinterpret_cast<const RECT*>(lParam));
      return 0;
    // Only limits above 0 replace the system's values; 0 leaves them.
    case WM_GETMINMAXINFO: {
      auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
      const TSizeConstraints& limits = Constraints();
      if (limits.MinWidth > 0)
        info->ptMinTrackSize.x = limits.MinWidth;
      if (limits.MinHeight > 0)
        info->ptMinTrackSize.y = limits.MinHeight;
      if (limits.MaxWidth > 0)
        info->ptMaxTrackSize.x = limits.MaxWidth;
      if (limits.MaxHeight > 0)
        info->ptMaxTrackSize.y = limits.MaxHeight;
      return 0;
    }
    default:
      break;
  }
  return TWinControl::WndProc(message, wParam, lParam);
}

// Example: designed at 96, shown on a 144 DPI monitor: ScaleBy(144, 96) grows it 1.5 times, and
// FPixelsPerInch becomes 144 so it is not scaled again. A DPI of 0 is skipped.
void TForm::Loaded() {
  if (!Scaled)
    return;
  const int dpi = Screen.MonitorFromRect(BoundsRect()).PixelsPerInch;
  if (dpi > 0 && dpi != FPixelsPerInch) {
    ScaleBy(dpi, FPixelsPerInch);
    FPixelsPerInch = dpi;
  }
}

// Only the size is scaled; the form stays where it was.
void TForm::ChangeScale(int M, int D) {
  const int left = Left(), top = Top();
  TWinControl::ChangeScale(M, D);
  SetBounds(left, top, Width(), Height());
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

void TForm::Activate() {
  if (OnActivate)
    OnActivate(this);
}

// Without a window the form counts as hidden, and no window is made to ask.
bool TForm::Visible() const { return HandleAllocated() && IsWindowVisible(const_cast<TForm*>(this)->Handle()); }

// Hiding tells MouseRouter before the window goes. Showing makes the window, places it, runs
// OnShow, then shows it without activation for WS_EX_NOACTIVATE windows, except when maximised.
void TForm::SetVisible(bool visible) {
  if (visible == Visible())
    return;
  if (!visible) {
    MouseRouter.ControlHidden(this);
    ShowWindow(Handle(), SW_HIDE);
    return;
  }
  const HWND window = Handle();
  ApplyPosition();
  DoShow();
  const bool noActivate = (GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_NOACTIVATE) != 0;
  int command = noActivate ? SW_SHOWNA : SW_SHOW;
  if (FWindowState == wsMaximized)
    command = SW_SHOWMAXIMIZED;
  else if (FWindowState == wsMinimized)
    command = noActivate ? SW_SHOWMINNOACTIVE : SW_SHOWMINIMIZED;
  ShowWindow(window, command);
}

// Unlike SetVisible, this keeps the current bounds and window state.
void TForm::ShowWithoutActivation() {
  if (Visible())
    return;
  const HWND window = Handle();
  DoShow();
  ShowWindow(window, SW_SHOWNOACTIVATE);
}

void TForm::Close() {
  // A form already on its way out: a second Close changes nothing.
  if (FReleasing)
    return;
  if (FModal) {
    FModalResult = mrCancel;  // the modal loop asks OnClose
    return;
  }
  TCloseAction action = caHide;
  DoClose(action);
  if (action == caNone)
    return;
  // The main form ends the application whatever action OnClose chose, other than caNone.
  if (Application.MainForm() == this)
    Application.Terminate();
  else if (action == caHide)
    Hide();
  else
    Release();
}

// The form is freed later by the application; FReleasing makes every Close until then do nothing.
void TForm::Release() {
  FReleasing = true;
  Application.QueueRelease(this);
}

// A control outside the form or unable to take focus is ignored; null clears the remembered
// control. The focus moves now only when this form is the active window.
void TForm::SetActiveControl(TWinControl* control) {
  if (control && (!IsControlWithin(control, this) || !control->CanFocus()))
    return;
  FActiveControl = control;
  if (control && HandleAllocated() && GetActiveWindow() == Handle())
    ::SetFocus(control->Handle());
}

void TForm::FocusControl(TWinControl* control) {
  SetActiveControl(control);
  // A shown form that is not active becomes active with the focus (as a popup does on its first
  // focused row); a hidden one only remembers the control for when it is activated.
  if (FActiveControl == control && control && Visible() && GetActiveWindow() != Handle())
    ::SetFocus(control->Handle());
}

// FActiveControl always follows the focus. DoEnter runs only if the DoExit handler did not move
// the focus again, which would have changed FFocusedControl.
void TForm::FocusChanged(TWinControl* control) {
  FActiveControl = control;
  if (control == FFocusedControl)
    return;
  TWinControl* previous = FFocusedControl;
  FFocusedControl = control;
  if (previous)
    previous->DoExit();
  if (FFocusedControl == control)
    control->DoEnter();
}

// Both pointers are dropped when the removed control is the remembered control or contains it.
void TForm::ControlRemoved(TControl* control) {
  if (IsControlWithin(FActiveControl, control))
    FActiveControl = nullptr;
  if (IsControlWithin(FFocusedControl, control))
    FFocusedControl = nullptr;
}

void TForm::SetCaption(std::wstring caption) {
  if (caption == FCaption)
    return;
  FCaption = std::move(caption);
  if (HandleAllocated())
    SetWindowTextW(Handle(), FCaption.c_str());
}

void TForm::SetFormStyle(TFormStyle style) {
  if (style == FFormStyle)
    return;
  FFormStyle = style;
  // The z-order changes without moving, sizing or activating the window.
  if (HandleAllocated())
    SetWindowPos(Handle(), style == fsStayOnTop ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void TForm::SetBorderStyle(TFormBorderStyle style) {
  if (style == FBorderStyle)
    return;
  FBorderStyle = style;
  ApplyBorderStyle();
}

void TForm::SetBorderIcons(TBorderIcons icons) {
  if (icons == FBorderIcons)
    return;
  FBorderIcons = icons;
  ApplyBorderStyle();
}

// Only the mask bits and WS_EX_TOOLWINDOW are replaced; SWP_FRAMECHANGED makes the system measure
// the frame again. Without a window CreateParams picks the style up later.
void TForm::ApplyBorderStyle() {
  if (!HandleAllocated())
    return;
  const HWND window = Handle();
  const LONG_PTR oldStyle = GetWindowLongPtrW(window, GWL_STYLE);
  SetWindowLongPtrW(window, GWL_STYLE, (oldStyle & ~LONG_PTR{BorderStyleMask}) | BorderStyleBits());
  const LONG_PTR oldExStyle = GetWindowLongPtrW(window, GWL_EXSTYLE);
  SetWindowLongPtrW(window, GWL_EXSTYLE, (oldExStyle & ~LONG_PTR{WS_EX_TOOLWINDOW}) | BorderExStyleBits());
  SetWindowPos(window, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

// Example: bsSingle with biSystemMenu and biMinimize gives WS_CAPTION, WS_SYSMENU and
// WS_MINIMIZEBOX. Without biSystemMenu no box is added at all; bsNone is WS_POPUP alone.
DWORD TForm::BorderStyleBits() const {
  DWORD frame = 0;
  switch (FBorderStyle) {
    case bsNone:
      return WS_POPUP;
    case bsSingle:
    case bsToolWindow:
      frame = WS_CAPTION;
      break;
    case bsSizeToolWin:
    case bsSizeable:
    default:
      frame = WS_CAPTION | WS_THICKFRAME;
      break;
  }
  if (!(FBorderIcons & biSystemMenu))
    return frame;
  frame |= WS_SYSMENU;
  // Tool windows have no minimise or maximise box.
  if (FBorderStyle == bsSingle || FBorderStyle == bsSizeable) {
    if (FBorderIcons & biMinimize)
      frame |= WS_MINIMIZEBOX;
    if (FBorderIcons & biMaximize)
      frame |= WS_MAXIMIZEBOX;
  }
  return frame;
}

DWORD TForm::BorderExStyleBits() const {
  return (FBorderStyle == bsToolWindow || FBorderStyle == bsSizeToolWin) ? WS_EX_TOOLWINDOW : 0;
}

// A hidden form reports the stored state; a visible one asks the window.
TWindowState TForm::WindowState() const {
  if (!Visible())
    return FWindowState;
  const HWND window = const_cast<TForm*>(this)->Handle();
  if (IsZoomed(window))
    return wsMaximized;
  if (IsIconic(window))
    return wsMinimized;
  return wsNormal;
}

void TForm::SetWindowState(TWindowState state) {
  if (state == WindowState())
    return;
  FWindowState = state;
  // A hidden form keeps the state for SetVisible to show it with.
  if (!Visible())
    return;
  ShowWindow(Handle(), state == wsMaximized ? SW_MAXIMIZE : state == wsMinimized ? SW_MINIMIZE : SW_RESTORE);
}

// An explicit size set before the window exists wins over a pending client size; SetClientSize
// calls the base SetBounds so as not to drop its own.
void TForm::SetBounds(int left, int top, int width, int height) {
  if (!HandleAllocated() && (width != Width() || height != Height()))
    FPendingClientSize.reset();
  TWinControl::SetBounds(left, top, width, height);
}

int TForm::ClientWidth() const {
  if (FPendingClientSize)
    return FPendingClientSize->cx;
  // Before the window exists the client size is the bounds less the frame AdjustWindowRectEx works
  // out.
  if (!HandleAllocated())
    return Width() - FrameSize().cx;
  return TWinControl::ClientWidth();
}

int TForm::ClientHeight() const {
  if (FPendingClientSize)
    return FPendingClientSize->cy;
  if (!HandleAllocated())
    return Height() - FrameSize().cy;
  return TWinControl::ClientHeight();
}

void TForm::SetClientSize(int width, int height) {
  if (!HandleAllocated()) {
    // The frame is known for sure only once the window exists: applied again then.
    const SIZE frame = FrameSize();
    TWinControl::SetBounds(Left(), Top(), width + frame.cx, height + frame.cy);
    FPendingClientSize = SIZE{width, height};
    return;
  }
  // Example: Width 336 with ClientWidth 320 and 400 wanted gives 336 - 320 + 400 = 416.
  SetBounds(Left(), Top(), Width() - ClientWidth() + width, Height() - ClientHeight() + height);
}

SIZE TForm::FrameSize() const {
  RECT frame{0, 0, 0, 0};
  // Widening an empty rectangle leaves just the frame thickness for these styles, with no menu
  // bar.
  AdjustWindowRectEx(&frame, BorderStyleBits(), FALSE, BorderExStyleBits());
  return {frame.right - frame.left, frame.bottom - frame.top};
}

const TMonitor& TForm::Monitor() { return Screen.MonitorFromWindow(Handle()); }

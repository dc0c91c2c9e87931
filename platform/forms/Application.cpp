#include "platform/forms/Application.h"

#include <algorithm>
#include <vector>

#include "platform/forms/MouseRouter.h"
#include "platform/forms/Screen.h"
#include "platform/rtl/Errors.h"
#include "platform/rtl/ModulePath.h"

TApplication Application;

namespace {

constexpr UINT WM_RELEASE_FORMS = WM_APP + 0x100;
constexpr wchar_t AppWindowClass[] = L"TapglowApplication";

}  // namespace

TApplication::~TApplication() {
  // Here, not in the base destructor: the forms report back to members that must still exist.
  ReleasePendingForms();
  FreeHintWindow();
  DestroyComponents();
  if (FHandle)
    Unhook(FHandle.Get());
  FHandle.Reset();
}

void TApplication::Initialize() { Handle(); }

HWND TApplication::Handle() {
  if (FHandle)
    return FHandle.Get();
  RegisterWindowClass(AppWindowClass, 0, nullptr, nullptr);
  // A hidden top-level window, not a message-only one: it must see broadcasts such as WM_DISPLAYCHANGE.
  const HWND window = CreateWindowExW(WS_EX_TOOLWINDOW, AppWindowClass, L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                                      GetModuleHandleW(nullptr), static_cast<TWindowTarget*>(this));
  if (!window)
    throw EError("cannot create the application window");
  return window;
}

std::wstring TApplication::ExeName() const { return GetExecutablePath(); }

void TApplication::WindowCreated(HWND window) {
  FHandle.Detach();
  FHandle.Attach(window);
}

LRESULT TApplication::WndProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_RELEASE_FORMS:
      ReleasePendingForms();
      return 0;
    case WM_DISPLAYCHANGE:
      Screen.RefreshMonitors();
      break;
    case WM_ENDSESSION:
      if (wParam)
        EndSession();
      return 0;
    case WM_CLOSE:
      // A polite close from outside (taskkill without /F) ends the program the way "Exit" does,
      // instead of destroying the hidden window under the running program.
      Terminate();
      return 0;
    case WM_SETTINGCHANGE:
      if (wParam == SPI_SETWORKAREA)
        Screen.RefreshMonitors();
      break;
    default:
      break;
  }
  return DefWindowProcW(FHandle.Get(), message, wParam, lParam);
}

void TApplication::Run() {
  if (FMainForm && ShowMainForm)
    FMainForm->Show();
  while (!FTerminated) {
    try {
      MSG message;
      const BOOL result = GetMessageW(&message, nullptr, 0, 0);
      if (result == 0 || result == -1) {
        FTerminated = true;
        break;
      }
      TranslateMessage(&message);
      DispatchMessageW(&message);
    } catch (...) {
      HandleException(std::current_exception());
    }
  }
  ReleasePendingForms();
  FreeHintWindow();
  DestroyComponents();
  // Forms closed while the components went (an open popup of a freed menu) go now, not at exit.
  ReleasePendingForms();
}

void TApplication::Terminate() {
  FTerminated = true;
  PostQuitMessage(0);
}

void TApplication::EndSession() {
  FEndingSession = true;
  Terminate();
  ReleasePendingForms();
  DestroyComponents();
  ReleasePendingForms();
  // Returning would go back into a modal loop whose form is gone; everything is saved by now.
  if (FModalLoops > 0)
    ExitProcess(0);
}

void TApplication::ProcessMessages() {
  while (ProcessMessage()) {
  }
}

void TApplication::HandleMessage() {
  MSG message;
  const BOOL result = GetMessageW(&message, nullptr, 0, 0);
  if (result == 0 || result == -1) {
    FTerminated = true;
    return;
  }
  try {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  } catch (...) {
    HandleException(std::current_exception());
  }
}

bool TApplication::ProcessMessage() {
  MSG message;
  if (!PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
    return false;
  if (message.message == WM_QUIT) {
    FTerminated = true;
    return false;
  }
  try {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  } catch (...) {
    HandleException(std::current_exception());
  }
  return true;
}

void TApplication::HandleException(std::exception_ptr exception) noexcept {
  // The program shows and logs nothing of its own; a handler that fails itself is dropped too.
  try {
    if (OnException)
      OnException(exception);
  } catch (...) {
  }
}

void TApplication::QueueRelease(TForm* form) {
  if (std::find(FPendingReleases.begin(), FPendingReleases.end(), form) != FPendingReleases.end())
    return;
  FPendingReleases.push_back(form);
  PostMessageW(Handle(), WM_RELEASE_FORMS, 0, 0);
}

void TApplication::FormDestroyed(TForm* form) {
  std::erase(FPendingReleases, form);
  if (FMainForm == form)
    FMainForm = nullptr;
  if (FLastActiveForm == form)
    FLastActiveForm = nullptr;
}

void TApplication::BringToFront() {
  TForm* form = FLastActiveForm && FLastActiveForm->Visible() ? FLastActiveForm : FMainForm;
  if (!form || !form->Visible())
    return;
  SetForegroundWindow(form->Handle());
  BringWindowToTop(form->Handle());
}

void TApplication::ReleasePendingForms() {
  // A form freed here may free others, which then leave the list themselves.
  while (!FPendingReleases.empty()) FPendingReleases.front()->Free();
}

void TApplication::SetShowHint(bool value) {
  if (value == FShowHint)
    return;
  FShowHint = value;
  if (!value)
    CancelHint();
}

void TApplication::SetHintWindowClass(THintWindowClass value) {
  FHintWindowClass = value ? value : &MakeHintWindow<THintWindow>;
  // A hint showing now keeps its window until it goes; a hidden window of the old class goes at once.
  if (FHintWindow && FHintWindowMadeBy != FHintWindowClass && !FHintWindow->Showing())
    FreeHintWindow();
}

void TApplication::CancelHint() {
  FHintPhase = THintPhase::Idle;
  if (FHintTimer)
    FHintTimer->SetEnabled(false);
  if (FHintWindow)
    FHintWindow->ReleaseHint();
}

void TApplication::HintPointerChanged(TControl* control) {
  if (control == FHintControl)
    return;
  const bool wasShowing = FHintPhase == THintPhase::Showing;
  CancelHint();
  const bool hasHint = control && FShowHint && control->ShowHint() && !control->Hint().empty();
  FHintControl = hasHint ? control : nullptr;
  if (FHintControl)
    StartHintTimer(THintPhase::Waiting, wasShowing ? HintShortPause : HintPause);
}

void TApplication::HintControlGone(TControl* control) {
  if (control != FHintControl)
    return;
  CancelHint();
  FHintControl = nullptr;
}

void TApplication::StartHintTimer(THintPhase phase, UINT interval) {
  if (!FHintTimer) {
    FHintTimer = std::make_unique<TTimer>();
    FHintTimer->OnTimer = [this] { HintTimerTick(); };
  }
  FHintPhase = phase;
  FHintTimer->SetEnabled(false);
  FHintTimer->SetInterval(std::max(interval, 1u));
  FHintTimer->SetEnabled(true);
}

void TApplication::HintTimerTick() {
  if (FHintPhase == THintPhase::Waiting && FHintControl && MouseRouter.ControlUnderPointer() == FHintControl) {
    ActivateHint(FHintControl);
    StartHintTimer(THintPhase::Showing, HintHidePause);
    return;
  }
  CancelHint();
}

void TApplication::ActivateHint(TControl* control) {
  if (FHintWindow && FHintWindowMadeBy != FHintWindowClass)
    FreeHintWindow();
  if (!FHintWindow) {
    FHintWindow = FHintWindowClass(nullptr);
    FHintWindowMadeBy = FHintWindowClass;
  }
  POINT cursor{};
  GetCursorPos(&cursor);
  const TMonitor& monitor = Screen.MonitorFromPoint(cursor);
  const int dpi = monitor.PixelsPerInch;
  FHintWindow->SetDpi(dpi);
  RECT rect = FHintWindow->CalcHintRect(MulDiv(300, dpi, USER_DEFAULT_SCREEN_DPI), control->Hint());
  // Below the pointer's arrow, kept on the pointer's monitor.
  const RECT& work = monitor.WorkareaRect;
  const int left = std::max<int>(std::min<int>(cursor.x, work.right - rect.right), work.left);
  int top = cursor.y + MulDiv(20, dpi, USER_DEFAULT_SCREEN_DPI);
  if (top + rect.bottom > work.bottom)
    top = cursor.y - rect.bottom;
  OffsetRect(&rect, left, std::max<int>(top, work.top));
  FHintWindow->ActivateHint(rect, control->Hint());
}

void TApplication::FreeHintWindow() {
  if (FHintTimer)
    FHintTimer->SetEnabled(false);
  FHintPhase = THintPhase::Idle;
  FreeAndNil(FHintWindow);
  FHintWindowMadeBy = nullptr;
}

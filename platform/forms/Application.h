#pragma once
#include <windows.h>

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/forms/Component.h"
#include "platform/forms/Form.h"
#include "platform/forms/HintWindow.h"
#include "platform/forms/Timer.h"
#include "platform/forms/WindowHandle.h"
#include "platform/forms/WindowTarget.h"

// Makes the hint window of one class; a look of its own gives the application its own maker.
using THintWindowClass = THintWindow* (*)(TComponent* owner);
template <class T>
THintWindow* MakeHintWindow(TComponent* owner) {
  return new T(owner);
}

// The application object: the hidden window that owns the forms, the message loop, the main form and
// the last-chance exception handler. It owns the forms made with CreateForm.
class TApplication : public TComponent, public TWindowTarget {
public:
  TApplication() = default;
  ~TApplication() override;

  void Initialize();
  // Makes a form owned by the application, stores it in reference before its OnCreate runs (the form's
  // code may reach it through that global), and makes the first one the main form.
  template <class T>
  void CreateForm(T*& reference);
  // Runs the message loop until Terminate, then frees the application's forms.
  void Run();
  void Terminate();
  // Windows is logging the user off or shutting down: terminates and frees the forms before returning,
  // as the process may be ended as soon as WM_ENDSESSION has been answered. The same road as Terminate.
  // Inside a modal loop the process ends here instead: the loop's form has just been freed.
  void EndSession();
  bool Terminated() const { return FTerminated; }
  // True from WM_ENDSESSION on: nothing may wait for the user any more.
  bool EndingSession() const { return FEndingSession; }
  // Handles the messages waiting now and returns.
  void ProcessMessages();
  // Brings the program's last active window (else its main form when shown) to the foreground.
  void BringToFront();
  // Waits for the next message and handles it (a modal loop's step); WM_QUIT terminates.
  void HandleMessage();
  // The last-chance handler: every call from the system into the program's code ends here with what it
  // raised. It gives the exception to OnException and the program goes on.
  void HandleException(std::exception_ptr exception) noexcept;

  // The hidden window that owns the secondary top-level windows (made on first use).
  HWND Handle();
  TForm* MainForm() const { return FMainForm; }
  bool ShowMainForm = true;
  std::wstring ExeName() const;

  std::function<void(std::exception_ptr exception)> OnException;

  // Hints: a control's hint shows when the pointer has rested on it for HintPause milliseconds (HintShortPause
  // when another hint was showing just before), and goes after HintHidePause. A press cancels it until the
  // pointer moves to another control. Turning ShowHint off cancels the hint showing.
  bool ShowHint() const { return FShowHint; }
  void SetShowHint(bool value);
  // The hint window's class takes effect from the next hint shown.
  THintWindowClass HintWindowClass() const { return FHintWindowClass; }
  // Null gives the plain hint window.
  void SetHintWindowClass(THintWindowClass value);
  void CancelHint();
  UINT HintPause = 500;
  UINT HintShortPause = 50;
  UINT HintHidePause = 2500;
  // The window that shows hints, or null before the first hint.
  THintWindow* HintWindow() const { return FHintWindow; }
  // The mouse router tells which control is under the pointer now, and which one goes away.
  void HintPointerChanged(TControl* control);
  void HintControlGone(TControl* control);

  // Frees a form after the message being handled now (TForm::Close with caFree).
  void QueueRelease(TForm* form);
  // A form going away is taken out of what the application keeps about it.
  void FormDestroyed(TForm* form);
  // A form was activated: BringToFront raises it while it is shown.
  void FormActivated(TForm* form) { FLastActiveForm = form; }
  // A modal loop starts or ends (TForm::ShowModal).
  void ModalLoopEntered() { ++FModalLoops; }
  void ModalLoopLeft() { --FModalLoops; }

private:
  LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void WindowCreated(HWND window) override;
  void WindowDestroyed() override { FHandle.Detach(); }
  bool ProcessMessage();
  void ReleasePendingForms();
  void SetMainForm(TForm* form) { FMainForm = form; }
  enum class THintPhase { Idle, Waiting, Showing };
  void StartHintTimer(THintPhase phase, UINT interval);
  void HintTimerTick();
  void ActivateHint(TControl* control);
  void FreeHintWindow();

  TWindowHandle FHandle;
  TForm* FMainForm = nullptr;        // owned through the component list
  TForm* FLastActiveForm = nullptr;  // not owned: cleared when the form goes
  std::vector<TForm*> FPendingReleases;
  bool FTerminated = false;
  bool FEndingSession = false;
  int FModalLoops = 0;  // modal loops running now, each in a form below the current call
  bool FShowHint = true;
  THintWindowClass FHintWindowClass = &MakeHintWindow<THintWindow>;
  THintWindow* FHintWindow = nullptr;  // owned: freed with FreeHintWindow
  THintWindowClass FHintWindowMadeBy = nullptr;
  TControl* FHintControl = nullptr;  // not owned
  THintPhase FHintPhase = THintPhase::Idle;
  std::unique_ptr<TTimer> FHintTimer;
};

extern TApplication Application;

template <class T>
void TApplication::CreateForm(T*& reference) {
  T* form = new T(this);
  reference = form;
  if (!FMainForm)
    SetMainForm(form);
  try {
    static_cast<TForm*>(form)->Loaded();
    static_cast<TForm*>(form)->DoCreate();
  } catch (...) {
    reference = nullptr;
    form->Free();
    throw;
  }
}

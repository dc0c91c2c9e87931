#pragma once
#include <windows.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "platform/forms/Screen.h"
#include "platform/forms/WinControl.h"

enum TCloseAction { caNone, caHide, caFree };
enum TFormStyle { fsNormal, fsStayOnTop };
enum TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsToolWindow, bsSizeToolWin };
enum TWindowState { wsNormal, wsMinimized, wsMaximized };
// Where a form is placed when it is shown: where its bounds say, or centred on the screen's work area,
// the main form or the form that owns it.
enum TPosition { poDesigned, poScreenCenter, poMainFormCenter, poOwnerFormCenter };

// How a modal form ended; 0 while it runs.
using TModalResult = int;
constexpr TModalResult mrNone = 0;
constexpr TModalResult mrOk = 1;
constexpr TModalResult mrCancel = 2;

// The buttons of the window's caption; a tool window or a borderless form shows none whatever it asks.
enum TBorderIcon : uint8_t { biSystemMenu = 1, biMinimize = 2, biMaximize = 4 };
using TBorderIcons = uint8_t;
constexpr TBorderIcons DefaultBorderIcons = biSystemMenu | biMinimize | biMaximize;

// The part of a form's client area that the window frame's material extends into: margins from each
// edge, or the whole window as one sheet.
struct TGlassFrame {
  bool Enabled = false;
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;
  bool SheetOfGlass = false;
  bool operator==(const TGlassFrame&) const = default;
};

// A top-level window. The window is made on first use of Handle (or Show), so that the CreateParams
// of the derived form is the one used. Its bounds are screen coordinates. Forms are freed with Free, by
// their owner, or by closing with caFree. A form remembers which of its controls is active (has, or gets
// back on activation, the keyboard focus).
class TForm : public TWinControl {
public:
  explicit TForm(TComponent* owner);

  // Makes a form and fires its OnCreate, which the form's constructor may have set. Forms made with a
  // plain new get no OnCreate.
  template <class T, class... Args>
  static T* Create(Args&&... args);

  // Asks OnClose what to do: hide (the default), free after the current message, or nothing. Closing the
  // application's main form terminates the application instead. A modal form ends its loop with
  // mrCancel (unless OnClose answers caNone).
  void Close();
  // Shows the form and runs a message loop until ModalResult is set (or the application terminates:
  // mrCancel). The program's other windows are disabled meanwhile; afterwards they are enabled again,
  // the form is hidden and the window that was active before is activated. Answers ModalResult.
  TModalResult ShowModal();
  TModalResult ModalResult() const { return FModalResult; }
  // Ends a running modal loop when not mrNone.
  void SetModalResult(TModalResult Value) { FModalResult = Value; }
  bool Modal() const { return FModal; }
  TPosition Position() const { return FPosition; }
  void SetPosition(TPosition Value) { FPosition = Value; }
  bool Visible() const override;
  void SetVisible(bool visible) override;
  // Shows the form without taking the activation from the window that has it (a popup does that).
  void ShowWithoutActivation();

  const std::wstring& Caption() const { return FCaption; }
  void SetCaption(std::wstring caption);
  TFormStyle FormStyle() const { return FFormStyle; }
  void SetFormStyle(TFormStyle style);
  TFormBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TFormBorderStyle style);
  TBorderIcons BorderIcons() const { return FBorderIcons; }
  void SetBorderIcons(TBorderIcons icons);
  TWindowState WindowState() const;
  void SetWindowState(TWindowState state);
  const TGlassFrame& GlassFrame() const { return FGlassFrame; }
  void SetGlassFrame(const TGlassFrame& frame);
  // The whole window drawn with a constant opacity (AlphaBlendValue, 0 to 255) while AlphaBlend is on.
  bool AlphaBlend() const { return FAlphaBlend; }
  void SetAlphaBlend(bool value);
  uint8_t AlphaBlendValue() const { return FAlphaBlendValue; }
  void SetAlphaBlendValue(uint8_t value);
  // The window that owns this one (it stays above it and goes with it); null for the application's
  // hidden window. Not owned: a popup parent must outlive the form or be reset first.
  TForm* PopupParent() const { return FPopupParent; }
  void SetPopupParent(TForm* parent);

  void SetBounds(int left, int top, int width, int height) override;
  int ClientWidth() const override;
  int ClientHeight() const override;
  void SetClientWidth(int width) { SetClientSize(width, ClientHeight()); }
  void SetClientHeight(int height) { SetClientSize(ClientWidth(), height); }
  void SetClientSize(int width, int height);

  // The monitor that holds most of the window.
  const TMonitor& Monitor();

  // The control that has (or gets back when the form is activated) the keyboard focus; null for none.
  TWinControl* ActiveControl() const { return FActiveControl; }
  void SetActiveControl(TWinControl* control);
  // Key events reach the form's own handlers before the focused control's.
  bool KeyPreview = false;

  std::function<void()> OnCreate;
  std::function<void()> OnShow;
  std::function<void(TCloseAction& action)> OnClose;
  std::function<void()> OnDestroy;
  TNotifyEvent OnActivate;

protected:
  ~TForm() override;

  void CreateParams(TCreateParams& params) override;
  void CreateHandle() override;
  // Sees every message of the window first; handles what it knows and passes the rest on. Exceptions
  // leaving it are given to the application's handler, never to Windows.
  LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  virtual void DoCreate();
  virtual void DoShow();
  virtual void DoClose(TCloseAction& action);
  virtual void DoDestroy();
  virtual void Activate();

  void BeforeDestruction() override;

private:
  friend class TApplication;
  friend class TWinControl;
  // A control of the form got the keyboard focus: the one that had it is exited, the new one entered.
  void FocusChanged(TWinControl* control);
  // A control leaves the form's tree: it can no longer be the active one.
  void ControlRemoved(TControl* control);
  void Release();
  DWORD BorderStyleBits() const;
  DWORD BorderExStyleBits() const;
  // Puts the border style and icons into the window's styles.
  void ApplyBorderStyle();
  SIZE FrameSize() const;
  void ApplyGlassFrame();
  void ApplyPosition();
  // The modal loop has a result: OnClose may still keep the form open.
  void CloseModal();
  void ApplyAlphaBlend();
  HWND OwnerWindow();
  // Gives a control of the form the focus, activating the form when it is shown but not active.
  void FocusControl(TWinControl* control);

  std::wstring FCaption;
  std::optional<SIZE> FPendingClientSize;
  TFormStyle FFormStyle = fsNormal;
  TFormBorderStyle FBorderStyle = bsSizeable;
  TBorderIcons FBorderIcons = DefaultBorderIcons;
  TWindowState FWindowState = wsNormal;
  TWindowState FSizedState = wsNormal;  // as the last WM_SIZE told
  TGlassFrame FGlassFrame;
  bool FAlphaBlend = false;
  uint8_t FAlphaBlendValue = 255;
  TForm* FPopupParent = nullptr;           // not owned
  TWinControl* FActiveControl = nullptr;   // not owned
  TWinControl* FFocusedControl = nullptr;  // not owned: the control last entered
  bool FReleasing = false;
  TModalResult FModalResult = mrNone;
  bool FModal = false;
  TPosition FPosition = poDesigned;
};

template <class T, class... Args>
T* TForm::Create(Args&&... args) {
  T* form = new T(std::forward<Args>(args)...);
  try {
    static_cast<TForm*>(form)->DoCreate();
  } catch (...) {
    form->Free();
    throw;
  }
  return form;
}

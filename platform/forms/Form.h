#pragma once
#include <windows.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "platform/forms/Component.h"
#include "platform/forms/Screen.h"
#include "platform/forms/WindowHandle.h"
#include "platform/forms/WindowTarget.h"

enum TCloseAction { caNone, caHide, caFree };
enum TFormStyle { fsNormal, fsStayOnTop };
enum TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsToolWindow };
enum TWindowState { wsNormal, wsMinimized, wsMaximized };

// What a form's window is made from; a form changes it in its CreateParams override.
struct TCreateParams {
  std::wstring Caption;
  DWORD Style = 0;
  DWORD ExStyle = 0;
  int X = 0;
  int Y = 0;
  int Width = 0;
  int Height = 0;
  // The owner of the top-level window: the hidden application window by default, which keeps the
  // form off the taskbar. A form that wants a taskbar button clears it (or adds WS_EX_APPWINDOW).
  HWND WndParent = nullptr;
  std::wstring WinClassName;  // one window class per name, registered on first use
  UINT ClassStyle = CS_DBLCLKS;
  HCURSOR Cursor = nullptr;
  HBRUSH Background = nullptr;
};

// A top-level window. The window is made on first use of Handle (or Show), so that the CreateParams
// of the derived form is the one used. Forms are freed with Free, by their owner, or by closing with
// caFree.
class TForm : public TComponent, public TWindowTarget {
public:
  explicit TForm(TComponent* owner);

  // Makes a form and fires its OnCreate, which the form's constructor may have set. Forms made with a
  // plain new get no OnCreate.
  template <class T, class... Args>
  static T* Create(Args&&... args);

  HWND Handle();
  bool HandleAllocated() const { return static_cast<bool>(FHandle); }

  void Show();
  void Hide();
  // Asks OnClose what to do: hide (the default), free after the current message, or nothing. Closing the
  // application's main form terminates the application instead.
  void Close();
  bool Visible() const;
  void SetVisible(bool visible);

  const std::wstring& Caption() const { return FCaption; }
  void SetCaption(std::wstring caption);
  TFormStyle FormStyle() const { return FFormStyle; }
  void SetFormStyle(TFormStyle style);
  TFormBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TFormBorderStyle style);
  TWindowState WindowState() const;
  void SetWindowState(TWindowState state);

  // The window's rectangle in screen coordinates.
  RECT BoundsRect() const;
  int Left() const { return BoundsRect().left; }
  int Top() const { return BoundsRect().top; }
  int Width() const;
  int Height() const;
  void SetBounds(int left, int top, int width, int height);
  void SetLeft(int left) { SetBounds(left, Top(), Width(), Height()); }
  void SetTop(int top) { SetBounds(Left(), top, Width(), Height()); }
  void SetWidth(int width) { SetBounds(Left(), Top(), width, Height()); }
  void SetHeight(int height) { SetBounds(Left(), Top(), Width(), height); }
  int ClientWidth() const;
  int ClientHeight() const;
  void SetClientWidth(int width) { SetClientSize(width, ClientHeight()); }
  void SetClientHeight(int height) { SetClientSize(ClientWidth(), height); }
  void SetClientSize(int width, int height);

  // The monitor that holds most of the window.
  const TMonitor& Monitor();

  std::function<void()> OnCreate;
  std::function<void()> OnShow;
  std::function<void(TCloseAction& action)> OnClose;
  std::function<void()> OnDestroy;
  std::function<void()> OnResize;

protected:
  ~TForm() override;

  virtual void CreateParams(TCreateParams& params);
  // Sees every message of the window first; handles what it knows and passes the rest to
  // DefaultHandler. Exceptions leaving it are given to the application's handler, never to Windows.
  LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  LRESULT DefaultHandler(UINT message, WPARAM wParam, LPARAM lParam);

  virtual void DoCreate();
  virtual void DoShow();
  virtual void DoClose(TCloseAction& action);
  virtual void DoDestroy();
  virtual void Resize();

  void BeforeDestruction() override;

private:
  friend class TApplication;
  void WindowCreated(HWND window) override;
  void WindowDestroyed() override;
  void CreateHandle();
  void Release();
  void ClientSizeChanged();
  DWORD BorderStyleBits() const;
  DWORD BorderExStyleBits() const;
  int FrameWidth() const;
  int FrameHeight() const;

  TWindowHandle FHandle;
  std::wstring FCaption;
  RECT FBounds{0, 0, 320, 240};
  std::optional<SIZE> FPendingClientSize;
  SIZE FLastClientSize{};
  TFormStyle FFormStyle = fsNormal;
  TFormBorderStyle FBorderStyle = bsSizeable;
  TWindowState FWindowState = wsNormal;
  bool FCreatingHandle = false;
  bool FReleasing = false;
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

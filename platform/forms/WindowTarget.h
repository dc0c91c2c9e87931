#pragma once
#include <windows.h>

#include <string>

// An object that owns a window and receives its messages through the program's one window procedure:
// StdWndProc stores the object at WM_NCCREATE (CreateWindowExW's last argument must be the object as a
// TWindowTarget*) and hands it every message after that. StdWndProc is the exception boundary: what a
// handler raises goes to the application's last-chance handler and the message answers 0.
class TWindowTarget {
public:
  static LRESULT CALLBACK StdWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  // Registers a window class running StdWndProc, once per name.
  static void RegisterWindowClass(const std::wstring& className, UINT classStyle, HCURSOR cursor, HBRUSH background);

protected:
  ~TWindowTarget() = default;

  virtual LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) = 0;
  // Where a message of the window enters the object; a window that lets others look at its messages
  // first runs them here before WndProc.
  virtual LRESULT HandleWindowMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    return WndProc(message, wParam, lParam);
  }
  // WM_NCCREATE has arrived: the window exists.
  virtual void WindowCreated(HWND window) = 0;
  // WM_NCDESTROY has arrived: the window is gone, whoever destroyed it.
  virtual void WindowDestroyed() = 0;
  // Messages of the window stop reaching the object (for an object on its way out).
  static void Unhook(HWND window);
  // Sends the messages of a window of a system class (made without StdWndProc, so no WM_NCCREATE came
  // here) to this object from now on, and answers the class's own procedure, which the object calls for
  // what it leaves to the class. The class procedure also sees the window's last message, and the
  // messages that arrive after the object has gone.
  WNDPROC Subclass(HWND window);
};

/*
 * Routes each message of the program's windows to the object that owns the window, through one
 * window procedure that finds the object in the window's user data. Windows of our own classes get
 * their object at WM_NCCREATE; windows of system classes get it from Subclass, which keeps the
 * class procedure in a window property for default handling.
 */
#include "platform/forms/WindowTarget.h"

#include <exception>

#include "platform/forms/Application.h"
#include "platform/rtl/Errors.h"
#include "platform/rtl/Utf.h"

namespace {

constexpr wchar_t ClassProcProperty[] = L"TapglowClassProc";

// The procedure of a subclassed system window's class, or null for our own windows.
WNDPROC ClassProc(HWND window) { return reinterpret_cast<WNDPROC>(GetPropW(window, ClassProcProperty)); }

// Default handling goes to the stored class procedure for a subclassed window, and to
// DefWindowProcW otherwise. At WM_NCDESTROY the property is removed, yet the class procedure,
// already read, still gets that last message.
LRESULT DefaultProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  const WNDPROC classProc = ClassProc(window);
  if (message == WM_NCDESTROY && classProc)
    RemovePropW(window, ClassProcProperty);
  if (classProc)
    return CallWindowProcW(classProc, window, message, wParam, lParam);
  return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

LRESULT CALLBACK TWindowTarget::StdWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* target = static_cast<TWindowTarget*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(target));
    if (target)
      target->WindowCreated(window);
  }
  auto* target = reinterpret_cast<TWindowTarget*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  // Messages that come before WM_NCCREATE, for a window made with a null object, or after Unhook
  // find no object here.
  if (!target)
    return DefaultProc(window, message, wParam, lParam);
  if (message == WM_NCDESTROY) {
    // The window is unhooked before the object is told, so no message that arrives while the
    // object tears down reaches it again.
    Unhook(window);
    target->WindowDestroyed();
    return DefaultProc(window, message, wParam, lParam);
  }
  try {
    return target->HandleWindowMessage(message, wParam, lParam);
  } catch (...) {
    Application.HandleException(std::current_exception());
    return 0;
  }
}

void TWindowTarget::RegisterWindowClass(const std::wstring& className, UINT classStyle, HCURSOR cursor,
                                        HBRUSH background) {
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof(windowClass);
  // When the name is already registered, the first registration's style, cursor and background
  // stay.
  if (GetClassInfoExW(instance, className.c_str(), &windowClass))
    return;
  windowClass = {};
  windowClass.cbSize = sizeof(windowClass);
  windowClass.style = classStyle;
  windowClass.lpfnWndProc = StdWndProc;
  windowClass.hInstance = instance;
  windowClass.hCursor = cursor;
  windowClass.hbrBackground = background;
  windowClass.lpszClassName = className.c_str();
  if (!RegisterClassExW(&windowClass))
    throw EError("cannot register the window class " + Utf16ToUtf8(className));
}

void TWindowTarget::Unhook(HWND window) { SetWindowLongPtrW(window, GWLP_USERDATA, 0); }

WNDPROC TWindowTarget::Subclass(HWND window) {
  // The object is stored and told first, so the first message the new procedure sees already finds
  // it.
  SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  WindowCreated(window);
  const auto classProc =
      reinterpret_cast<WNDPROC>(SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(StdWndProc)));
  SetPropW(window, ClassProcProperty, reinterpret_cast<HANDLE>(classProc));
  return classProc;
}

#pragma once
#include <windows.h>

#include <shellapi.h>

#include <functional>
#include <string>

#include "platform/forms/Component.h"
#include "platform/forms/InputTypes.h"
#include "platform/forms/WindowHandle.h"
#include "platform/forms/WindowTarget.h"
#include "platform/win/GdiHandles.h"

enum TBalloonFlags { bfNone, bfInfo, bfWarning, bfError };

// An icon in the notification area (Shell_NotifyIconW), showing the program's icon (resource MAINICON)
// with a hint, a balloon and mouse events. It has a hidden window of its own for the shell's callbacks;
// when the taskbar is made again (Explorer restarted, or not yet running at log-on) the icon is added
// again, as the shell asks with the "TaskbarCreated" message.
class TTrayIcon : public TComponent, private TWindowTarget {
public:
  explicit TTrayIcon(TComponent* owner);

  const std::wstring& Hint() const { return FHint; }
  void SetHint(std::wstring hint);
  // Visible is the wish; Shown says whether the shell holds the icon now (it may refuse, or not run).
  bool Visible() const { return FVisible; }
  void SetVisible(bool visible);
  bool Shown() const { return FShown; }

  std::wstring BalloonHint;
  std::wstring BalloonTitle;
  TBalloonFlags BalloonFlags = bfNone;
  // Shows BalloonHint over the icon. A balloon asked for while the shell holds no icon is shown when
  // the icon is added. Answers whether the shell took it now.
  bool ShowBalloonHint();

  // The window that receives the shell's callbacks, and the icon's id: together they name the icon.
  HWND Handle() const { return FWindow.Get(); }
  static constexpr UINT IconId = 1;
  // The message the shell sends to Handle for the icon's mouse events.
  static constexpr UINT CallbackMessage = WM_APP + 0x101;

  // X and Y: the pointer in screen coordinates when the button went up.
  std::function<void(TMouseButton button, TShiftState shift, int x, int y)> OnMouseUp;

protected:
  ~TTrayIcon() override;

private:
  LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void WindowCreated(HWND window) override { FWindow.Attach(window); }
  void WindowDestroyed() override { FWindow.Detach(); }
  void CreateCallbackWindow();
  void LoadApplicationIcon();
  NOTIFYICONDATAW IconData(UINT flags) const;
  void Add();
  void Remove();
  void UpdateHint();
  bool SendBalloon();
  void MouseUp(TMouseButton button);

  TWindowHandle FWindow;
  TIconHandle FOwnIcon;
  HICON FIcon = nullptr;  // FOwnIcon, or the system's shared icon when the program has none
  std::wstring FHint;
  bool FVisible = false;
  bool FShown = false;
  bool FBalloonPending = false;
};

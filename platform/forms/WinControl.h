#pragma once
#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/forms/Bitmap.h"
#include "platform/forms/Control.h"
#include "platform/forms/WindowHandle.h"
#include "platform/forms/WindowTarget.h"

// What a control's window is made from; a control changes it in its CreateParams override.
struct TCreateParams {
  std::wstring Caption;
  DWORD Style = 0;
  DWORD ExStyle = 0;
  int X = 0;
  int Y = 0;
  int Width = 0;
  int Height = 0;
  // The parent of a child window; the owner of a top-level one (the hidden application window by
  // default, which keeps a form off the taskbar).
  HWND WndParent = nullptr;
  std::wstring WinClassName;  // one window class per name, registered on first use
  UINT ClassStyle = CS_DBLCLKS;
  HCURSOR Cursor = nullptr;
  HBRUSH Background = nullptr;
};

using TKeyEvent = std::function<void(TComponent* Sender, WORD& Key, TShiftState Shift)>;

// Looks at a window control's message before the control does; true when it handled the message, with
// its answer in result.
using TMessageHook = std::function<bool(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)>;
struct TMessageHookEntry;

// A message hook in place; removed when this handle goes, and harmless when the control went first.
class TMessageHookHandle {
public:
  TMessageHookHandle() = default;
  explicit TMessageHookHandle(std::weak_ptr<TMessageHookEntry> entry) : FEntry(std::move(entry)) {}
  ~TMessageHookHandle() { Reset(); }
  TMessageHookHandle(TMessageHookHandle&&) noexcept = default;
  TMessageHookHandle& operator=(TMessageHookHandle&& other) noexcept;
  TMessageHookHandle(const TMessageHookHandle&) = delete;
  TMessageHookHandle& operator=(const TMessageHookHandle&) = delete;
  void Reset();

private:
  std::weak_ptr<TMessageHookEntry> FEntry;
};
using TKeyPressEvent = std::function<void(TComponent* Sender, wchar_t& Key)>;

// A control with a window of its own: a parent of other controls (windowed ones in their own windows,
// windowless ones painted into this window and fed their mouse input by it), a place in the keyboard
// focus order, and double-buffered painting. The window is made when first needed, or with the parent's.
class TWinControl : public TControl, public TWindowTarget {
public:
  explicit TWinControl(TComponent* owner);

  HWND Handle();
  bool HandleAllocated() const { return static_cast<bool>(FHandle); }
  void HandleNeeded() { Handle(); }
  // The control that owns a window of this program, or null.
  static TWinControl* FindControl(HWND window);

  void SetParent(TWinControl* parent) override;
  void SetBounds(int left, int top, int width, int height) override;
  int ClientWidth() const override;
  int ClientHeight() const override;
  void SetVisible(bool visible) override;
  void SetEnabled(bool enabled) override;
  POINT ClientToScreen(POINT point) const override;
  POINT ScreenToClient(POINT point) const override;
  void BringToFront() override;

  // The children: windowless ones first, then windowed ones, each group in z-order (bottom first).
  int ControlCount() const { return static_cast<int>(FControls.size() + FWinControls.size()); }
  TControl* Controls(int index) const;
  // The visible child under a client point, topmost first (windowed children too); null when none.
  // Disabled children are skipped unless allowed.
  TControl* ControlAtPos(POINT point, bool allowDisabled, bool windowedToo = false) const;

  const TPadding& Padding() const { return FPadding; }
  void SetPadding(const TPadding& padding);
  // Lays the children out again (Align, Anchors, Constraints).
  void Realign();
  void DisableAlign() { ++FAlignLevel; }
  void EnableAlign();

  TColor Color() const;
  void SetColor(TColor color);
  bool ParentColor() const { return FParentColor; }
  void SetParentColor(bool parentColor);
  bool DoubleBuffered = true;
  bool ParentBackground() const { return (FControlStyle & csParentBackground) != 0; }
  void SetParentBackground(bool value);

  bool TabStop() const { return FTabStop; }
  void SetTabStop(bool tabStop) { FTabStop = tabStop; }
  int TabOrder() const;
  void SetTabOrder(int order);
  // Visible and enabled with all its parents: focus can go there.
  virtual bool CanFocus() const;
  bool Focused() const;
  // Makes the control its form's active control and gives it the keyboard focus.
  virtual void SetFocus();
  // The windowed controls under this one in tab order, depth first.
  void GetTabOrderList(std::vector<TWinControl*>& list) const;
  // The next (or previous) control after current in the tab order of this control's subtree, wrapping
  // around; with checkParent only controls with current's parent. Null when there is none.
  TWinControl* FindNextControl(TWinControl* current, bool goForward, bool checkTabStop, bool checkParent) const;
  void SelectNext(TWinControl* current, bool goForward, bool checkTabStop);

  // Sends a message to every control under this one, depth first.
  void NotifyControls(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

  // Lets hook see every message of the control first (newest hook first), until the handle goes.
  [[nodiscard]] TMessageHookHandle HookMessages(TMessageHook hook);

  // Draws the control and its children, as it looks on screen, with its client origin at (x, y); a
  // child given as `except` is left out.
  void PaintTo(HDC dc, int x, int y, const TControl* except = nullptr);
  void Invalidate() override;
  void Repaint() override;

  TKeyEvent OnKeyDown;
  TKeyEvent OnKeyUp;
  TKeyPressEvent OnKeyPress;
  TNotifyEvent OnEnter;
  TNotifyEvent OnExit;

protected:
  ~TWinControl() override;
  void BeforeDestruction() override;

  virtual void CreateParams(TCreateParams& params);
  virtual void CreateHandle();
  // Destroys the window (the object stays and makes a new one when needed).
  void DestroyHandle();
  LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  LRESULT MainWndProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  LRESULT HandleWindowMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  // What the window's class does with a message: DefWindowProc, or a system class's own procedure.
  LRESULT DefaultHandler(UINT message, WPARAM wParam, LPARAM lParam);
  // For controls over a system class: a mouse button or move on the enabled control goes to the class
  // first (it places the caret and selects), then to the control's mouse events. True for such a
  // message, with the class's answer in result.
  bool SystemControlMouse(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
  // The window's text, or FallBack while there is no window.
  std::wstring WindowText(const std::wstring& FallBack) const;

  // Paints the background (Color); controls with a canvas paint their face after it.
  virtual void PaintWindow(HDC dc);
  virtual void KeyDown(WORD& Key, TShiftState Shift);
  virtual void KeyUp(WORD& Key, TShiftState Shift);
  virtual void KeyPress(wchar_t& Key);
  virtual void DoEnter();
  virtual void DoExit();
  // A touch gesture on the window; set Handled to keep it from the system's default handling.
  virtual void DoGesture(const TGestureEventInfo& EventInfo, bool& Handled);
  // The children have been laid out again (or one came, went or changed its bounds or visibility).
  virtual void ControlsAligned() {}
  void BoundsChanged(const RECT& oldBounds) override;
  void ChangeScale(int M, int D) override;
  // The client area changed size: lay out the children and fire Resize.
  void ClientSizeChanged();
  bool FCreatingHandle = false;

private:
  friend class TControl;
  friend class TMessageHookHandle;
  friend class TForm;
  friend class TMouseRouter;
  void WindowCreated(HWND window) override;
  void WindowDestroyed() override;
  void InsertControl(TControl* control);
  void RemoveControl(TControl* control);
  void CreateChildHandles();
  void PaintHandler();
  void PaintControls(HDC dc, const TControl* except = nullptr);
  bool HandleKey(UINT message, WPARAM wParam);
  bool HandleGesture(LPARAM lParam);
  bool SetCursorFromControl();
  // Windows of the program by handle: a window under the pointer may be another program's.
  static std::vector<std::pair<HWND, TWinControl*>>& Windows();

  TWindowHandle FHandle;
  WNDPROC FClassProc = nullptr;            // the class procedure of a window of a system class
  std::vector<TControl*> FControls;        // windowless children, z-order
  std::vector<TWinControl*> FWinControls;  // windowed children, z-order
  std::vector<TWinControl*> FTabList;      // windowed children, tab order
  TPadding FPadding;
  int FAlignLevel = 0;
  bool FRealignPending = false;
  bool FRealigning = false;
  TColor FColor = clBtnFace;
  bool FParentColor = false;
  bool FTabStop = false;
  SIZE FLastClientSize{-1, -1};
  std::unique_ptr<TBitmap> FBackBuffer;
  std::vector<std::shared_ptr<TMessageHookEntry>> FMessageHooks;
};

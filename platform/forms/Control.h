#pragma once
#include <windows.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/forms/Canvas.h"
#include "platform/forms/Component.h"
#include "platform/forms/ControlTypes.h"
#include "platform/forms/DragManager.h"
#include "platform/forms/Graphics.h"
#include "platform/forms/InputTypes.h"
#include "platform/forms/TouchManager.h"

class TWinControl;
class TForm;

using TNotifyEvent = std::function<void(TComponent* Sender)>;
using TMouseEvent = std::function<void(TComponent* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;
using TMouseMoveEvent = std::function<void(TComponent* Sender, TShiftState Shift, int X, int Y)>;
// One notch of the wheel; the handler sets Handled to keep it from the parent.
using TMouseWheelEvent =
    std::function<void(TComponent* Sender, TShiftState Shift, int WheelDelta, POINT MousePos, bool& Handled)>;
// A drag of Source is over the control at client point (X, Y); the handler sets Accept.
using TDragOverEvent =
    std::function<void(TComponent* Sender, TComponent* Source, int X, int Y, TDragState State, bool& Accept)>;
using TDragDropEvent = std::function<void(TComponent* Sender, TComponent* Source, int X, int Y)>;
// A drag of the control ended on Target (null: dropped on nothing or cancelled).
using TEndDragEvent = std::function<void(TComponent* Sender, TComponent* Target, int X, int Y)>;

// A visual element of a form: a rectangle in its parent's client area, visible or hidden, enabled or
// disabled, laid out by its Align, Anchors and Constraints, with mouse input decoded into typed handlers.
// TGraphicControl is painted by its parent; TWinControl owns a window. Messages reach WndProc, either
// from the window or from Perform; input to a disabled control is dropped there.
class TControl : public TComponent {
public:
  explicit TControl(TComponent* owner);

  TWinControl* Parent() const { return FParent; }
  // Puts the control on a parent (at the top of the z-order) or takes it off (null: a window goes, the
  // object stays). A parent frees the children still on it when it is freed.
  virtual void SetParent(TWinControl* parent);

  int Left() const { return FLeft; }
  int Top() const { return FTop; }
  int Width() const { return FWidth; }
  int Height() const { return FHeight; }
  RECT BoundsRect() const { return {FLeft, FTop, FLeft + FWidth, FTop + FHeight}; }
  // Moves and sizes the control (in the parent's client coordinates; the screen for a form). Setting the
  // bounds it has does nothing.
  virtual void SetBounds(int left, int top, int width, int height);
  void SetLeft(int left) { SetBounds(left, FTop, FWidth, FHeight); }
  void SetTop(int top) { SetBounds(FLeft, top, FWidth, FHeight); }
  void SetWidth(int width) { SetBounds(FLeft, FTop, width, FHeight); }
  void SetHeight(int height) { SetBounds(FLeft, FTop, FWidth, height); }
  void SetBoundsRect(const RECT& r) { SetBounds(r.left, r.top, r.right - r.left, r.bottom - r.top); }
  virtual int ClientWidth() const { return FWidth; }
  virtual int ClientHeight() const { return FHeight; }
  RECT ClientRect() const { return {0, 0, ClientWidth(), ClientHeight()}; }

  virtual bool Visible() const { return FVisible; }
  virtual void SetVisible(bool visible);
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }
  // Visible, and so are all its parents up to a visible form.
  bool Showing() const;
  bool Enabled() const { return FEnabled; }
  virtual void SetEnabled(bool enabled);
  // Enabled, and so are all its parents.
  bool EnabledInTree() const;

  TAlign Align() const { return FAlign; }
  void SetAlign(TAlign align);
  TAnchors Anchors() const { return FAnchors; }
  void SetAnchors(TAnchors anchors);
  const TSizeConstraints& Constraints() const { return FConstraints; }
  void SetConstraints(const TSizeConstraints& constraints);
  TCursor Cursor() const { return FCursor; }
  void SetCursor(TCursor cursor) { FCursor = cursor; }
  const std::wstring& Hint() const { return FHint; }
  void SetHint(std::wstring hint) { FHint = std::move(hint); }
  bool ShowHint() const { return FShowHint; }
  void SetShowHint(bool show) { FShowHint = show; }
  TControlStyle ControlStyle() const { return FControlStyle; }
  void SetControlStyle(TControlStyle style) { FControlStyle = style; }
  TFont Font;
  // What the control asks of touch input.
  TTouchManager Touch;

  // Dragging the control onto other controls of the program (see TDragManager).
  TDragMode DragMode() const { return FDragMode; }
  void SetDragMode(TDragMode mode) { FDragMode = mode; }
  // The pointer over a target that accepts the drag.
  TCursor DragCursor() const { return FDragCursor; }
  void SetDragCursor(TCursor cursor) { FDragCursor = cursor; }
  // Starts dragging the control now (Immediate) or once the pointer moved Threshold pixels (negative:
  // the system's drag distance). Nothing happens while another drag runs.
  void BeginDrag(bool Immediate, int Threshold = -1);
  bool Dragging() const;
  // Ends this control's drag: drops it where it is (Drop) or cancels it.
  void EndDrag(bool Drop);

  // Points between this control's client area and the screen.
  virtual POINT ClientToScreen(POINT point) const;
  virtual POINT ScreenToClient(POINT point) const;
  // Puts the control above its siblings.
  virtual void BringToFront();
  // Sends a message to the control's WndProc directly and answers its result.
  LRESULT Perform(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
  // Repaint soon (from the message loop) or now.
  virtual void Invalidate() = 0;
  virtual void Repaint() = 0;
  // Multiplies position, size, constraints and font by M / D, and so for all children.
  void ScaleBy(int M, int D);
  // The form the control is on, or null.
  TForm* GetParentForm() const;
  // True until the control starts going away: a handler that may free the control it runs for is
  // followed by a look at this token before the control is touched again.
  std::weak_ptr<const bool> AliveToken() const { return FAlive; }

  TNotifyEvent OnClick;
  TNotifyEvent OnDblClick;
  TMouseEvent OnMouseDown;
  TMouseEvent OnMouseUp;
  TMouseMoveEvent OnMouseMove;
  TMouseWheelEvent OnMouseWheel;
  TNotifyEvent OnMouseEnter;
  TNotifyEvent OnMouseLeave;
  TNotifyEvent OnResize;
  TDragOverEvent OnDragOver;
  TDragDropEvent OnDragDrop;
  TNotifyEvent OnStartDrag;
  TEndDragEvent OnEndDrag;

protected:
  ~TControl() override;
  void BeforeDestruction() override;

  // Every message of the control; handles mouse input and the control notifications and answers 0 for
  // the rest. Window controls extend it.
  virtual LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam);
  // Where every message enters, from the window or from Perform: WndProc, after any message hooks.
  virtual LRESULT MainWndProc(UINT message, WPARAM wParam, LPARAM lParam) { return WndProc(message, wParam, lParam); }

  // The one shape of a property write that only changes the look: nothing when the value is the same,
  // else store it and repaint soon.
  template <class T>
  void SetAndInvalidate(T& field, const T& value) {
    if (field == value)
      return;
    field = value;
    Invalidate();
  }

  virtual void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y);
  virtual void MouseMove(TShiftState Shift, int X, int Y);
  virtual void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y);
  virtual void Click();
  virtual void DblClick();
  // One notch of the wheel over the control; true when handled (else it goes to the parent). The base
  // hands it to OnMouseWheel.
  virtual bool DoMouseWheel(TShiftState Shift, int WheelDelta, POINT MousePos);
  virtual void Resize();
  virtual void ChangeScale(int M, int D);

  // The drag of this control began; fires OnStartDrag.
  virtual void DoStartDrag();
  // A drag is over this control; Accept comes in true and leaves true only when an OnDragOver handler
  // accepts (without one the control takes no drops).
  virtual void DragOver(TControl* Source, int X, int Y, TDragState State, bool& Accept);
  // The drag was dropped on this control after it accepted; fires OnDragDrop.
  virtual void DragDrop(TControl* Source, int X, int Y);
  // The drag of this control was cancelled (Esc, another button, a lost capture); DoEndDrag follows.
  virtual void DragCanceled() {}
  // The drag of this control ended on Target (null: on nothing); fires OnEndDrag.
  virtual void DoEndDrag(TControl* Target, int X, int Y);

  // The bounds changed: the window or the parent's picture follows. Runs after the fields are set.
  virtual void BoundsChanged(const RECT& oldBounds);
  // The layout of the parent, when this control takes part in it, is redone.
  void RequestParentRealign();
  // Stores bounds without asking for a new layout: the layout itself moves controls with it.
  void SetBoundsFromLayout(const RECT& bounds);
  // Stores the bounds that the window reports, firing Resize when the size changed.
  void UpdateBoundsFields(const RECT& bounds);
  // The anchor distances are taken from the present bounds and parent size.
  void UpdateAnchorRules();
  // The next left press is handled already (a press Windows made from a touch): it still captures and
  // clicks, but MouseDown does not run for it.
  void SkipNextMouseDown() { FSkipNextMouseDown = true; }

  TControlStyle FControlStyle = csCaptureMouse | csClickEvents | csDoubleClicks;

private:
  friend class TWinControl;
  friend class TMouseRouter;
  friend class TDragManager;
  LRESULT DispatchMouse(UINT message, WPARAM wParam, LPARAM lParam);
  std::shared_ptr<const bool> FAlive = std::make_shared<bool>(true);
  bool FSkipNextMouseDown = false;

  TWinControl* FParent = nullptr;  // not owned
  int FLeft = 0;
  int FTop = 0;
  int FWidth = 0;
  int FHeight = 0;
  bool FVisible = true;
  bool FEnabled = true;
  TAlign FAlign = alNone;
  TAnchors FAnchors = DefaultAnchors;
  TSizeConstraints FConstraints;
  TCursor FCursor = crDefault;
  std::wstring FHint;
  bool FShowHint = false;
  TDragMode FDragMode = dmManual;
  TCursor FDragCursor = crDrag;
  bool FClicked = false;  // a left press began on the control: its release inside clicks
  RECT FAnchorBounds{};
  SIZE FAnchorParentSize{};
  bool FInLayout = false;
};

// True when control is ancestor or lies on it, however deep.
bool IsControlWithin(const TControl* control, const TControl* ancestor);

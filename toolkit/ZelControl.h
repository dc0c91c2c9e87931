#pragma once
#include <windows.h>

#include <cstdint>

#include "platform/forms/Bitmap.h"
#include "platform/forms/CustomControl.h"
#include "toolkit/ZelTypes.h"

// The colour seen behind a toolkit control (or a control drawn like one): the background of its nearest
// toolkit ancestor, or its form's colour, opaque; transparent white on glass or without either.
uint32_t ToolkitParentBackground(const TControl& control, bool drawOnGlass);
// Stores a control's glass mode in `field`; the control style that lets black paint opaque on glass
// follows it, and the control repaints.
void StoreDrawOnGlass(TControl& control, bool& field, bool value);
// Fills `rect` of the canvas with an ARGB background: on glass with its alpha, so that a transparent
// one lets the backdrop show through; else opaque.
void FillToolkitBackground(TCanvas& canvas, const RECT& rect, uint32_t background, bool drawOnGlass);

// The base of the toolkit's windowed controls: its own DPI and `calc`, an ARGB tint blended over what the
// nearest toolkit ancestor or form shows, the focus state that decides whether the focus outline shows,
// the hover and press flags every look depends on, touch presses taken as mouse presses, and painting
// on glass or on an opaque background. A widget adds its values and a Paint that calls this Paint first,
// then hands its values and LookState() to one operation of the painter.
class TZelControl : public TCustomControl {
public:
  explicit TZelControl(TComponent* owner);

  // How the control got the focus. Writing it neither repaints nor moves the focus.
  TFocusState FocusState() const { return FFocusState; }
  void SetFocusState(TFocusState state) { FFocusState = state; }
  bool DrawOnGlass() const { return FDrawOnGlass; }
  virtual void SetDrawOnGlass(bool Value);
  int Dpi() const { return FDpi; }
  // Stores the DPI; controls that size themselves from it do more.
  virtual void SetDpi(int Value);
  uint32_t ColorARGB() const { return FColorARGB; }
  void SetColorARGB(uint32_t Value);
  void SetEnabled(bool enabled) override;

  // N pixels at 96 DPI at this control's DPI.
  int calc(int N) const;
  // The look handed to the painter: enabled, hovered, pressed and the focus state.
  TZelControlState LookState() const;
  // The colour seen behind the control: the nearest toolkit ancestor's background, or the form's colour
  // (transparent on glass or without either).
  uint32_t GetParentBackgroundColor() const;
  // What children of this control see behind them.
  virtual uint32_t GetBackgroundColor() const;
  // Takes the focus without the focus outline.
  virtual void SetFocusProgramatically();

protected:
  ~TZelControl() override;

  // The part of the parent's picture that lies under this control, into Bitmap.
  virtual void CopyParentBackground(TBitmap& Bitmap);
  // Follows a pan gesture: Dragging holds while it lasts (mouse moves do not drag then), and its end
  // releases the press. Other gestures are left alone.
  void FollowPanGesture(const TGestureEventInfo& EventInfo, bool& Dragging, bool& Handled);
  // The client point lies on the control, right and bottom edges included: a release there after a
  // captured press clicks.
  bool IsOverControl(int X, int Y) const { return X >= 0 && X <= Width() && Y >= 0 && Y <= Height(); }
  // A release that clicks: of the left button, over the control, ending a left press made on it (not a
  // release whose press went elsewhere or closed something above the control). Asked before the base's
  // MouseUp, which ends the press.
  bool IsClickRelease(TMouseButton Button, int X, int Y) const {
    return Button == mbLeft && FMouseDown && IsOverControl(X, Y);
  }
  // Run when the pointer enters, before OnMouseEnter: empty here, for controls that follow the pointer.
  virtual void DoMouseEnter() {}
  // Run when the pointer leaves, before OnMouseLeave: the hover look ends.
  virtual void DoMouseLeave();
  // Touch presses become left presses at the touch point; run before anything else sees the message.
  virtual void HandlePointerMessage(UINT message, WPARAM wParam, LPARAM lParam);

  LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void Paint() override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void MouseMove(TShiftState Shift, int X, int Y) override;
  void Resize() override;
  void DoEnter() override;
  void DoExit() override;

  bool FHovered = false;
  bool FMouseDown = false;

private:
  // The opaque or glass background: the tint over the parent's background.
  uint32_t OwnBackgroundColor() const;
  // A mouse press the system made from a touch that WM_POINTERDOWN has handled already.
  bool IsPromotedFromHandledTouch(UINT message) const;

  TFocusState FFocusState = fsUnfocused;
  bool FDrawOnGlass = false;
  int FDpi = 96;
  uint32_t FColorARGB = 0x00FFFFFF;
  bool FTouchPressHandled = false;
};

/*
 * Base behaviour for the toolkit's windowed controls: DPI scaling, the background colour seen
 * through an ARGB tint, focus, hover and press state, and touch input. The background is found by
 * walking up the parent chain to the first toolkit control or form. Paint fills with that colour,
 * through GDI+ with alpha on glass or with a solid brush otherwise. Pointer messages become left
 * presses before the base window procedure runs, and the mouse press Windows makes from that same
 * touch is then skipped. The focus, mouse and gesture overrides keep FFocusState, FHovered and
 * FMouseDown current and repaint, so a derived Paint sees the new state.
 */
#include "toolkit/ZelControl.h"

#include <windowsx.h>

#include "platform/forms/Form.h"
#include "platform/gdiplus/GdiPlus.h"
#include "toolkit/ZelColorUtils.h"

namespace {

constexpr UINT WM_POINTERDOWN_MESSAGE = 0x0246;
constexpr UINT WM_POINTERUP_MESSAGE = 0x0247;
// The extra information Windows puts on mouse messages it makes from touch and pen input.
constexpr LPARAM TouchSignatureMask = static_cast<LPARAM>(0xFFFFFF00);
constexpr LPARAM TouchSignature = static_cast<LPARAM>(0xFF515700);

}  // namespace

TZelControl::TZelControl(TComponent* owner) : TCustomControl(owner) {
  SetColorARGB(0x00FFFFFF);
  SetDpi(96);
  SetDrawOnGlass(false);
  FFocusState = fsUnfocused;
  SetControlStyle(csAcceptsControls | csCaptureMouse | csClickEvents | csDoubleClicks | csReplicatable |
                  csPaintBlackOpaqueOnGlass);
  SetBounds(Left(), Top(), 200, 150);
  SetParentColor(true);
  SetParentBackground(true);
  SetColor(clWindow);
}

TZelControl::~TZelControl() = default;

// Rounds like MulDiv: at 120 DPI calc(10) is 13 (12.5 rounded up).
int TZelControl::calc(int N) const { return MulDiv(N, FDpi, 96); }

void TZelControl::SetDpi(int Value) { FDpi = Value; }

void TZelControl::SetColorARGB(uint32_t Value) { SetAndInvalidate(FColorARGB, Value); }

void StoreDrawOnGlass(TControl& control, bool& field, bool value) {
  field = value;
  const TControlStyle style = control.ControlStyle();
  // The style bit is set or cleared to match the flag rather than toggled, so repeated calls with
  // one value leave the style the same.
  control.SetControlStyle(value ? style | csPaintBlackOpaqueOnGlass : style & ~csPaintBlackOpaqueOnGlass);
  control.Invalidate();
}

void FillToolkitBackground(TCanvas& canvas, const RECT& rect, uint32_t background, bool drawOnGlass) {
  if (drawOnGlass) {
    // On glass, Graphics::Clear writes the ARGB value itself inside the clip instead of blending,
    // so the alpha reaches the surface.
    Gdiplus::Graphics graphics(canvas.Handle());
    graphics.SetClip(Gdiplus::Rect(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top));
    graphics.Clear(Gdiplus::Color(static_cast<Gdiplus::ARGB>(background)));
    return;
  }
  canvas.Brush.Color = ARGBToTColor(background);
  canvas.Brush.Style = bsSolid;
  canvas.FillRect(rect);
}

void TZelControl::SetDrawOnGlass(bool Value) { StoreDrawOnGlass(*this, FDrawOnGlass, Value); }

void TZelControl::SetEnabled(bool enabled) {
  TCustomControl::SetEnabled(enabled);
  Invalidate();
}

TZelControlState TZelControl::LookState() const { return {Enabled(), FHovered, FMouseDown, FFocusState}; }

uint32_t ToolkitParentBackground(const TControl& control, bool drawOnGlass) {
  // Ancestors that are neither toolkit controls nor forms are passed over. The first toolkit
  // control answers with its own background, which is itself worked out from its ancestors.
  for (const TWinControl* ancestor = control.Parent(); ancestor; ancestor = ancestor->Parent()) {
    if (const auto* toolkitControl = dynamic_cast<const TZelControl*>(ancestor))
      return toolkitControl->GetBackgroundColor();
    if (const auto* form = dynamic_cast<const TForm*>(ancestor)) {
      // On glass a form gives no colour: the loop ends and the transparent default is returned.
      if (drawOnGlass)
        break;
      return TColorToARGB(ColorToRGB(form->Color()));
    }
  }
  return 0x00FFFFFF;
}

uint32_t TZelControl::GetParentBackgroundColor() const { return ToolkitParentBackground(*this, FDrawOnGlass); }

uint32_t TZelControl::OwnBackgroundColor() const { return BlendARGB(GetParentBackgroundColor(), FColorARGB); }

uint32_t TZelControl::GetBackgroundColor() const { return OwnBackgroundColor(); }

void TZelControl::SetFocusProgramatically() {
  // SetFocus can run DoEnter, which marks fsKeyboard; writing fsProgrammatic after it keeps the
  // programmatic mark.
  SetFocus();
  FFocusState = fsProgrammatic;
}

void TZelControl::CopyParentBackground(TBitmap& Bitmap) {
  TWinControl* ancestor = Parent();
  // When the parent is itself a toolkit control that has a parent, that parent's parent is painted
  // instead, and the climb goes one level only.
  if (ancestor && dynamic_cast<TZelControl*>(ancestor) && ancestor->Parent())
    ancestor = ancestor->Parent();
  if (!ancestor)
    return;
  // The ancestor's own picture, without this control, painted off screen (no messages pumped).
  TBitmap picture(ancestor->ClientWidth(), ancestor->ClientHeight());
  ancestor->PaintTo(picture.Canvas().Handle(), 0, 0, this);
  // The control's client origin is mapped through screen coordinates into the ancestor's client
  // space, which picks the part of the picture under the control.
  const POINT origin = ancestor->ScreenToClient(ClientToScreen({0, 0}));
  Bitmap.SetSize(Width(), Height());
  BitBlt(Bitmap.Canvas().Handle(), 0, 0, Width(), Height(), picture.Canvas().Handle(), origin.x, origin.y, SRCCOPY);
}

void TZelControl::DoMouseLeave() {
  FHovered = false;
  Invalidate();
}

bool TZelControl::IsPromotedFromHandledTouch(UINT message) const {
  if (message != WM_LBUTTONDOWN && message != WM_LBUTTONDBLCLK)
    return false;
  // Both tests are needed: the flag says WM_POINTERDOWN already pressed the control, and the
  // extra-info signature says this press came from touch or pen rather than the mouse.
  return FTouchPressHandled && (GetMessageExtraInfo() & TouchSignatureMask) == TouchSignature;
}

void TZelControl::HandlePointerMessage(UINT message, WPARAM, LPARAM lParam) {
  if (message == WM_POINTERDOWN_MESSAGE) {
    // Pointer messages carry screen coordinates, hence the conversion to client points.
    const POINT point = ScreenToClient({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
    MouseDown(mbLeft, 0, point.x, point.y);
    // Touch has no hover, so the hover look is cleared on both pointer down and pointer up.
    FHovered = false;
    FTouchPressHandled = true;
  } else if (message == WM_POINTERUP_MESSAGE) {
    FHovered = false;
  }
}

LRESULT TZelControl::WndProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // This runs first, so a pointer down has set FTouchPressHandled before the lines below look at
  // the left press that follows it.
  HandlePointerMessage(message, wParam, lParam);
  if (message == WM_LBUTTONDOWN || message == WM_LBUTTONDBLCLK) {
    // The press Windows makes from a touch we took already must not press the control a second time;
    // it still captures the mouse and lets the release click.
    if (IsPromotedFromHandledTouch(message))
      SkipNextMouseDown();
    // The flag is cleared on every left press, so only the first press after a pointer down can be
    // skipped.
    FTouchPressHandled = false;
  }
  switch (message) {
    case WM_ERASEBKGND:
      // The background is never erased; Paint fills the whole client area.
      return 1;
    case WM_CANCELMODE:
      // The press will not be released here (the control was hidden or disabled while pressed).
      if (FMouseDown) {
        FMouseDown = false;
        Invalidate();
      }
      break;
    case WM_WINDOWPOSCHANGED:
      // The background depends on where the control sits over its parent, so a move or resize
      // repaints.
      Invalidate();
      break;
    case CM_MOUSEENTER:
      DoMouseEnter();
      if (OnMouseEnter)
        OnMouseEnter(this);
      // Mouse enter and leave end here without reaching the base procedure.
      return 0;
    case CM_MOUSELEAVE:
      DoMouseLeave();
      if (OnMouseLeave)
        OnMouseLeave(this);
      return 0;
    default:
      break;
  }
  return TCustomControl::WndProc(message, wParam, lParam);
}

void TZelControl::Paint() {
  FillToolkitBackground(Canvas(), {0, 0, Width(), Height()}, OwnBackgroundColor(), FDrawOnGlass);
}

void TZelControl::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TCustomControl::MouseDown(Button, Shift, X, Y);
  // Only tab stops take the focus on a press. fsPointer is written after SetFocus, so the DoEnter
  // that SetFocus runs does not leave fsKeyboard.
  if (TabStop()) {
    if (!Focused())
      SetFocus();
    FFocusState = fsPointer;
  }
  // Only the left button sets the pressed look, but any button repaints; MouseUp clears the press
  // for any button.
  if (Button == mbLeft)
    FMouseDown = true;
  Invalidate();
}

void TZelControl::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TCustomControl::MouseUp(Button, Shift, X, Y);
  FMouseDown = false;
  Invalidate();
}

void TZelControl::MouseMove(TShiftState Shift, int X, int Y) {
  TCustomControl::MouseMove(Shift, X, Y);
  // Repaints only on the first move after the pointer arrives; DoMouseLeave resets the flag.
  if (!FHovered) {
    FHovered = true;
    Invalidate();
  }
}

void TZelControl::Resize() {
  Invalidate();
  TCustomControl::Resize();
}

void TZelControl::DoEnter() {
  TCustomControl::DoEnter();
  FFocusState = fsKeyboard;
  Invalidate();
}

void TZelControl::DoExit() {
  TCustomControl::DoExit();
  FFocusState = fsUnfocused;
  Invalidate();
}

void TZelControl::FollowPanGesture(const TGestureEventInfo& EventInfo, bool& Dragging, bool& Handled) {
  if (EventInfo.GestureID != igiPan)
    return;
  // Begin and end can come in one event; end is tested second, so Dragging then ends up false.
  if (EventInfo.Flags & gfBegin)
    Dragging = true;
  if (EventInfo.Flags & gfEnd) {
    Dragging = false;
    FMouseDown = false;
  }
  // Every pan event is marked handled, not only begin and end.
  Handled = true;
}

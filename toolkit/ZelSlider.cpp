/*
 * Holds an int value kept on multiples of a step inside [Minimum, Maximum]. Value changes go
 * through MoveTo, which snaps with SnapSliderValue and repaints and fires OnValueChanged only on a
 * change. A press off the thumb jumps there, and later moves drag relative to the press through
 * ValueAfterMove. Keys step or jump to the ends, and a touch pan sets FDragging so mouse moves do
 * not drag.
 */
#include "toolkit/ZelSlider.h"

#include <algorithm>

#include "platform/rtl/Rounding.h"
#include "toolkit/Win11Painter.h"

namespace {

// The multiples of a positive step at or above, and at or below, a value.
int64_t MultipleAtOrAbove(int64_t value, int64_t step) {
  // MultipleAtOrAbove(7, 5) is 10 and MultipleAtOrAbove(-7, 5) is -5; MultipleAtOrBelow(-7, 5) is
  // -10.
  return value >= 0 ? (value + step - 1) / step * step : -((-value) / step * step);
}

int64_t MultipleAtOrBelow(int64_t value, int64_t step) {
  return value >= 0 ? value / step * step : -((-value + step - 1) / step * step);
}

}  // namespace

int SnapSliderValue(int64_t wanted, int Minimum, int Maximum, int Step) {
  const int64_t step = std::max(Step, 1);
  int64_t value = std::min<int64_t>(wanted, Maximum);
  value = std::max<int64_t>(value, Minimum);
  const int64_t clamped = value;
  // Division truncates toward zero: Minimum 3, step 5, wanted 4 gives 0, below the range, so 5 is
  // taken.
  value = value / step * step;
  // Truncating can leave the range; the nearest multiple inside it is taken then.
  if (value < Minimum)
    value = MultipleAtOrAbove(Minimum, step);
  else if (value > Maximum)
    value = MultipleAtOrBelow(Maximum, step);
  // With no multiple inside, e.g. range 1..4 with step 5, the clamped value stays.
  if (value < Minimum || value > Maximum)
    value = clamped;
  return static_cast<int>(value);
}

TZelSlider::TZelSlider(TComponent* owner) : TZelControl(owner) {
  SetBounds(Left(), Top(), 200, 32);
  SetTabStop(true);
  Touch.InteractiveGestures = igPan;
  Touch.InteractiveGestureOptions = igoPanSingleFingerVertical | igoPanInertia;
  Touch.ParentTabletOptions = false;
  Touch.TabletOptions = toSmoothScrolling;
}

void TZelSlider::SetMinimum(int Value) {
  FMinimum = Value;
  // A narrowed range pulls the value in without snapping, repaint or event.
  if (FValue < FMinimum)
    FValue = FMinimum;
}

void TZelSlider::SetMaximum(int Value) {
  FMaximum = Value;
  if (FValue > FMaximum)
    FValue = FMaximum;
}

void TZelSlider::SetValue(int Value) { MoveTo(Value); }

void TZelSlider::MoveTo(int64_t wanted) {
  const int value = SnapSliderValue(wanted, FMinimum, FMaximum, FStepFrequency);
  if (value == FValue)
    return;
  FValue = value;
  Repaint();
  if (OnValueChanged)
    OnValueChanged(this);
}

void TZelSlider::SetStepFrequency(int Value) { FStepFrequency = std::max(Value, 1); }

int TZelSlider::TrackLength() const { return SliderTrackLength(Dpi(), Width(), FThumbW); }

double TZelSlider::ThumbLeft() const {
  // At least 1, so Minimum equal to Maximum does not divide by zero.
  const double range = std::max<double>(static_cast<double>(FMaximum) - FMinimum, 1);
  const double percent = (static_cast<double>(FValue) - FMinimum) * 100 / range;
  // Min 0, Max 100, value 25, track 180: 7 + 45 = 52 at 96 DPI.
  return calc(7) + TrackLength() * percent / 100;
}

bool TZelSlider::IsOnThumb(int X) const {
  const double left = ThumbLeft();
  return X >= left && X <= left + calc(FThumbW);
}

int64_t TZelSlider::ValueAfterMove(int64_t start, int distance) const {
  // Track 200, distance 50: 25% of a range of 100 adds 25.
  const auto percent = static_cast<float>(static_cast<double>(distance) * 100 / TrackLength());
  const double range = static_cast<double>(FMaximum) - FMinimum;
  return start + Round(range * percent / 100);
}

void TZelSlider::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TZelControl::MouseDown(Button, Shift, X, Y);
  // Any other button clears FMouseDown, so the press neither jumps nor drags.
  if (Button != mbLeft)
    FMouseDown = false;
  // A slider too narrow for its thumb has no track to map a press onto.
  if (FMouseDown && TrackLength() > 0 && !IsOnThumb(X)) {
    // The travel is measured to the thumb's centre, so the thumb centres under the pointer.
    MoveTo(ValueAfterMove(FMinimum, X - calc(7) - calc(FThumbW / 2)));
    FIsOnThumb = true;
  }
  // Recorded after any jump, so a drag goes on from the new value.
  FDownX = X;
  FDownPosition = FValue;
}

void TZelSlider::MouseMove(TShiftState Shift, int X, int Y) {
  TZelControl::MouseMove(Shift, X, Y);
  if (FDragging)
    return;
  if (FMouseDown && TrackLength() > 0)
    MoveTo(ValueAfterMove(FDownPosition, X - FDownX));
  FIsOnThumb = IsOnThumb(X);
  Invalidate();
}

void TZelSlider::KeyDown(WORD& Key, TShiftState Shift) {
  TZelControl::KeyDown(Key, Shift);
  // Left and Right step by the small change, and Home and End jump to the ends; other keys return
  // before anything changes.
  int64_t wanted = 0;
  switch (Key) {
    case VK_LEFT:
      wanted = static_cast<int64_t>(FValue) - FSmallChange;
      break;
    case VK_RIGHT:
      wanted = static_cast<int64_t>(FValue) + FSmallChange;
      break;
    case VK_HOME:
      wanted = FMinimum;
      break;
    case VK_END:
      wanted = FMaximum;
      break;
    default:
      return;
  }
  SetFocusState(fsKeyboard);
  MoveTo(wanted);
  Invalidate();
}

void TZelSlider::DoMouseLeave() {
  TZelControl::DoMouseLeave();
  FIsOnThumb = false;
  Invalidate();
}

void TZelSlider::DoGesture(const TGestureEventInfo& EventInfo, bool& Handled) {
  TZelControl::DoGesture(EventInfo, Handled);
  // A pan only stops mouse moves from dragging while it lasts; a tap moves the thumb as a press.
  FollowPanGesture(EventInfo, FDragging, Handled);
}

LRESULT TZelSlider::WndProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // Asks the dialog manager to send arrow keys and characters here instead of using them for
  // navigation.
  if (message == WM_GETDLGCODE)
    return DLGC_WANTARROWS | DLGC_WANTCHARS;
  return TZelControl::WndProc(message, wParam, lParam);
}

void TZelSlider::Paint() {
  TZelControl::Paint();
  if (!Painter)
    return;
  TZelControlState state = LookState();
  state.Hovered = FHovered && FIsOnThumb;
  state.MouseDown = FMouseDown && FIsOnThumb;
  Painter->DrawSlider(Dpi(), Canvas(), {0, 0, Width(), Height()}, OnBGPaint, this,
                      {FMinimum, FMaximum, FValue, FTickFrequency, FTickPlacement}, state);
}

#pragma once
#include <cstdint>

#include "toolkit/ZelControl.h"

// The horizontal slider: an integer Value between Minimum and Maximum on the multiples of
// StepFrequency, moved by dragging the thumb, by a press on the rail (the thumb jumps under the
// pointer and the drag goes on from there), by Left, Right, Home and End, or from code. Every change
// of Value fires OnValueChanged. An owner may paint the rail itself (OnBGPaint).
class TZelSlider : public TZelControl {
public:
  explicit TZelSlider(TComponent* owner);

  int Minimum() const { return FMinimum; }
  // Stored; a Value below it is raised to it quietly (no event, no repaint).
  void SetMinimum(int Value);
  int Maximum() const { return FMaximum; }
  // Stored; a Value above it is lowered to it quietly (no event, no repaint).
  void SetMaximum(int Value);
  int Value() const { return FValue; }
  // Brought into the range and onto a multiple of StepFrequency; a change repaints at once and fires
  // OnValueChanged.
  void SetValue(int Value);
  int StepFrequency() const { return FStepFrequency; }
  // Never below 1.
  void SetStepFrequency(int Value);
  int SmallChange() const { return FSmallChange; }
  void SetSmallChange(int Value) { FSmallChange = Value; }
  int TickFrequency() const { return FTickFrequency; }
  void SetTickFrequency(int Value) { FTickFrequency = Value; }
  TZelTickPlacement TickPlacement() const { return FTickPlacement; }
  void SetTickPlacement(TZelTickPlacement Value) { FTickPlacement = Value; }

  TNotifyEvent OnValueChanged;
  // Paints the rail in place of the default one; Sender is this slider.
  TBGPaintEvent OnBGPaint;

protected:
  LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void Paint() override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void MouseMove(TShiftState Shift, int X, int Y) override;
  void KeyDown(WORD& Key, TShiftState Shift) override;
  void DoMouseLeave() override;
  void DoGesture(const TGestureEventInfo& EventInfo, bool& Handled) override;

  int FThumbW = 22;  // the thumb's diameter at 96 DPI, for hit tests and mapping

private:
  // Value for any wanted value, however far outside the range.
  void MoveTo(int64_t wanted);
  // The distance the thumb travels; 0 or less when the slider is too narrow for it.
  int TrackLength() const;
  double ThumbLeft() const;
  bool IsOnThumb(int X) const;
  // The value for a pointer distance from a start value, in pixels along the track.
  int64_t ValueAfterMove(int64_t start, int distance) const;

  int FMinimum = 0;
  int FMaximum = 100;
  int FValue = 0;
  int FTickFrequency = 10;
  TZelTickPlacement FTickPlacement = tpNone;
  bool FDragging = false;  // a touch pan is in progress: mouse moves do not drag
  bool FIsOnThumb = false;
  int FDownX = 0;
  int FDownPosition = 0;
  int FStepFrequency = 1;
  int FSmallChange = 10;
};

// The stored value for a wanted one: the multiple of Step (counted from 0, truncated toward zero)
// nearest to it inside [Minimum, Maximum]; the range itself wins when no multiple lies inside it, and
// Minimum wins when it is above Maximum.
int SnapSliderValue(int64_t wanted, int Minimum, int Maximum, int Step);

#pragma once
#include <cstdint>
#include <memory>

#include "platform/forms/ScrollRange.h"
#include "platform/forms/Timer.h"
#include "toolkit/ScrollBarExpansion.h"
#include "toolkit/ZelControl.h"

// A vertical scroll bar in the Windows 11 look: a thin line that widens into a track with a larger thumb
// when the pointer rests on it, and narrows again after the pointer left. Dragging anywhere on it moves
// the position in proportion to the whole track. Its owner keeps Min, Max, PageSize and Position in step
// with what it scrolls (writing them repaints nothing: the writer invalidates); OnChange fires when a
// drag moves the position.
class TZelScrollBar : public TZelControl {
public:
  // 12 x 200, Max 100, PageSize 20, thin.
  explicit TZelScrollBar(TComponent* owner);

  int Max() const { return FMax; }
  void SetMax(int Value) { FMax = Value; }
  int Min() const { return FMin; }
  void SetMin(int Value) { FMin = Value; }
  int PageSize() const { return FPageSize; }
  void SetPageSize(int Value) { FPageSize = Value; }
  int Position() const { return FPosition; }
  void SetPosition(int Value) { FPosition = Value; }
  TScrollRange Range() const { return {FMin, FMax, FPageSize, FPosition}; }
  bool Expanded() const { return FExpansion.Expanded(); }
  TNotifyEvent OnChange;

  // Where a drag that began at downY, with the position then at downPosition, puts the position when the
  // pointer is at y: the distance moved, as a share of trackHeight, moves the position by that share of
  // the whole range; kept inside the range.
  static int DragPosition(const TScrollRange& range, int downPosition, int downY, int y, int trackHeight);

protected:
  void DoGesture(const TGestureEventInfo& EventInfo, bool& Handled) override;
  void Paint() override;
  void DoMouseLeave() override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void MouseMove(TShiftState Shift, int X, int Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;

  // The thin or wide look; subclasses may step it with times of their own.
  TScrollBarExpansion FExpansion;

private:
  // The timer's tick: the look switches when it is due.
  void ToggleExpanded();
  // The timer runs until the next switch of the look, or not at all.
  void ScheduleExpansion(uint64_t now);

  int FMax = 100;
  int FMin = 0;
  int FPageSize = 20;
  int FPosition = 0;
  int FDownY = 0;
  int FDownPosition = 0;
  std::unique_ptr<TTimer> FTimer;
  bool FDragging = false;  // a touch pan is under way
};

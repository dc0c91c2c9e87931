/*
 * Keeps a scroll range, a TScrollBarExpansion state and one timer. Pointer moves and leaves feed
 * the expansion with GetTickCount64 times, and ScheduleExpansion sets the timer to the next due
 * switch, whose tick calls ToggleExpanded to update, repaint and reschedule. A mouse drag maps
 * vertical pointer travel to position through DragPosition; a touch pan sets FDragging, and mouse
 * moves are ignored while it is set.
 */
#include "toolkit/ZelScrollBar.h"

#include <algorithm>

#include "platform/forms/CanvasGraphics.h"
#include "platform/forms/MouseRouter.h"
#include "platform/rtl/Rounding.h"
#include "toolkit/Win11Painter.h"

TZelScrollBar::TZelScrollBar(TComponent* owner) : TZelControl(owner) {
  SetBounds(Left(), Top(), 12, 200);
  SetTabStop(false);
  FTimer = std::make_unique<TTimer>();
  FTimer->SetEnabled(false);
  // A starting interval only; ScheduleExpansion sets each real wait.
  FTimer->SetInterval(static_cast<UINT>(TScrollBarExpansion::Delay));
  FTimer->OnTimer = [this] { ToggleExpanded(); };
  Touch.InteractiveGestures = igPan;
  Touch.InteractiveGestureOptions = igoPanSingleFingerVertical | igoPanInertia;
  Touch.ParentTabletOptions = false;
  Touch.TabletOptions = toSmoothScrolling;
}

int TZelScrollBar::DragPosition(const TScrollRange& range, int downPosition, int downY, int y, int trackHeight) {
  // A zero-height bar maps no travel: the position stays where the drag began.
  if (trackHeight <= 0)
    return range.Clamp(downPosition);
  // Min 0, Max 100, track 200, pressed at Y 50 with position 30, now at Y 90: share -0.2, moved
  // -20, position 50 before clamping.
  const float share = static_cast<float>(downY - y) / static_cast<float>(trackHeight);
  const int moved = static_cast<int>(Round(static_cast<float>(range.Max - range.Min) * share));
  return range.Clamp(downPosition - moved);
}

void TZelScrollBar::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TZelControl::MouseDown(Button, Shift, X, Y);
  // Drag origin for DragPosition.
  FDownY = Y;
  FDownPosition = FPosition;
}

void TZelScrollBar::MouseMove(TShiftState Shift, int X, int Y) {
  TZelControl::MouseMove(Shift, X, Y);
  if (FDragging)
    return;
  if (!FMouseDown) {
    // Hover without a button pressed only feeds the thin-or-wide state.
    const uint64_t now = GetTickCount64();
    FExpansion.PointerMoved(now);
    ScheduleExpansion(now);
    return;
  }
  const int position = DragPosition(Range(), FDownPosition, FDownY, Y, Height());
  // OnChange fires only for a real change of position.
  if (position != FPosition) {
    FPosition = position;
    if (OnChange)
      OnChange(this);
  }
  Invalidate();
}

void TZelScrollBar::DoMouseLeave() {
  TZelControl::DoMouseLeave();
  // A drag that strays off the narrow bar keeps it wide until the release.
  if (FMouseDown)
    return;
  const uint64_t now = GetTickCount64();
  FExpansion.PointerLeft(now);
  ScheduleExpansion(now);
}

void TZelScrollBar::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TZelControl::MouseUp(Button, Shift, X, Y);
  // Moves during the drag went to the bar wherever the pointer was: ask where it is now.
  if (MouseRouter.ControlUnderPointer() == this)
    return;
  // The release happened off the bar, so narrowing starts now.
  const uint64_t now = GetTickCount64();
  FExpansion.PointerLeft(now);
  ScheduleExpansion(now);
}

void TZelScrollBar::ToggleExpanded() {
  const uint64_t now = GetTickCount64();
  if (FExpansion.Update(now))
    Invalidate();
  ScheduleExpansion(now);
}

void TZelScrollBar::ScheduleExpansion(uint64_t now) {
  // Stopped first, so with no switch due the timer stays off.
  FTimer->SetEnabled(false);
  const auto due = FExpansion.DueAt();
  if (!due)
    return;
  // A tick that comes a little early finds the switch not yet due and waits for the rest.
  FTimer->SetInterval(static_cast<UINT>(std::max<uint64_t>(*due > now ? *due - now : 0, 1)));
  FTimer->SetEnabled(true);
}

void TZelScrollBar::DoGesture(const TGestureEventInfo& EventInfo, bool& Handled) {
  TZelControl::DoGesture(EventInfo, Handled);
  FollowPanGesture(EventInfo, FDragging, Handled);
}

void TZelScrollBar::Paint() {
  // The base paints the background first; Min 0, Max 100, PageSize 100 leaves only that.
  TZelControl::Paint();
  // Nothing to scroll, nothing to show but the background.
  if (!Painter || FPageSize <= 0 || FMax - FMin <= FPageSize)
    return;
  TCanvasGraphics canvasGraphics(Canvas());
  Gdiplus::Graphics& graphics = canvasGraphics.Get();
  graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
  graphics.SetTextRenderingHint(Gdiplus::TextRenderingHintAntiAliasGridFit);
  graphics.SetPixelOffsetMode(Gdiplus::PixelOffsetModeHighQuality);
  // The wide look is drawn as the hovered one.
  TZelControlState state = LookState();
  state.Hovered = FExpansion.Expanded();
  Painter->DrawScrollBar(
      Dpi(), graphics, Gdiplus::RectF(0, 0, static_cast<Gdiplus::REAL>(Width()), static_cast<Gdiplus::REAL>(Height())),
      Range(), state);
}

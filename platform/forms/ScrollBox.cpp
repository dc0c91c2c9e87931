/*
 * Scrolls the content by moving the children. SetVertPosition clamps through VertScrollRange,
 * shifts every unaligned child's Top by the difference, and calls NotifyWhenChanged. That method
 * fires OnScrollVert only when the range, page size or position differs from what it reported
 * last. Layout passes, touch pans and rescaling all go through SetVertPosition.
 */
#include "platform/forms/ScrollBox.h"

#include <algorithm>

TScrollBox::TScrollBox(TComponent* owner) : TWinControl(owner) {
  SetBounds(Left(), Top(), 185, 41);
  Touch.InteractiveGestures = igPan;
  Touch.InteractiveGestureOptions = igoPanSingleFingerVertical | igoPanInertia;
}

int TScrollBox::VertRange() const {
  int bottom = 0;
  for (int i = 0; i < ControlCount(); ++i) {
    const TControl* child = Controls(i);
    if (child->Visible() && child->Align() == alNone)
      bottom = std::max(bottom, child->Top() + child->Height() + FVertPosition);
  }
  return bottom;
}

TScrollRange TScrollBox::VertScrollRange() const { return {0, VertRange(), ClientHeight(), FVertPosition}; }

void TScrollBox::SetVertPosition(int position) {
  position = VertScrollRange().Clamp(position);
  if (position == FVertPosition)
    return;
  // Moving from position 0 to 40 gives a delta of -40, so the children move up by 40.
  const int delta = FVertPosition - position;
  FVertPosition = position;
  ScrollChildren(delta);
  NotifyWhenChanged();
}

void TScrollBox::ScrollChildren(int delta) {
  // Alignment is held off while the children move, and the catch re-enables it before rethrowing
  // so the pair stays balanced when SetTop raises.
  DisableAlign();
  try {
    for (int i = 0; i < ControlCount(); ++i) {
      TControl* child = Controls(i);
      if (child->Align() == alNone)
        child->SetTop(child->Top() + delta);
    }
  } catch (...) {
    EnableAlign();
    throw;
  }
  EnableAlign();
  Invalidate();
}

// Content that shrank, or a box that grew, may leave the position past the last page: it comes back.
void TScrollBox::ControlsAligned() {
  const int position = VertScrollRange().Clamp(FVertPosition);
  if (position != FVertPosition) {
    // SetVertPosition notifies on its own, so returning here avoids a second check.
    SetVertPosition(position);
    return;
  }
  NotifyWhenChanged();
}

void TScrollBox::NotifyWhenChanged() {
  const TScrollRange range = VertScrollRange();
  if (range == FReported)
    return;
  FReported = range;
  if (OnScrollVert)
    OnScrollVert(this);
}

void TScrollBox::DoGesture(const TGestureEventInfo& EventInfo, bool& Handled) {
  TWinControl::DoGesture(EventInfo, Handled);
  if (EventInfo.GestureID != igiPan)
    return;
  if (!(EventInfo.Flags & gfBegin))
    SetVertPosition(FVertPosition - (EventInfo.Location.y - FPanY));
  FPanY = EventInfo.Location.y;
  Handled = true;
}

// The children are scaled where the content places them, and the position with them.
void TScrollBox::ChangeScale(int M, int D) {
  // Scrolling to 0 first lets the children be scaled at their unscrolled places. The scaled
  // position is then set and clamped: 40 with M 3 and D 2 becomes 60.
  const int position = FVertPosition;
  SetVertPosition(0);
  TWinControl::ChangeScale(M, D);
  SetVertPosition(MulDiv(position, M, D));
}

#pragma once
#include "platform/forms/ScrollRange.h"
#include "platform/forms/WinControl.h"

// A window control that shows a vertical stretch of its children and scrolls them itself: no native
// scroll bar ever shows, the owner draws its own from VertScrollRange. The content reaches from 0 to the
// lowest bottom edge of the visible children that are not aligned; VertPosition is the content offset
// shown at the top of the client area, so a scrolled child's Top is negative. Aligned children stay
// where the layout puts them.
class TScrollBox : public TWinControl {
public:
  explicit TScrollBox(TComponent* owner);

  int VertPosition() const { return FVertPosition; }
  // Scrolls so that content offset `position`, kept inside the range, shows at the top.
  void SetVertPosition(int position);
  // The height of the content.
  int VertRange() const;
  // Min 0, Max the content height, PageSize the client height, Position the vertical position.
  TScrollRange VertScrollRange() const;

  // Fires after the vertical position, the content height or the client height changed, whatever the
  // cause (code, the wheel, a touch pan, children or the box resized).
  TNotifyEvent OnScrollVert;

protected:
  // A vertical touch pan scrolls the content with the finger.
  void DoGesture(const TGestureEventInfo& EventInfo, bool& Handled) override;
  void ControlsAligned() override;
  void ChangeScale(int M, int D) override;

private:
  void ScrollChildren(int delta);
  void NotifyWhenChanged();

  int FVertPosition = 0;
  TScrollRange FReported;  // what OnScrollVert last told
  int FPanY = 0;           // the finger's last point during a pan
};

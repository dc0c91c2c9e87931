/*
 * Builds the box from a right-aligned scroll bar and a client-aligned scroll area and keeps them
 * in step both ways: the area's scroll and resize events copy its range into the bar through
 * RefreshScrollBar, and a bar drag writes the bar's position into the area. Wheel notches over
 * either part scroll the area by WheelStep per notch.
 */
#include "toolkit/ZelScrollBox.h"

#include "platform/forms/Canvas.h"

namespace ZelScrollBox {

void TScrollBox::SetDrawOnGlass(bool Value) { StoreDrawOnGlass(*this, FDrawOnGlass, Value); }

void TScrollBox::PaintWindow(HDC dc) {
  TCanvas canvas;
  canvas.SetHandle(dc);
  FillToolkitBackground(canvas, {0, 0, Width(), Height()}, ToolkitParentBackground(*this, FDrawOnGlass), FDrawOnGlass);
}

}  // namespace ZelScrollBox

// The parts come with the box, so that it never stands without them.
TZelScrollBox::TZelScrollBox(TComponent* owner) : TZelPanel(owner) {
  SetBounds(Left(), Top(), 300, 300);
  Touch.InteractiveGestures = igPan;
  Touch.InteractiveGestureOptions = igoPanSingleFingerVertical | igoPanInertia;
  Touch.ParentTabletOptions = false;
  Touch.TabletOptions = toSmoothScrolling;
  FScrollBar = new TZelScrollBar(this);
  FScrollBar->SetAlign(alRight);
  FScrollBar->SetParent(this);
  FScrollBar->OnChange = [this](TComponent* sender) { BarChange(sender); };
  FScrollBox = new ZelScrollBox::TScrollBox(this);
  FScrollBox->SetAlign(alClient);
  FScrollBox->OnScrollVert = [this](TComponent*) { RefreshScrollBar(); };
  FScrollBox->OnResize = [this](TComponent*) { RefreshScrollBar(); };
  FScrollBox->OnMouseWheel = [this](TComponent* sender, TShiftState shift, int delta, POINT point, bool& handled) {
    WheelScroll(sender, shift, delta, point, handled);
  };
  FScrollBox->SetParent(this);
  FScrollBox->SetDrawOnGlass(false);
  // The bar starts matching the still empty area.
  RefreshScrollBar();
}

void TZelScrollBox::AddPanel(TZelPanel* Panel) {
  Panel->Show();
  // A top at minus the scroll offset puts the page at the content's top: scrolled by 120, the page
  // goes at -120.
  Panel->SetBounds(0, -FScrollBox->VertPosition(), FScrollBox->ClientWidth(), Panel->Height());
  Panel->SetParent(FScrollBox);
  // Measured after parenting, then the bar takes the new range.
  Panel->MatchHeightToContent();
  RefreshScrollBar();
}

void TZelScrollBox::RefreshScrollBar() {
  const TScrollRange range = FScrollBox->VertScrollRange();
  FScrollBar->SetMin(range.Min);
  FScrollBar->SetMax(range.Max);
  FScrollBar->SetPageSize(range.PageSize);
  FScrollBar->SetPosition(range.Position);
  FScrollBar->Invalidate();
}

void TZelScrollBox::BarChange(TComponent*) { FScrollBox->SetVertPosition(FScrollBar->Position()); }

void TZelScrollBox::WheelScroll(TComponent*, TShiftState, int WheelDelta, POINT, bool& Handled) {
  // At 96 DPI one notch (120) moves 24 pixels up; -240 moves 48 pixels down.
  FScrollBox->SetVertPosition(FScrollBox->VertPosition() - MulDiv(WheelDelta, WheelStep(), WHEEL_DELTA));
  Handled = true;
  RefreshScrollBar();
}

bool TZelScrollBox::DoMouseWheel(TShiftState Shift, int WheelDelta, POINT MousePos) {
  if (TZelPanel::DoMouseWheel(Shift, WheelDelta, MousePos))
    return true;
  bool handled = false;
  WheelScroll(this, Shift, WheelDelta, MousePos, handled);
  return handled;
}

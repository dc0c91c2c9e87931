/*
 * Builds a disabled app-bar button with no caption or tab stop that paints as a separator line.
 * Its orientation decides whether CalcSize fixes its height or its width. Paint draws the
 * painter's line with anti-aliasing over the inherited button face.
 */
#include "toolkit/ZelAppBarSeparator.h"

#include "platform/forms/CanvasGraphics.h"
#include "toolkit/Win11Painter.h"

TZelAppBarSeparator::TZelAppBarSeparator(TComponent* owner) : TZelAppBarButton(owner) {
  // SetOrientation runs CalcSize, so a new separator is narrow from the start.
  SetOrientation(TZelOrientation::Vertical);
  SetTabStop(false);
  SetCaption(L"");
  SetEnabled(false);
}

void TZelAppBarSeparator::SetOrientation(TZelOrientation Value) {
  FOrientation = Value;
  CalcSize();
}

void TZelAppBarSeparator::CalcSize() {
  if (FOrientation == TZelOrientation::Horizontal)
    SetHeight(calc(5));
  else
    SetWidth(calc(5));
}

void TZelAppBarSeparator::Paint() {
  TZelAppBarButton::Paint();
  if (!Painter)
    return;
  TCanvasGraphics graphics(Canvas());
  graphics->SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
  const Gdiplus::RectF rect(0, 0, static_cast<Gdiplus::REAL>(Width()), static_cast<Gdiplus::REAL>(Height()));
  Painter->DrawAppBarSeparator(Dpi(), graphics.Get(), rect, FOrientation, LookState());
}

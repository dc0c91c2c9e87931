/*
 * Implements the push button. Changing the caption or the Active flag repaints it, a key
 * activation from the base class goes through Click, which fires OnClicked when one is set, and
 * Paint picks the accent face or the standard face.
 */
#include "toolkit/ZelButton.h"

#include "toolkit/Win11Painter.h"

TZelButton::TZelButton(TComponent* owner) : TZelKeyActivatedControl(owner, VK_RETURN, VK_SPACE) {
  // MouseUp judges the release (edges included); the platform's own release click would click twice.
  SetControlStyle(ControlStyle() & ~csClickEvents);
  SetBounds(Left(), Top(), 150, 38);
  SetTabStop(true);
}

void TZelButton::SetCaption(const std::wstring& Value) { SetAndInvalidate(FCaption, Value); }

void TZelButton::SetActive(bool Value) { SetAndInvalidate(FActive, Value); }

void TZelButton::Click() {
  if (OnClicked)
    OnClicked(this);
}

void TZelButton::KeyActivated() { Click(); }

void TZelButton::Paint() {
  TZelKeyActivatedControl::Paint();
  if (!Painter)
    return;
  // The accent face gets the whole client area; the standard face gets a rectangle one pixel
  // smaller on the right and bottom.
  if (FActive)
    Painter->DrawActiveButton(Dpi(), Canvas(), {0, 0, Width(), Height()}, FCaption, LookState());
  else
    Painter->DrawButton(Dpi(), Canvas(), {0, 0, Width() - 1, Height() - 1}, FCaption, LookState());
}

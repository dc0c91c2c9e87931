/*
 * Sets up a link control whose Click opens the stored Url with the shell's "open" verb and then
 * fires OnClicked. KeyActivated, which the base calls for Space, leads to the same Click. The
 * caption and alignment setters repaint, and Paint hands both values to the painter.
 */
#include "toolkit/ZelHyperlinkButton.h"

#include "platform/win/SystemCalls.h"
#include "toolkit/Win11Painter.h"

TZelHyperlinkButton::TZelHyperlinkButton(TComponent* owner) : TZelKeyActivatedControl(owner, VK_SPACE) {
  // MouseUp judges the release (edges included); the platform's own release click would click twice.
  SetControlStyle(ControlStyle() & ~csClickEvents);
  SetBounds(Left(), Top(), 200, 38);
  SetTabStop(true);
  SetCursor(crHandPoint);
}

void TZelHyperlinkButton::SetCaption(const std::wstring& Value) { SetAndInvalidate(FCaption, Value); }

void TZelHyperlinkButton::SetHorizAlignment(TZelAlignment Value) { SetAndInvalidate(FHorizAlignment, Value); }

void TZelHyperlinkButton::Click() {
  // An empty Url skips the shell, but OnClicked still fires.
  if (!FUrl.empty())
    SystemCalls().ShellExecuteVerb(nullptr, L"open", FUrl);
  if (OnClicked)
    OnClicked(this);
}

void TZelHyperlinkButton::KeyActivated() { Click(); }

void TZelHyperlinkButton::Paint() {
  TZelKeyActivatedControl::Paint();
  if (!Painter)
    return;
  Painter->DrawHyperlinkButton(Dpi(), Canvas(), {0, 0, Width(), Height()}, FCaption, FHorizAlignment, LookState());
}

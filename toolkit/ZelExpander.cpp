/*
 * The card's state is FIsExpanded, FIsExpandable, the remembered height and the saved body states
 * in FEnabled. Clicks on the chevron or the header reach ButtonClick; Expand, Collapse and
 * SetIsExpandable share the steps ShrinkToHeader and Open, and each ends with FitParent so the
 * parent panel refits to the new height. LayoutHeader recomputes the button and separator from
 * their 96 DPI sizes on every resize and DPI change, and WndProc keeps FEnabled free of controls
 * that have left.
 */
#include "toolkit/ZelExpander.h"

#include "toolkit/ZelFontUtils.h"
#include "toolkit/ZelPanel.h"

namespace {

constexpr wchar_t ExpandedGlyph[] = L"\xE0E4";
constexpr wchar_t CollapsedGlyph[] = L"\xE0E5";
constexpr wchar_t NotExpandableGlyph[] = L"\xE0E3";

}  // namespace

TZelExpander::TZelExpander(TComponent* owner) : TZelBorder(owner) {
  SetExtendBottom(-3);
  SetHeight(150);
  FButton = new TZelAppBarButton(this);
  FButton->SetAutoSize(false);
  // Unscaled sizes: with the default header of 70, the 38-pixel button's top is (70 - 38) / 2 =
  // 16, and it sits 6 pixels in from the right edge.
  FButton->SetBounds(Width() - 38 - 6, (FHeaderHeight - 38) / 2, 38, 38);
  FButton->SetShowCaption(false);
  FButton->SetImageType(itFont);
  ShowGlyph(ExpandedGlyph);
  FButton->OnClicked = [this](TComponent* sender) { ButtonClick(sender); };
  FButton->SetParent(this);
  FSeparator = new TZelSeparator(this);
  // The 3-pixel line runs across the left and right extensions, one pixel below the header band.
  FSeparator->SetBounds(-ExtendLeft(), FHeaderHeight + ExtendTop() + 1, Width() + ExtendLeft() + ExtendRight(), 3);
  FSeparator->SetParent(this);
}

void TZelExpander::ShowGlyph(const wchar_t* glyph) { FButton->SetImageSource(GetSymbolFontSource(glyph, 16)); }

void TZelExpander::LayoutHeader() {
  if (!FButton || !FSeparator)
    return;  // still being built
  const int header = calc(FHeaderHeight);
  // The button's own width and height are kept; only its place is scaled, so it stays vertically
  // centred in the scaled header band.
  FButton->SetBounds(Width() + calc(ExtendRight()) - FButton->Width() - calc(6), (header - FButton->Height()) / 2,
                     FButton->Width(), FButton->Height());
  FSeparator->SetBounds(-calc(ExtendLeft()), header + calc(ExtendTop()) + 1,
                        calc(ExtendLeft()) + Width() + calc(ExtendRight()), FSeparator->Height());
}

void TZelExpander::Resize() {
  TZelBorder::Resize();
  LayoutHeader();
}

void TZelExpander::SetDpi(int Value) {
  TZelBorder::SetDpi(Value);
  LayoutHeader();
}

void TZelExpander::SetHeaderHeight(int Value) {
  if (Value == FHeaderHeight)
    return;
  FHeaderHeight = Value;
  // Only the separator moves here; the chevron is re-centred at the next Resize or SetDpi.
  FSeparator->SetTop(calc(FHeaderHeight) + calc(ExtendTop()) + 1);
  Invalidate();
}

bool TZelExpander::InHeader(int Y) const { return Y < calc(FHeaderHeight); }

void TZelExpander::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  // Taken at the press, so a press in the body that is released over the header does not toggle
  // the card.
  FHeaderPressed = InHeader(Y);
  TZelBorder::MouseDown(Button, Shift, X, Y);
}

void TZelExpander::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  // The whole header acts as the chevron: a left click that begins and ends on it.
  if (FHeaderPressed && InHeader(Y) && IsClickRelease(Button, X, Y))
    FButton->Click();
  TZelBorder::MouseUp(Button, Shift, X, Y);
}

void TZelExpander::ButtonClick(TComponent*) {
  if (FIsExpandable) {
    if (FIsExpanded)
      Collapse();
    else
      Expand();
  }
  // Fires after the state has changed and after OnExpanded or OnCollapsed.
  if (OnClicked)
    OnClicked(this);
}

void TZelExpander::RememberHeight() {
  FOldHeight = Height();
  FOldHeightDpi = Dpi();
}

int TZelExpander::RememberedHeight() const {
  // Rescaled when the DPI changed since it was taken: 300 pixels remembered at 96 DPI come back as
  // MulDiv(300, 144, 96) = 450 at 144 DPI.
  return FOldHeightDpi == Dpi() ? FOldHeight : MulDiv(FOldHeight, Dpi(), FOldHeightDpi);
}

void TZelExpander::FitParent() {
  if (auto* panel = dynamic_cast<TZelPanel*>(Parent()))
    panel->MatchHeightToContent();
}

void TZelExpander::ShrinkToHeader() {
  // Remembered only when expanded, so shrinking a collapsed card does not overwrite the height to
  // come back to with the header's height.
  if (FIsExpanded) {
    RememberHeight();
    SetHeight(calc(FHeaderHeight));
  }
  FIsExpanded = false;
  FSeparator->Hide();
}

void TZelExpander::Open() {
  FIsExpanded = true;
  SetHeight(RememberedHeight());
  ShowGlyph(ExpandedGlyph);
  FSeparator->Show();
  // With nothing saved (the body was never disabled, as after SetIsExpandable(false)), this leaves
  // every control as it is.
  SetBodyEnabled(true);
}

void TZelExpander::Collapse() {
  // Without this guard, a second collapse would save the already disabled states, and the next
  // expand would leave the body disabled.
  if (!FIsExpanded)
    return;
  ShrinkToHeader();
  ShowGlyph(CollapsedGlyph);
  SetBodyEnabled(false);
  FitParent();
  if (OnCollapsed)
    OnCollapsed(this);
}

void TZelExpander::Expand() {
  if (FIsExpanded)
    return;
  Open();
  FitParent();
  if (OnExpanded)
    OnExpanded(this);
}

void TZelExpander::SetIsExpandable(bool Value) {
  if (Value == FIsExpandable)
    return;
  FIsExpandable = Value;
  // Only the look changes, and no event fires; but a body that a collapse disabled comes back with the
  // card, and the panel follows the card's height either way.
  if (Value) {
    Open();
  } else {
    ShrinkToHeader();
    ShowGlyph(NotExpandableGlyph);
  }
  FitParent();
}

void TZelExpander::SetBodyEnabled(bool Restore) {
  const int header = calc(FHeaderHeight);
  for (int i = 0; i < ControlCount(); ++i) {
    TControl* control = Controls(i);
    // A control whose top is at or above the scaled header height counts as part of the header.
    if (control == FButton || control->Top() <= header)
      continue;
    if (!Restore) {
      FEnabled[control] = control->Enabled();
      control->SetEnabled(false);
    } else if (const auto saved = FEnabled.find(control); saved != FEnabled.end()) {
      control->SetEnabled(saved->second);
    }
  }
  if (Restore)
    FEnabled.clear();
}

LRESULT TZelExpander::WndProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // A control that leaves the card takes its saved state with it: a new control at the same address
  // must not inherit it.
  if (message == CM_CONTROLLISTCHANGE && !lParam)
    FEnabled.erase(reinterpret_cast<const TControl*>(wParam));
  return TZelBorder::WndProc(message, wParam, lParam);
}

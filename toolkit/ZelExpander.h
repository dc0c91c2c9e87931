#pragma once
#include <map>

#include "toolkit/ZelAppBarButton.h"
#include "toolkit/ZelBorder.h"
#include "toolkit/ZelSeparator.h"

// The collapsible card of the settings pages: a header band of HeaderHeight pixels (at 96 DPI) with a
// chevron button at its right end and a line under it. A click on the header or the chevron collapses
// the card to its header, disabling the controls of its body, or expands it to the height it had and
// gives each body control back the enabled state it had. The parent panel then fits its content.
class TZelExpander : public TZelBorder {
public:
  explicit TZelExpander(TComponent* owner);

  // The chevron (owned by the card).
  TZelAppBarButton* Button() const { return FButton; }
  int HeaderHeight() const { return FHeaderHeight; }
  void SetHeaderHeight(int Value);
  // Without it the card shows only its header and clicks fire OnClicked alone.
  bool IsExpandable() const { return FIsExpandable; }
  void SetIsExpandable(bool Value);
  bool IsExpanded() const { return FIsExpanded; }
  void Expand();
  void Collapse();

  void SetDpi(int Value) override;

  TNotifyEvent OnExpanded;
  TNotifyEvent OnCollapsed;
  // After every click on the header or the chevron, expandable or not.
  TNotifyEvent OnClicked;

protected:
  LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void Resize() override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;

private:
  // The client row lies in the header band.
  bool InHeader(int Y) const;
  // Disables the body and remembers each control's state, or gives the states back.
  void SetBodyEnabled(bool Restore);
  void LayoutHeader();
  void ButtonClick(TComponent* Sender);
  void ShowGlyph(const wchar_t* glyph);
  // The height to come back to, kept in pixels at the DPI it was taken at.
  void RememberHeight();
  int RememberedHeight() const;
  void FitParent();
  // The card down to its header (the height to come back to remembered) or back to that height, with
  // the body as a collapse left it given back.
  void ShrinkToHeader();
  void Open();

  TZelAppBarButton* FButton = nullptr;  // owned as a component
  TZelSeparator* FSeparator = nullptr;  // owned as a component
  int FOldHeight = 150;
  int FOldHeightDpi = 96;
  bool FIsExpanded = true;
  int FHeaderHeight = 70;
  bool FIsExpandable = true;
  bool FHeaderPressed = false;  // the last press was on the header, not the body
  // The body controls' enabled states, taken at the last collapse until they are given back.
  std::map<const TControl*, bool> FEnabled;
};

#pragma once
#include <string>

#include "platform/forms/MenuItem.h"
#include "toolkit/ZelAppBarButton.h"

// One row of a menu flyout: an app-bar button for a menu item, which adds at its right edge the text of
// its action's shortcut, or ">" when the item has sub-items (a submenu row).
class TZelMenuItemButton : public TZelAppBarButton {
public:
  using TZelAppBarButton::TZelAppBarButton;

  // The item the row stands for (not owned); its sub-items make the row a submenu row.
  TMenuItem* Items() const { return FItems; }
  void SetItems(TMenuItem* Value) { FItems = Value; }
  bool HasSubItems() const { return FItems && FItems->Count() > 0; }

  // With AutoSize: the width from glyph, caption and the right-hand text; the height stays.
  void CalcSize() override;

protected:
  void Paint() override;

private:
  // ">" for a submenu row, else the shortcut of the action (read afresh: the row does not watch it).
  std::wstring RightText() const;

  TMenuItem* FItems = nullptr;  // not owned
};

#pragma once
#include "platform/forms/Component.h"
#include "platform/forms/MenuItem.h"

// A menu placed on a form: Items is the root of its item tree (never shown itself); the root's
// sub-items are the menu's top-level entries.
class TMenu : public TComponent {
public:
  explicit TMenu(TComponent* owner);

  TMenuItem* Items() const { return FItems; }

private:
  TMenuItem* FItems;  // owned through the component list
};

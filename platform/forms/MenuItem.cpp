/*
 * Keeps a menu item's sub-item list and each sub-item's parent link in step: Add and Remove update
 * both sides, and freeing an item frees its sub-items first.
 */
#include "platform/forms/MenuItem.h"

#include <algorithm>

#include "platform/rtl/Errors.h"

TMenuItem::TMenuItem(TComponent* owner) : TComponent(owner) {}

TMenuItem::~TMenuItem() {
  if (FParent)
    FParent->Remove(this);
}

void TMenuItem::BeforeDestruction() {
  // Each sub-item leaves the list as it goes: take them from the back one at a time.
  while (!FItems.empty()) FItems.back()->Free();
  TComponent::BeforeDestruction();
}

TMenuItem* TMenuItem::Items(int index) const {
  if (index < 0 || index >= Count())
    throw EError("menu item index out of range");
  return FItems[static_cast<size_t>(index)];
}

void TMenuItem::Add(TMenuItem* item) {
  if (!item)
    return;
  // Walking up from this item catches adding an item to itself or to one of its own ancestors,
  // which would make a cycle.
  for (const TMenuItem* ancestor = this; ancestor; ancestor = ancestor->FParent)
    if (ancestor == item)
      throw EError("a menu item cannot hold itself");
  if (item->FParent)
    item->FParent->Remove(item);
  item->FParent = this;
  FItems.push_back(item);
}

void TMenuItem::Remove(TMenuItem* item) {
  std::erase(FItems, item);
  item->FParent = nullptr;
}

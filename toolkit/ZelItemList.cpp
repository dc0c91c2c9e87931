/*
 * Keeps a view's owned items in order. Inserting an item sets its parent. Every removal goes
 * through Extract, which calls OnItemGone before the item leaves and then clears its parent.
 */
#include "toolkit/ZelItemList.h"

#include <algorithm>

TZelItemList::~TZelItemList() {
  // Cleared first, so destroying the list calls nothing back.
  OnItemGone = nullptr;
  Clear();
}

TZelItemBase* TZelItemList::Items(int Index) const {
  if (Index < 0 || Index >= Count())
    return nullptr;
  return FItems[static_cast<size_t>(Index)].get();
}

int TZelItemList::IndexOf(const TZelItemBase* Item) const {
  if (!Item)
    return -1;
  for (size_t i = 0; i < FItems.size(); ++i)
    if (FItems[i].get() == Item)
      return static_cast<int>(i);
  return -1;
}

TZelItemBase* TZelItemList::Insert(int Index, std::unique_ptr<TZelItemBase> Item) {
  if (!Item)
    return nullptr;
  TZelItemBase* item = Item.get();
  item->SetParent(FControl);
  // Out-of-range indexes clamp: -5 inserts first, and Count()+3 appends.
  const int at = std::clamp(Index, 0, Count());
  FItems.insert(FItems.begin() + at, std::move(Item));
  return item;
}

std::unique_ptr<TZelItemBase> TZelItemList::Extract(TZelItemBase* Item) {
  const int index = IndexOf(Item);
  if (index < 0)
    return nullptr;
  if (OnItemGone)
    OnItemGone(Item);
  // OnItemGone has already run while the item was still in the list.
  std::unique_ptr<TZelItemBase> item = std::move(FItems[static_cast<size_t>(index)]);
  FItems.erase(FItems.begin() + index);
  item->SetParent(nullptr);
  return item;
}

void TZelItemList::Clear() {
  // The items leave one at a time, each told about, so a view never holds a freed item.
  while (!FItems.empty()) Extract(FItems.back().get());
}

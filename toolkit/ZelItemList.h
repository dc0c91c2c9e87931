#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "toolkit/ZelItemBase.h"

// The items of a view, in display order; the list owns them. Added items get the list's control as
// their Parent; an extracted item loses it. Before an item leaves the list (extracted, deleted or
// cleared) OnItemGone tells the view, which forgets every pointer it keeps to it. Usable without any
// view or window.
class TZelItemList {
public:
  explicit TZelItemList(TZelControl* Control = nullptr) : FControl(Control) {}
  TZelItemList(const TZelItemList&) = delete;
  TZelItemList& operator=(const TZelItemList&) = delete;
  ~TZelItemList();

  int Count() const { return static_cast<int>(FItems.size()); }
  // The item at Index; null outside 0..Count-1.
  TZelItemBase* Items(int Index) const;
  // -1 when the item is not in the list (null included).
  int IndexOf(const TZelItemBase* Item) const;
  bool Contains(const TZelItemBase* Item) const { return IndexOf(Item) >= 0; }

  // Inserts at Index, kept inside 0..Count; answers the item.
  TZelItemBase* Insert(int Index, std::unique_ptr<TZelItemBase> Item);
  TZelItemBase* Add(std::unique_ptr<TZelItemBase> Item) { return Insert(Count(), std::move(Item)); }
  // Takes the item out without freeing it; null when it is not in the list.
  std::unique_ptr<TZelItemBase> Extract(TZelItemBase* Item);
  // Takes the item out and frees it; nothing when it is not in the list.
  void Delete(TZelItemBase* Item) { Extract(Item); }
  void Clear();

  std::function<void(TZelItemBase* Item)> OnItemGone;

private:
  TZelControl* FControl;  // not owned: the view the items belong to
  std::vector<std::unique_ptr<TZelItemBase>> FItems;
};

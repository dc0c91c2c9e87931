#pragma once
#include <string>
#include <vector>

#include "platform/forms/Component.h"

class TAction;

// One entry of a menu: a caption ("-" stands for a separator line), the action it runs, whether it is
// shown, and its sub-items. An item owns its sub-items: they go when it goes, and a sub-item freed on
// its own leaves the list.
class TMenuItem : public TComponent {
public:
  explicit TMenuItem(TComponent* owner);

  const std::wstring& Caption() const { return FCaption; }
  void SetCaption(std::wstring caption) { FCaption = std::move(caption); }
  // Not owned: the action must outlive the item (both usually belong to one form, the items made later).
  TAction* Action() const { return FAction; }
  void SetAction(TAction* action) { FAction = action; }
  bool Visible() const { return FVisible; }
  void SetVisible(bool visible) { FVisible = visible; }

  int Count() const { return static_cast<int>(FItems.size()); }
  // The sub-item at an index; EError for an index outside 0..Count-1.
  TMenuItem* Items(int index) const;
  // The item whose sub-item this is, or null.
  TMenuItem* Parent() const { return FParent; }
  // Appends item as the last sub-item, taking it from the item that held it before.
  void Add(TMenuItem* item);

protected:
  ~TMenuItem() override;
  void BeforeDestruction() override;

private:
  void Remove(TMenuItem* item);

  std::wstring FCaption;
  TAction* FAction = nullptr;  // not owned
  bool FVisible = true;
  std::vector<TMenuItem*> FItems;
  TMenuItem* FParent = nullptr;  // not owned
};

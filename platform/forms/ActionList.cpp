/*
 * Keeps an action and its list linked both ways: SetActionList updates both sides, and whichever
 * is freed first detaches the other.
 */
#include "platform/forms/ActionList.h"

#include <algorithm>

TAction::TAction(TComponent* owner) : TComponent(owner) {}

TAction::~TAction() { SetActionList(nullptr); }

void TAction::SetActionList(TActionList* list) {
  // Without this check, setting the same list again would move the action to the end of it.
  if (list == FActionList)
    return;
  if (FActionList)
    std::erase(FActionList->FActions, this);
  FActionList = list;
  if (FActionList)
    FActionList->FActions.push_back(this);
}

bool TAction::Execute() {
  if (!FEnabled || !OnExecute)
    return false;
  OnExecute();
  return true;
}

TActionList::TActionList(TComponent* owner) : TComponent(owner) {}

TActionList::~TActionList() {
  // The actions outlive their list when their owner frees the list first.
  for (TAction* action : FActions) action->FActionList = nullptr;
}

/*
 * Tests TAction and TActionList under one TOwner. Execute runs OnExecute only when a handler is
 * set and the action is enabled, and it returns whether the handler ran. A list keeps its actions
 * in the order they joined and drops any action that is freed.
 */
#include <gtest/gtest.h>

#include "platform/forms/ActionList.h"

namespace {

struct TOwner : TComponent {
  TOwner() = default;
  ~TOwner() override = default;
};

TEST(Actions, ExecuteRunsTheHandlerOnlyWhenEnabledAndAnswersWhetherItRan) {
  auto* owner = new TOwner;
  auto* action = new TAction(owner);
  EXPECT_FALSE(action->Execute());  // no handler

  int runs = 0;
  action->OnExecute = [&] { ++runs; };
  EXPECT_TRUE(action->Execute());
  action->SetEnabled(false);
  EXPECT_FALSE(action->Execute());
  EXPECT_EQ(runs, 1);
  owner->Free();
}

TEST(Actions, TheListKeepsItsActionsInOrderAndLosesThoseFreed) {
  auto* owner = new TOwner;
  auto* list = new TActionList(owner);
  auto* first = new TAction(owner);
  auto* second = new TAction(owner);
  // Second joins before first, so the list order follows the SetActionList calls, not the order of
  // creation.
  second->SetActionList(list);
  first->SetActionList(list);
  ASSERT_EQ(list->ActionCount(), 2);
  EXPECT_EQ(list->Actions(0), second);
  EXPECT_EQ(list->Actions(1), first);

  second->Free();
  ASSERT_EQ(list->ActionCount(), 1);
  EXPECT_EQ(list->Actions(0), first);

  // The owner frees the newest first, here the actions before their list and the other way round.
  list->Free();
  EXPECT_EQ(first->ActionList(), nullptr);
  owner->Free();
}

}  // namespace

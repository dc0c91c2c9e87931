#include <gtest/gtest.h>

#include "platform/forms/Menu.h"
#include "platform/forms/MenuItem.h"
#include "platform/rtl/Errors.h"

namespace {

struct TOwner : TComponent {
  TOwner() = default;
  ~TOwner() override = default;
};

TEST(MenuItems, AnItemOwnsItsSubItemsAndLosesThoseFreedOnTheirOwn) {
  auto* owner = new TOwner;
  auto* menu = new TMenu(owner);
  auto* top = new TMenuItem(owner);
  auto* first = new TMenuItem(owner);
  auto* second = new TMenuItem(owner);
  auto* third = new TMenuItem(owner);
  menu->Items()->Add(top);
  for (TMenuItem* item : {first, second, third}) top->Add(item);
  ASSERT_EQ(top->Count(), 3);
  EXPECT_EQ(top->Items(1), second);
  EXPECT_EQ(second->Parent(), top);
  EXPECT_THROW(top->Items(3), EError);
  EXPECT_THROW(second->Add(top), EError);  // no item holds its own ancestor

  second->Free();
  ASSERT_EQ(top->Count(), 2);
  EXPECT_EQ(top->Items(1), third);

  // Added elsewhere, an item moves.
  menu->Items()->Add(third);
  EXPECT_EQ(top->Count(), 1);
  EXPECT_EQ(third->Parent(), menu->Items());

  // The menu frees its tree; the owner then finds those items gone.
  const int before = owner->ComponentCount();
  menu->Free();
  EXPECT_EQ(owner->ComponentCount(), before - 4);
  owner->Free();
}

}  // namespace

/*
 * Tests TComponent ownership. An owner frees the components it still owns, newest first, and a
 * component freed early leaves its owner so it is not freed twice. FreeAndNil clears the pointer
 * and ignores null. TLoggedComponent writes its BeforeDestruction and destructor steps into a
 * shared log so the order can be compared.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/forms/Component.h"

namespace {

// Records its destruction, and whether BeforeDestruction ran while the whole object existed.
class TLoggedComponent : public TComponent {
public:
  TLoggedComponent(TComponent* owner, std::wstring name, std::vector<std::wstring>& log)
      : TComponent(owner), FLog(log) {
    SetName(std::move(name));
  }

protected:
  // The destructor is protected, so these objects end through Free, not delete.
  ~TLoggedComponent() override { FLog.push_back(Name()); }
  void BeforeDestruction() override { FLog.push_back(L"before " + Name()); }

private:
  std::vector<std::wstring>& FLog;
};

TEST(Component, AnOwnerFreesWhatItOwnsNewestFirst) {
  std::vector<std::wstring> log;
  auto* owner = new TLoggedComponent(nullptr, L"owner", log);
  new TLoggedComponent(owner, L"a", log);
  new TLoggedComponent(owner, L"b", log);
  ASSERT_EQ(owner->ComponentCount(), 2);
  owner->Free();
  // The owner's own destructor entry comes before its children's, so the owned components are
  // freed after the derived destructor body has run.
  EXPECT_EQ(log, (std::vector<std::wstring>{L"before owner", L"owner", L"before b", L"b", L"before a", L"a"}));
}

TEST(Component, AComponentFreedEarlyLeavesItsOwner) {
  std::vector<std::wstring> log;
  auto* owner = new TLoggedComponent(nullptr, L"owner", log);
  auto* child = new TLoggedComponent(owner, L"child", log);
  new TLoggedComponent(owner, L"other", log);
  child->Free();
  EXPECT_EQ(owner->ComponentCount(), 1);
  log.clear();
  owner->Free();  // must not free the child a second time
  EXPECT_EQ(log, (std::vector<std::wstring>{L"before owner", L"owner", L"before other", L"other"}));
}

TEST(Component, FreeAndNilClearsThePointerAndAcceptsNull) {
  std::vector<std::wstring> log;
  auto* component = new TLoggedComponent(nullptr, L"c", log);
  FreeAndNil(component);
  EXPECT_EQ(component, nullptr);
  EXPECT_EQ(log.size(), 2u);
  FreeAndNil(component);
  EXPECT_EQ(log.size(), 2u);
}

}  // namespace

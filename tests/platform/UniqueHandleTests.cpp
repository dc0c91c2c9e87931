/*
 * Tests TUniqueHandle on a fake resource whose traits log every Close in Released, so each way
 * ownership can end shows up as entries in that log. One table covers them all. Each case starts
 * with a handle to {7, 1}, checks the log after its action, then checks it again when the handle's
 * scope ends. A last test runs the GDI select-object guard on a real memory DC. The fixture clears
 * the log before each test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <type_traits>
#include <vector>

#include "platform/rtl/UniqueHandle.h"
#include "platform/win/GdiHandles.h"

namespace {

// A resource of two parts, as a DC with its window; every release is logged with the whole value.
struct TFakeValue {
  int Owner;
  int Id;
  bool operator==(const TFakeValue&) const = default;
};

std::vector<TFakeValue> Released;

struct TFakeTraits {
  using TValue = TFakeValue;
  static TValue Invalid() noexcept { return {0, 0}; }
  // Validity looks only at Id, so Owner is carried purely for Close to receive.
  static bool IsValid(const TValue& value) noexcept { return value.Id != 0; }
  static void Close(const TValue& value) noexcept { Released.push_back(value); }
};
using TFakeHandle = TUniqueHandle<TFakeTraits>;

// The handle must be move-only; a copy would close the same value twice.
static_assert(!std::is_copy_constructible_v<TFakeHandle> && !std::is_copy_assignable_v<TFakeHandle>);
static_assert(std::is_nothrow_move_constructible_v<TFakeHandle> && std::is_nothrow_move_assignable_v<TFakeHandle>);

class UniqueHandle : public testing::Test {
protected:
  void SetUp() override { Released.clear(); }
};

TEST_F(UniqueHandle, ReleasesOnceWithEverythingItsReleaseNeeds) {
  const struct {
    const char* Name;
    std::function<void(TFakeHandle&)> Act;
    // What the action alone must have closed, before the handle's own scope ends.
    std::vector<TFakeValue> ReleasedByAct;
  } cases[] = {
      {"going out of scope", [](TFakeHandle&) {}, {}},
      {"reset", [](TFakeHandle& h) { h.Reset(), h.Reset(); }, {{7, 1}}},
      {"attach another",
       [](TFakeHandle& h) {
         // Attaching closes the old value at once; the handle then holds {8, 2}, which is closed
         // at scope end.
         h.Attach({8, 2});
       },
       {{7, 1}}},
      {"move another over it",
       [](TFakeHandle& h) {
         // Move-assignment closes {7, 1} before taking over {8, 2}; the temporary is left empty,
         // so {8, 2} is closed only once.
         h = TFakeHandle({8, 2});
       },
       {{7, 1}}},
      {"put",
       [](TFakeHandle& h) {
         *h.Put() = {8, 2};
       },
       {{7, 1}}},
      {"move it away", [](TFakeHandle& h) { TFakeHandle other = std::move(h); }, {{7, 1}}},
      {"detach",
       [](TFakeHandle& h) {
         // Detach hands the value out without closing it, and the emptied handle closes nothing
         // later.
         EXPECT_EQ(h.Detach(), (TFakeValue{7, 1}));
       },
       {}},
      {"assign to itself", [](TFakeHandle& h) { h = std::move(*&h); }, {}},
  };
  // Log for "attach": {7, 1} after the action, then {7, 1}, {8, 2} once the handle's scope has
  // closed what it held.
  for (const auto& c : cases) {
    Released.clear();
    std::vector<TFakeValue> atEnd;
    {
      TFakeHandle handle({7, 1});
      c.Act(handle);
      EXPECT_EQ(Released, c.ReleasedByAct) << c.Name;
      // A handle still holding a value closes it at scope end, so that value is expected after the
      // action's releases.
      if (handle)
        atEnd.push_back(handle.Get());
    }
    std::vector<TFakeValue> expected = c.ReleasedByAct;
    expected.insert(expected.end(), atEnd.begin(), atEnd.end());
    EXPECT_EQ(Released, expected) << c.Name;
  }
  // The self-move case closes nothing in its action and keeps {7, 1}, closed once as its scope
  // ends.
  EXPECT_EQ(Released.size(), 1u) << "the last case ends with one release, at the end of its scope";
}

// Moving in either direction transfers the value and closes nothing, and a default handle holds
// nothing.
TEST_F(UniqueHandle, MovedFromIsEmptyAndTheValueTravels) {
  TFakeHandle first({7, 1});
  TFakeHandle second = std::move(first);
  EXPECT_FALSE(first);
  EXPECT_TRUE(second);
  EXPECT_EQ(second.Get(), (TFakeValue{7, 1}));
  first = std::move(second);
  EXPECT_EQ(first.Get(), (TFakeValue{7, 1}));
  EXPECT_TRUE(Released.empty());
  EXPECT_FALSE(TFakeHandle());
}

// The select-object guard must put the DC's old object back, not merely forget the new one.
TEST_F(UniqueHandle, SelectedObjectGoesBackBeforeTheDCIsDeleted) {
  // A memory DC starts with a default bitmap selected; that is what the guard must restore.
  const TMemoryDC dc(CreateCompatibleDC(nullptr));
  ASSERT_TRUE(dc);
  const HGDIOBJ original = GetCurrentObject(dc.Get(), OBJ_BITMAP);
  const TBitmapHandle bitmap(CreateBitmap(4, 4, 1, 32, nullptr));
  ASSERT_TRUE(bitmap);
  {
    // SelectInto selects the bitmap and returns a guard holding the previous object for this DC.
    const TSelectedObject selected = SelectInto(dc.Get(), bitmap.Get());
    ASSERT_TRUE(selected);
    EXPECT_EQ(GetCurrentObject(dc.Get(), OBJ_BITMAP), bitmap.Get());
  }
  // The guard's scope has ended, so the default bitmap is back in the DC before the DC and the
  // bitmap are freed.
  EXPECT_EQ(GetCurrentObject(dc.Get(), OBJ_BITMAP), original);
}

}  // namespace

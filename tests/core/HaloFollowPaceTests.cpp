#include <gtest/gtest.h>

#include <vector>

#include "core/HaloFollowPace.h"

namespace {

struct TTick {
  uint64_t Now;
  POINT Pointer;
  bool Active;
  bool Runs;  // what the tick answers
};

struct TPaceCase {
  const char* Name;
  std::vector<TTick> Ticks;  // after a wake at 0
};

TEST(HaloFollowPace, TicksUntilPointerAndAnimationsHaveBeenQuietForAWhile) {
  const POINT here{5, 5};
  const std::vector<TPaceCase> cases = {
      {"a still pointer rests 50 ms after the first tick, which takes it as moved",
       {{10, here, false, true}, {40, here, false, true}, {59, here, false, true}, {60, here, false, false}}},
      {"a moving pointer keeps it running",
       {{10, {0, 0}, false, true},
        {60, {1, 0}, false, true},
        {110, {2, 0}, false, true},
        {159, {2, 0}, false, true},
        {160, {2, 0}, false, false}}},
      {"an animation or a move not readable yet keeps it running",
       {{10, here, true, true}, {100, here, true, true}, {149, here, false, true}, {150, here, false, false}}},
      {"a late tick after a quiet spell rests at once",
       {{10, here, false, true}, {500, here, false, false}}},
      {"a clock that goes back counts as news, never as a long rest",
       {{100, here, false, true}, {50, here, false, true}, {99, here, false, true}, {100, here, false, false}}},
  };
  for (const TPaceCase& c : cases) {
    SCOPED_TRACE(c.Name);
    THaloFollowPace pace;
    pace.Wake(0);
    for (const TTick& tick : c.Ticks) {
      EXPECT_EQ(pace.Tick(tick.Now, tick.Pointer, tick.Active), tick.Runs) << "tick at " << tick.Now;
      EXPECT_EQ(pace.Resting(), !tick.Runs);
    }
  }
}

TEST(HaloFollowPace, AWakeStartsOnlyARestingTimerAndRestartsTheQuietSpell) {
  THaloFollowPace pace;
  EXPECT_TRUE(pace.Resting()) << "until the halo is switched on";
  EXPECT_TRUE(pace.Wake(0));
  EXPECT_FALSE(pace.Wake(5)) << "already running";
  const POINT here{1, 1};
  EXPECT_TRUE(pace.Tick(10, here, false));
  EXPECT_TRUE(pace.Tick(40, here, false));
  // A button pressed without a move: another 50 ms from the press.
  EXPECT_FALSE(pace.Wake(45));
  EXPECT_TRUE(pace.Tick(90, here, false));
  EXPECT_FALSE(pace.Tick(95, here, false));
  EXPECT_TRUE(pace.Wake(1000));
  EXPECT_TRUE(pace.Tick(1049, here, false));
  EXPECT_FALSE(pace.Tick(1050, here, false));
}

}  // namespace

/*
 * Tests THaloFollowPace, which a wake at a given time makes fast and whose every Tick(now,
 * pointer, active) answers with the next timer interval. The cases expect the fast interval until
 * 50 ms pass with no new pointer position and no activity, and the resting interval after that.
 * Wake() is expected to return true only when it ends a rest.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/HaloFollowPace.h"

namespace {

// A call to Tick with its arguments and the interval it should answer.
struct TTick {
  uint64_t Now;
  POINT Pointer;
  bool Active;
  bool Fast;  // the tick answers the fast pace, else the resting one
};

struct TPaceCase {
  const char* Name;
  std::vector<TTick> Ticks;  // after a wake at 0
};

TEST(HaloFollowPace, TicksFastUntilPointerAndAnimationsHaveBeenQuietForAWhile) {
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
      {"a resting tick that finds the pointer moved without the hook goes fast again",
       {{10, here, false, true},
        {60, here, false, false},
        {160, here, false, false},
        {260, {700, 300}, false, true},
        {270, {700, 300}, false, true},
        {310, {700, 300}, false, false}}},
  };
  // Each case gets a fresh pace woken at 0. Each tick checks both the interval and Resting(), so
  // the two cannot disagree.
  for (const TPaceCase& c : cases) {
    SCOPED_TRACE(c.Name);
    THaloFollowPace pace;
    pace.Wake(0);
    for (const TTick& tick : c.Ticks) {
      const UINT interval = tick.Fast ? THaloFollowPace::FastMilliseconds : THaloFollowPace::RestingMilliseconds;
      EXPECT_EQ(pace.Tick(tick.Now, tick.Pointer, tick.Active), interval) << "tick at " << tick.Now;
      EXPECT_EQ(pace.Resting(), !tick.Fast);
    }
  }
}

TEST(HaloFollowPace, AWakeQuickensOnlyARestingTimerAndRestartsTheQuietSpell) {
  constexpr UINT Fast = THaloFollowPace::FastMilliseconds;
  constexpr UINT Resting = THaloFollowPace::RestingMilliseconds;
  THaloFollowPace pace;
  EXPECT_TRUE(pace.Resting()) << "until the halo is switched on";
  EXPECT_TRUE(pace.Wake(0));
  EXPECT_FALSE(pace.Wake(5)) << "already fast";
  const POINT here{1, 1};
  EXPECT_EQ(pace.Tick(10, here, false), Fast);
  EXPECT_EQ(pace.Tick(40, here, false), Fast);
  // A button pressed without a move: another 50 ms from the press.
  EXPECT_FALSE(pace.Wake(45));
  // The wake at 45 restarts the quiet spell even though the pace was already fast. So 90 is still
  // fast and 95 rests, at 45 + 50.
  EXPECT_EQ(pace.Tick(90, here, false), Fast);
  EXPECT_EQ(pace.Tick(95, here, false), Resting);
  EXPECT_TRUE(pace.Wake(1000));
  // The spell counts from the wake at 1000 and not from the last tick: 1049 is fast and 1050
  // rests.
  EXPECT_EQ(pace.Tick(1049, here, false), Fast);
  EXPECT_EQ(pace.Tick(1050, here, false), Resting);
}

}  // namespace

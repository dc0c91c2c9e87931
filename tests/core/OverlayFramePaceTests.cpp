/*
 * Runs TOverlayFramePace through scripted timelines of keys, due checks, drawings and resets, and
 * checks the wait it answers each time. Each case starts from a fresh pace object and applies its
 * steps in order, so each expected wait depends on the steps before it. In these numbers a key
 * well after the last drawing draws at once. A key in a burst waits 16 ms after the latest key. A
 * burst is drawn no later than 100 ms after its first waiting key.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/OverlayFramePace.h"

namespace {

// Key: a key at At is told Wait (0: draw now). Due: Wait(At) answers Wait. Drawn: a frame drawn at At.
struct TStep {
  enum { Key, Due, Drawn, Reset } Kind;
  uint64_t At;
  // Expected answer; for a Key step it also sets whether Pending should hold, since a nonzero wait
  // leaves a frame owed.
  uint64_t Wait = 0;
};

struct TPaceCase {
  const char* Name;
  std::vector<TStep> Steps;
};

TEST(OverlayFramePace, KeysAfterAQuietMomentDrawAtOnceAndABurstWhenItPauses) {
  // Worked case: the key at 100 gets 10, not 16, because the burst's first waiting key came at 10
  // and 10 + 100 = 110 comes before 100 + 16 = 116.
  const std::vector<TPaceCase> cases = {
      {"the first key ever draws at once", {{TStep::Key, 1000, 0}}},
      {"keys a display frame after the last drawing draw at once",
       {{TStep::Key, 0, 0}, {TStep::Drawn, 3}, {TStep::Key, 19, 0}, {TStep::Drawn, 22}, {TStep::Key, 120, 0}}},
      {"a burst is drawn once it pauses for a display frame",
       {{TStep::Key, 0, 0},
        {TStep::Drawn, 4},
        {TStep::Key, 5, 16},
        {TStep::Key, 9, 16},
        {TStep::Due, 20, 5},
        {TStep::Due, 25, 0},
        {TStep::Drawn, 26},
        {TStep::Key, 30, 16},  // too soon after that drawing
        {TStep::Due, 46, 0}}},
      {"a long burst is drawn at the latest 100 ms after its first key waited",
       {{TStep::Key, 0, 0},
        {TStep::Drawn, 4},
        {TStep::Key, 10, 16},
        {TStep::Key, 50, 16},
        {TStep::Key, 100, 10},
        {TStep::Key, 110, 1},  // due now: the timer that draws it has not come yet
        {TStep::Due, 110, 0}}},
      {"a reset (the overlay hid) forgets the frame owed",
       {{TStep::Key, 0, 0}, {TStep::Drawn, 4}, {TStep::Key, 6, 16}, {TStep::Reset, 7}, {TStep::Key, 8, 0}}},
  };
  for (const TPaceCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TOverlayFramePace pace;
    for (const TStep& step : c.Steps) {
      switch (step.Kind) {
        case TStep::Key:
          EXPECT_EQ(pace.Request(step.At), step.Wait) << "key at " << step.At;
          EXPECT_EQ(pace.Pending(), step.Wait != 0);
          break;
        case TStep::Due:
          EXPECT_EQ(pace.Wait(step.At), step.Wait) << "at " << step.At;
          break;
        case TStep::Drawn:
          // Whatever was owed before, a drawing leaves nothing pending.
          pace.Drawn(step.At);
          EXPECT_FALSE(pace.Pending());
          break;
        case TStep::Reset:
          pace.Reset();
          break;
      }
    }
  }
}

}  // namespace

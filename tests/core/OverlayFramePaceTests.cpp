#include <gtest/gtest.h>

#include <vector>

#include "core/OverlayFramePace.h"

namespace {

// A key at At asks for its frame; Wait is what it is told (0: draw now). Drawn: a frame drawn at At.
struct TStep {
  enum { Key, Drawn, Reset } Kind;
  uint64_t At;
  uint64_t Wait = 0;
};

struct TPaceCase {
  const char* Name;
  std::vector<TStep> Steps;
};

TEST(OverlayFramePace, KeysAfterAQuietMomentDrawAtOnceAndABurstOnceAFrame) {
  const std::vector<TPaceCase> cases = {
      {"the first key ever draws at once", {{TStep::Key, 1000, 0}}},
      {"keys a display frame apart draw at once",
       {{TStep::Key, 0, 0}, {TStep::Drawn, 3}, {TStep::Key, 19, 0}, {TStep::Drawn, 22}, {TStep::Key, 120, 0}}},
      {"keys within a display frame share the frame due 16 ms after the last drawing",
       {{TStep::Key, 0, 0},
        {TStep::Drawn, 4},
        {TStep::Key, 5, 15},
        {TStep::Key, 9, 11},
        {TStep::Key, 30, 1},  // the frame is late: still owed, not drawn twice
        {TStep::Drawn, 31},
        {TStep::Key, 32, 15},
        {TStep::Drawn, 47},
        {TStep::Key, 63, 0}}},
      {"a reset (the overlay hid) forgets the frame owed",
       {{TStep::Key, 0, 0}, {TStep::Drawn, 4}, {TStep::Key, 6, 14}, {TStep::Reset, 7}, {TStep::Key, 8, 0}}},
      {"a clock that goes back counts as a quiet moment",
       {{TStep::Key, 100, 0}, {TStep::Drawn, 100}, {TStep::Key, 50, 0}}},
  };
  for (const TPaceCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TOverlayFramePace pace;
    for (const TStep& step : c.Steps) {
      if (step.Kind == TStep::Drawn)
        pace.Drawn(step.At);
      else if (step.Kind == TStep::Reset)
        pace.Reset();
      else {
        EXPECT_EQ(pace.Request(step.At), step.Wait) << "key at " << step.At;
        EXPECT_EQ(pace.Pending(), step.Wait != 0);
      }
    }
  }
}

}  // namespace

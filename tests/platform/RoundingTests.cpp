/*
 * Round sends exact halves to the even neighbour, with either sign, and every other value to the
 * nearest integer, up to 1e10 + 0.5.
 */
#include <gtest/gtest.h>

#include "platform/rtl/Rounding.h"

TEST(Round, HalvesGoToEven) {
  const struct {
    double Value;
    int64_t Expected;
  } cases[] = {
      {0.5, 0}, {1.5, 2}, {2.5, 2}, {3.5, 4}, {-0.5, 0}, {-1.5, -2}, {-2.5, -2},
      {2.4999, 2}, {2.5001, 3}, {-2.5001, -3}, {1e10 + 0.5, 10000000000},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Round(c.Value), c.Expected) << c.Value;
}

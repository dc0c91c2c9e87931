/*
 * Checks Ease(t, start, change, duration, kind) against closed-form values, and EaseBetween, which
 * maps a percent from one value to another. Each curve is tested at a quarter and three quarters
 * of its duration, at both ends (where the exponential curves miss by 1/1024 of the change), and
 * on both sides of the middle for the in-out curves. Kinds past the listed ones must give 0. All
 * comparisons use tight tolerances, so the expected values are the exact formulas, worked out by
 * hand for each kind.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "core/AnimateEasing.h"

namespace {

// From 10 to 30 over a duration of 4: the value at t = 1 (a quarter) and t = 3 (three quarters).
TEST(Ease, EveryCurveAtAQuarterAndThreeQuarters) {
  // Sine in-out at a quarter is start + change/2 * (1 - cos(pi/4)); cos(pi/4) is sqrt(2)/2, so 10
  // + 10 * (1 - r2 / 2).
  const double r2 = std::sqrt(2.0);
  const struct {
    TEasingKind Kind;
    double AtQuarter;
    double AtThreeQuarters;
  } cases[] = {
      {ekLinear, 15, 25},
      {ekQuadIn, 10 + 20 / 16.0, 10 + 20 * 9 / 16.0},
      {ekQuadOut, 10 + 20 * 7 / 16.0, 10 + 20 * 15 / 16.0},
      {ekQuadInOut, 10 + 20 / 8.0, 10 + 20 * 7 / 8.0},
      {ekCubicIn, 10 + 20 / 64.0, 10 + 20 * 27 / 64.0},
      {ekCubicOut, 10 + 20 * 37 / 64.0, 10 + 20 * 63 / 64.0},
      {ekCubicInOut, 10 + 20 / 16.0, 10 + 20 * 15 / 16.0},
      {ekQuartIn, 10 + 20 / 256.0, 10 + 20 * 81 / 256.0},
      {ekQuartOut, 10 + 20 * 175 / 256.0, 10 + 20 * 255 / 256.0},
      {ekQuartInOut, 10 + 20 / 32.0, 10 + 20 * 31 / 32.0},
      {ekQuintIn, 10 + 20 / 1024.0, 10 + 20 * 243 / 1024.0},
      {ekQuintOut, 10 + 20 * 781 / 1024.0, 10 + 20 * 1023 / 1024.0},
      {ekQuintInOut, 10 + 20 / 64.0, 10 + 20 * 63 / 64.0},
      {ekSineIn, 30 - 20 * std::cos(std::numbers::pi / 8), 30 - 20 * std::cos(3 * std::numbers::pi / 8)},
      {ekSineOut, 10 + 20 * std::sin(std::numbers::pi / 8), 10 + 20 * std::sin(3 * std::numbers::pi / 8)},
      {ekSineInOut, 10 + 10 * (1 - r2 / 2), 10 + 10 * (1 + r2 / 2)},
      {ekExpoIn, 10 + 20 * std::exp2(-7.5), 10 + 20 * std::exp2(-2.5)},
      {ekExpoOut, 10 + 20 * (1 - std::exp2(-2.5)), 10 + 20 * (1 - std::exp2(-7.5))},
      {ekExpoInOut, 10 + 10 * std::exp2(-5), 10 + 10 * (2 - std::exp2(-5))},
      {ekCircIn, 10 + 20 * (1 - std::sqrt(15 / 16.0)), 10 + 20 * (1 - std::sqrt(7 / 16.0))},
      {ekCircOut, 10 + 20 * std::sqrt(7 / 16.0), 10 + 20 * std::sqrt(15 / 16.0)},
      {ekCircInOut, 10 + 10 * (1 - std::sqrt(0.75)), 10 + 10 * (1 + std::sqrt(0.75))},
  };
  // Worked example for ekCubicOut at t = 1 of 4: 1 - (3/4)^3 = 37/64, so 10 + 20 * 37 / 64.
  // Streaming the kind as an int names the failing curve in the message.
  for (const auto& c : cases) {
    EXPECT_NEAR(Ease(1, 10, 20, 4, c.Kind), c.AtQuarter, 1e-12) << int(c.Kind);
    EXPECT_NEAR(Ease(3, 10, 20, 4, c.Kind), c.AtThreeQuarters, 1e-12) << int(c.Kind);
  }
}

// Every curve but the exponential ones starts exactly at b and ends exactly at b + c.
TEST(Ease, EndsAreExactExceptForTheExponentialCurves) {
  // Walks the enum by integer, so it relies on ekLinear..ekCircInOut being contiguous. ExpoIn at t
  // = 0 is 2^(10 * (0 - 1)) = 1/1024 of the change: -3 + 8 / 1024.
  for (int kind = ekLinear; kind <= ekCircInOut; ++kind) {
    const auto k = static_cast<TEasingKind>(kind);
    const double start = Ease(0, -3, 8, 2, k);
    const double end = Ease(2, -3, 8, 2, k);
    switch (k) {
      case ekExpoIn:
        EXPECT_DOUBLE_EQ(start, -3 + 8 / 1024.0);
        EXPECT_DOUBLE_EQ(end, 5);
        break;
      case ekExpoOut:
        EXPECT_DOUBLE_EQ(start, -3);
        EXPECT_DOUBLE_EQ(end, -3 + 8 * (1 - 1 / 1024.0));
        break;
      case ekExpoInOut:
        EXPECT_DOUBLE_EQ(start, -3 + 4 / 1024.0);
        EXPECT_DOUBLE_EQ(end, -3 + 4 * (2 - 1 / 1024.0));
        break;
      default:
        EXPECT_NEAR(start, -3, 1e-12) << kind;
        EXPECT_NEAR(end, 5, 1e-12) << kind;
    }
  }
}

// The in-out curves change formula at the middle: continuous there, at b + c / 2 from both sides.
TEST(Ease, InOutCurvesMeetAtTheMiddle) {
  // A negative change (100 down to 60) also checks that the curves do not assume growth; the
  // middle is 100 + (-40) / 2 = 80.
  const TEasingKind kinds[] = {ekQuadInOut,  ekCubicInOut, ekQuartInOut, ekQuintInOut,
                               ekSineInOut,  ekExpoInOut,  ekCircInOut};
  // One ulp either side of the middle must agree with the middle to 1e-6; a jump between the two
  // half formulas would fail here.
  for (const TEasingKind kind : kinds) {
    const double middle = 50;
    EXPECT_NEAR(Ease(middle, 100, -40, 100, kind), 80, 1e-12) << int(kind);
    EXPECT_NEAR(Ease(std::nextafter(middle, 0.0), 100, -40, 100, kind), 80, 1e-6) << int(kind);
    EXPECT_NEAR(Ease(std::nextafter(middle, 100.0), 100, -40, 100, kind), 80, 1e-6) << int(kind);
  }
}

// The result must be 0, not the start value 42, and EaseBetween must behave the same way.
TEST(Ease, UnknownKindGivesZeroWhateverTheStart) {
  for (const int kind : {22, 23, 100, 255}) {
    EXPECT_EQ(Ease(1, 42, 10, 2, static_cast<TEasingKind>(kind)), 0) << kind;
    EXPECT_EQ(EaseBetween(7, 9, 50, static_cast<TEasingKind>(kind)), 0) << kind;
  }
}

// Worked example for {48, 0, 60, ekQuadIn}: 48 + (0 - 48) * 0.6^2 = 48 - 17.28 = 30.72. For {-48,
// 0, 20}: -48 + 48 * 0.04 = -46.08.
TEST(EaseBetween, GoesFromOneValueToTheOtherOverAHundredPercent) {
  const struct {
    double From, To, Percent;
    TEasingKind Kind;
    double Expected;
  } cases[] = {
      {10, 0, 0, ekQuadIn, 10},    {10, 0, 50, ekQuadIn, 7.5},  {10, 0, 100, ekQuadIn, 0},
      {48, 0, 60, ekQuadIn, 30.72}, {-48, 0, 20, ekQuadIn, -46.08}, {2, 6, 25, ekLinear, 3},
  };
  for (const auto& c : cases)
    EXPECT_NEAR(EaseBetween(c.From, c.To, c.Percent, c.Kind), c.Expected, 1e-12) << c.From << " " << c.Percent;
}

}  // namespace

#pragma once
#include <cstdint>

// Easing curves: each maps the elapsed time of an animation to a value between a start and an end.
// Passed as one byte; a value outside the list makes Ease return 0.
enum TEasingKind : uint8_t {
  ekLinear,
  ekQuadIn,
  ekQuadOut,
  ekQuadInOut,
  ekCubicIn,
  ekCubicOut,
  ekCubicInOut,
  ekQuartIn,
  ekQuartOut,
  ekQuartInOut,
  ekQuintIn,
  ekQuintOut,
  ekQuintInOut,
  ekSineIn,
  ekSineOut,
  ekSineInOut,
  ekExpoIn,
  ekExpoOut,
  ekExpoInOut,
  ekCircIn,
  ekCircOut,
  ekCircInOut,
};

// t is the elapsed time (0 to d), b the start value, c the change (end minus start), d the duration.
// The exponential curves are not clamped: ekExpoIn starts at b + c / 1024 and ekExpoOut ends short of
// b + c by the same amount.
double Ease(double t, double b, double c, double d, TEasingKind kind);

// The value at percent (0 to 100) of the way from fromValue to toValue.
double EaseBetween(double fromValue, double toValue, double percent, TEasingKind kind);

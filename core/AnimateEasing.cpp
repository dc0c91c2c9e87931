/*
 * Evaluates easing curves: Ease turns elapsed time t over duration d into b plus a share of the
 * change c, and the kind picks the formula. The in-out curves go through THalves, which measures t
 * in half-durations so that each half has its own formula. EaseBetween fixes d at 100, so its time
 * is a percentage.
 */
#include "core/AnimateEasing.h"

#include <cmath>
#include <numbers>

namespace {

using std::numbers::pi;

// The in-out curves: first formula for the first half (s < 1), second formula from the middle on.
struct THalves {
  double S;  // t / (d / 2)
  bool FirstHalf() const { return S < 1; }
  // S - 2 runs from -1 at the middle to 0 at the end, so the second half mirrors the first.
  double G() const { return S - 2; }
};

// Repeated multiplication: n is a small non-negative count, and an n of 0 gives 1.
double Pow(double x, int n) {
  double result = 1;
  for (int i = 0; i < n; ++i)
    result *= x;
  return result;
}

double PowerIn(double u, double b, double c, int n) { return c * Pow(u, n) + b; }

// Cubic and quintic end with (v^n + 1); the even powers need the sign turned round.
double PowerOut(double v, double b, double c, int n) {
  // Example: n 3 and u 0.5 give v -0.5, so the result is c × 0.875 + b.
  return n % 2 ? c * (Pow(v, n) + 1) + b : -c * (Pow(v, n) - 1) + b;
}

double PowerInOut(THalves h, double b, double c, int n) {
  if (h.FirstHalf())
    return c / 2 * Pow(h.S, n) + b;
  // Quadratic second half: m runs from 0 to 1, which gives c / 2 at the middle and c at the end.
  if (n == 2) {
    const double m = h.S - 1;
    return -c / 2 * (m * (m - 2) - 1) + b;
  }
  return n % 2 ? c / 2 * (Pow(h.G(), n) + 2) + b : -c / 2 * (Pow(h.G(), n) - 2) + b;
}

double ExpoInOut(THalves h, double b, double c) {
  if (h.FirstHalf())
    return c / 2 * std::exp2(10 * (h.S - 1)) + b;
  // As with ExpoIn and ExpoOut, the two ends miss b and b + c, here by c / 2048.
  return c / 2 * (2 - std::exp2(-10 * (h.S - 1))) + b;
}

// The square roots need S between 0 and 2, that is t between 0 and d.
double CircInOut(THalves h, double b, double c) {
  if (h.FirstHalf())
    return -c / 2 * (std::sqrt(1 - h.S * h.S) - 1) + b;
  return c / 2 * (std::sqrt(1 - h.G() * h.G()) + 1) + b;
}

}  // namespace

double Ease(double t, double b, double c, double d, TEasingKind kind) {
  const double u = t / d;
  const double v = u - 1;
  const THalves h{t / (d / 2)};
  switch (kind) {
    case ekLinear: return c * t / d + b;
    case ekQuadIn: return PowerIn(u, b, c, 2);
    case ekQuadOut: return -c * u * (u - 2) + b;
    case ekQuadInOut: return PowerInOut(h, b, c, 2);
    case ekCubicIn: return PowerIn(u, b, c, 3);
    case ekCubicOut: return PowerOut(v, b, c, 3);
    case ekCubicInOut: return PowerInOut(h, b, c, 3);
    case ekQuartIn: return PowerIn(u, b, c, 4);
    case ekQuartOut: return PowerOut(v, b, c, 4);
    case ekQuartInOut: return PowerInOut(h, b, c, 4);
    case ekQuintIn: return PowerIn(u, b, c, 5);
    case ekQuintOut: return PowerOut(v, b, c, 5);
    case ekQuintInOut: return PowerInOut(h, b, c, 5);
    case ekSineIn: return -c * std::cos(u * pi / 2) + c + b;
    case ekSineOut: return c * std::sin(u * pi / 2) + b;
    case ekSineInOut: return -c / 2 * (std::cos(pi * t / d) - 1) + b;
    case ekExpoIn: return c * std::exp2(10 * (u - 1)) + b;
    case ekExpoOut: return c * (1 - std::exp2(-10 * u)) + b;
    case ekExpoInOut: return ExpoInOut(h, b, c);
    case ekCircIn: return -c * (std::sqrt(1 - u * u) - 1) + b;
    case ekCircOut: return c * std::sqrt(1 - v * v) + b;
    case ekCircInOut: return CircInOut(h, b, c);
  }
  return 0;
}

// Example: from 10 to 30 at 50 % with ekLinear gives 20 × 50 / 100 + 10 = 20.
double EaseBetween(double fromValue, double toValue, double percent, TEasingKind kind) {
  return Ease(percent, fromValue, toValue - fromValue, 100, kind);
}

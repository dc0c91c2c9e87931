#pragma once
#include <cmath>
#include <cstdint>

// The nearest integer, halves to even (2.5 -> 2, 3.5 -> 4, -2.5 -> -2). Windows' MulDiv rounds halves
// away from zero instead; call it where that is meant.
inline int64_t Round(double value) { return static_cast<int64_t>(std::nearbyint(value)); }

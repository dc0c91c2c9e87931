#pragma once
#include <cstdint>
#include <cstdlib>

// Whether each of red, green and blue of a pixel lies within tolerance of the expected colour's
// (alpha ignored): drawing and compositing may move a channel by a step or two.
inline bool NearColor(uint32_t actual, uint32_t expected, int tolerance) {
  for (int shift : {0, 8, 16})
    if (std::abs(static_cast<int>((actual >> shift) & 0xFF) - static_cast<int>((expected >> shift) & 0xFF)) > tolerance)
      return false;
  return true;
}

/*
 * Decides from weighted red, green and blue bytes whether a colour is light.
 */
#include "toolkit/ZelGDIUtils.h"

bool IsLightColor(uint32_t color) {
  const uint32_t r = (color >> 16) & 0xFF;
  const uint32_t g = (color >> 8) & 0xFF;
  const uint32_t b = color & 0xFF;
  return (30 * r + 59 * g + 11 * b) / 100 > 128;
}

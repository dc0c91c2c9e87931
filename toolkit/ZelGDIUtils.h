#pragma once
#include <cstdint>

// True when dark ink belongs on the colour: its weighted lightness (30 R + 59 G + 11 B) / 100 is above
// 128. The alpha byte plays no part.
bool IsLightColor(uint32_t color);

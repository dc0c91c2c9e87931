#pragma once
#include <array>
#include <cstdint>

// Multiply-add-shift replacements for dividing by 0..255: for every x up to 255 * 255,
// x / n == (x * Multiplier + Addend) >> Shift with the product in 64 bits. Entry 0 is never used.
struct TMASEntry {
  uint32_t Multiplier;
  uint32_t Addend;
  uint32_t Shift;
};

namespace ZelMASDetail {

constexpr TMASEntry MakeEntry(uint32_t n) {
  if (n == 0)
    return {0, 0, 0};
  uint32_t l = 0;
  while ((n >> (l + 1)) != 0) ++l;
  if (n == (1u << l))
    return {1, 0, l};
  const uint64_t dividend = uint64_t{1} << (32 + l);
  const uint64_t m0 = dividend / n;
  const uint64_t r = dividend - m0 * n;
  uint64_t m = m0, a = m0;
  if (n - r <= (uint64_t{1} << l)) {
    m = m0 + 1;
    a = 0;
  }
  uint32_t s = 32 + l;
  while ((m & 1) == 0) {
    m >>= 1;
    if (a != 0)
      a = m;
    --s;
  }
  return {static_cast<uint32_t>(m), static_cast<uint32_t>(a), s};
}

constexpr std::array<TMASEntry, 256> MakeTable() {
  std::array<TMASEntry, 256> table{};
  for (uint32_t n = 0; n < 256; ++n) table[n] = MakeEntry(n);
  return table;
}

}  // namespace ZelMASDetail

inline constexpr std::array<TMASEntry, 256> MASTable = ZelMASDetail::MakeTable();

// x / n for x up to 255 * 255 and n from 1 to 255, without a division.
inline uint32_t MASDivide(uint32_t x, uint32_t n) {
  const TMASEntry& e = MASTable[n];
  return static_cast<uint32_t>((uint64_t{x} * e.Multiplier + e.Addend) >> e.Shift);
}

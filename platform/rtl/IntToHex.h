#pragma once
#include <concepts>
#include <cstdint>
#include <string>
#include <type_traits>

// Value in upper-case hexadecimal digits, padded with zeros to at least Digits digits. A negative
// value is written as its two's complement in the width of its type (IntToHex(-1, 2) is "FFFFFFFF").
std::wstring UIntToHex(uint64_t Value, int Digits);

template <std::integral T>
std::wstring IntToHex(T Value, int Digits) {
  return UIntToHex(static_cast<std::make_unsigned_t<T>>(Value), Digits);
}

/*
 * Checks that IntToHex writes upper-case digits, zero-padded on the left to the asked width but
 * never shortened, and that negative values appear in two's complement at their type's full width:
 * 8 digits for 32-bit values, 16 for 64-bit ones.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>

#include "platform/rtl/IntToHex.h"

namespace {

TEST(IntToHex, UpperCaseDigitsPaddedToTheWidthAsked) {
  EXPECT_EQ(IntToHex(255, 2), L"FF");
  EXPECT_EQ(IntToHex(255, 6), L"0000FF");
  EXPECT_EQ(IntToHex(0xABCDEF, 2), L"ABCDEF");  // never cut
  EXPECT_EQ(IntToHex(0, 0), L"0");
  EXPECT_EQ(IntToHex(0xFF005A9Eu, 8), L"FF005A9E");
  EXPECT_EQ(IntToHex(uint64_t{0x1FF000000}, 1), L"1FF000000");
  // Negative values in the width of their type.
  EXPECT_EQ(IntToHex(-1, 2), L"FFFFFFFF");
  EXPECT_EQ(IntToHex(int64_t{-2}, 1), L"FFFFFFFFFFFFFFFE");
  EXPECT_EQ(IntToHex(static_cast<DWORD>(0xC0), 4), L"00C0");
}

}  // namespace

/*
 * Checks the three integer readers against one table and then their throwing forms. Each table row
 * gives a text and what the signed 32-bit, unsigned 32-bit and unsigned 64-bit readers must
 * produce, with nullopt where the Try form must report failure. The second test expects
 * EConvertError with the text quoted, and a value for hexadecimal input.
 */
#include <gtest/gtest.h>

#include <optional>

#include "platform/rtl/Errors.h"
#include "platform/rtl/StrToInt.h"
#include "platform/rtl/Utf.h"

namespace {

// Int and UInt are wider than the values they hold so they compare directly with the optionals
// built in the loop.
struct TIntCase {
  const wchar_t* Text;
  std::optional<int64_t> Int;      // as StrToInt reads it; nullopt: not a number
  std::optional<uint64_t> UInt;    // as StrToUInt reads it
  std::optional<uint64_t> UInt64;  // as StrToUInt64 reads it
};

// Decimal takes an optional sign and leading spaces but no tab and no trailing blank. Hexadecimal
// takes "$" or "0x" in either letter case. Signed hexadecimal wraps within 32 bits, so $FFFFFFFF
// reads as -1, while decimal above 2147483647 fails for the signed reader.
TEST(StrToInt, ReadsDecimalAndDollarOrZeroXHexadecimal) {
  constexpr auto no = std::nullopt;
  const TIntCase cases[] = {
      {L"0", 0, 0, 0},
      {L"42", 42, 42, 42},
      {L"+42", 42, 42, 42},
      {L"-42", -42, no, no},
      {L"-0", 0, 0, 0},
      {L"  7", 7, 7, 7},
      {L"\t7", no, no, no},
      {L"$FF", 255, 255, 255},
      {L"$ff", 255, 255, 255},
      {L"0xFF", 255, 255, 255},
      {L"0XfF", 255, 255, 255},
      {L"-$10", -16, no, no},
      {L"2147483647", 2147483647, 2147483647u, 2147483647u},
      {L"2147483648", no, 2147483648u, 2147483648u},
      {L"-2147483648", -2147483648LL, no, no},
      {L"-2147483649", no, no, no},
      {L"$FF000000", -16777216, 0xFF000000u, 0xFF000000u},  // hexadecimal fills all 32 bits
      {L"$FFFFFFFF", -1, 0xFFFFFFFFu, 0xFFFFFFFFu},
      {L"-$1", -1, no, no},
      {L"$100000000", no, no, 0x100000000u},
      {L"4278190080", no, 0xFF000000u, 0xFF000000u},
      {L"4294967295", no, 0xFFFFFFFFu, 0xFFFFFFFFu},
      {L"4294967296", no, no, 0x100000000u},
      {L"0x1FF000000", no, no, 0x1FF000000u},
      {L"18446744073709551615", no, no, 0xFFFFFFFFFFFFFFFFu},
      {L"18446744073709551616", no, no, no},
      {L"$10000000000000000", no, no, no},
      {L"", no, no, no},
      {L" ", no, no, no},
      {L"-", no, no, no},
      {L"$", no, no, no},
      {L"0x", no, no, no},
      {L"7 ", no, no, no},
      {L"1.5", no, no, no},
      {L"12abc", no, no, no},
      {L"$FG", no, no, no},
      {L"Fill", no, no, no},
      {L"x10", no, no, no},
      {L"0b101", no, no, no},
      {L"\uFF11", no, no, no},  // a full-width digit is not a digit here
  };
  // Every row goes through all three readers, so one text checks three ranges.
  for (const auto& c : cases) {
    // The UTF-8 form labels each failed expectation with the text that caused it.
    const std::string name = Utf16ToUtf8(c.Text);
    int32_t i = 0;
    uint32_t u = 0;
    uint64_t u64 = 0;
    // Mapping a false result to nullopt compares failure alone and ignores whatever the reader
    // leaves in i.
    EXPECT_EQ(TryStrToInt(c.Text, i) ? std::optional<int64_t>(i) : std::nullopt, c.Int) << name;
    EXPECT_EQ(TryStrToUInt(c.Text, u) ? std::optional<uint64_t>(u) : std::nullopt, c.UInt) << name;
    EXPECT_EQ(TryStrToUInt64(c.Text, u64) ? std::optional<uint64_t>(u64) : std::nullopt, c.UInt64) << name;
  }
}

TEST(StrToInt, TextThatIsNotANumberRaisesAConversionErrorNamingIt) {
  try {
    StrToInt(L"twelve");
    // Reached only when StrToInt returns instead of throwing.
    FAIL() << "no error";
  } catch (const EConvertError& e) {
    // The message must quote the rejected text in single quotes.
    EXPECT_NE(std::string(e.what()).find("'twelve'"), std::string::npos) << e.what();
  }
  EXPECT_THROW(StrToUInt(L"-1"), EConvertError);
  EXPECT_THROW(StrToUInt64(L""), EConvertError);
  EXPECT_EQ(StrToInt(L"$7F"), 127);
  EXPECT_EQ(StrToUInt(L"0xFF00FF00"), 0xFF00FF00u);
}

}  // namespace

/*
 * Tests TryStrToFloat with an explicit decimal separator, and StrToFloat, which uses the user's
 * locale separator and throws EConvertError on text it cannot read. Only the given separator is
 * accepted. Exponents, signs and surrounding spaces are allowed. Thousands separators, overflow,
 * inf, nan, hex and trailing text are rejected.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <optional>
#include <string>

#include "platform/rtl/Errors.h"
#include "platform/rtl/StrToFloat.h"
#include "platform/rtl/Utf.h"

namespace {

TEST(StrToFloat, ReadsWithTheGivenDecimalSeparatorOnly) {
  constexpr auto no = std::nullopt;
  const struct {
    const wchar_t* Text;
    std::optional<double> WithPoint;  // separator "."
    std::optional<double> WithComma;  // separator ","
  } cases[] = {
      {L"1.5", 1.5, no},        {L"1,5", no, 1.5},      {L"-2.25", -2.25, no},  {L"+3", 3.0, 3.0},
      {L"  4  ", 4.0, 4.0},     {L".5", 0.5, no},       {L"5.", 5.0, no},       {L",5", no, 0.5},
      {L"1e3", 1000.0, 1000.0}, {L"1.5E-2", 0.015, no}, {L"1,5e+2", no, 150.0}, {L"1e", no, no},
      {L"e3", no, no},          {L".", no, no},         {L"", no, no},          {L"1.2.3", no, no},
      {L"1,000.5", no, no},  // no thousands separators
      {L"1e999", no, no},    // beyond double
      {L"inf", no, no},         {L"nan", no, no},       {L"0x10", no, no},      {L"12px", no, no},
  };
  for (const auto& c : cases) {
    const std::string name = Utf16ToUtf8(c.Text);
    double point = 0, comma = 0;
    // A failed parse becomes nullopt, so one comparison checks both the success flag and the
    // value.
    EXPECT_EQ(TryStrToFloat(c.Text, point, L'.') ? std::optional<double>(point) : std::nullopt, c.WithPoint) << name;
    EXPECT_EQ(TryStrToFloat(c.Text, comma, L',') ? std::optional<double>(comma) : std::nullopt, c.WithComma) << name;
  }
}

// Sets the user's decimal separator for the test's span and puts the old one back.
class TUserDecimalSeparator {
public:
  // The earlier separator is read by locale name and restored in the destructor; if it could not
  // be read, nothing is restored.
  explicit TUserDecimalSeparator(const wchar_t* separator) {
    wchar_t old[8] = {};
    // GetLocaleInfoEx returns the number of characters written, including the terminator, or 0 on
    // failure, so a positive result means old holds the setting.
    FHad = GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, old, 8) > 0;
    FOld = old;
    SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, separator);
  }
  ~TUserDecimalSeparator() {
    if (FHad)
      SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, FOld.c_str());
  }

private:
  bool FHad = false;
  std::wstring FOld;
};

TEST(StrToFloat, FollowsTheUserDecimalSeparator) {
  for (const wchar_t* separator : {L",", L"."}) {
    TUserDecimalSeparator user(separator);
    ASSERT_EQ(UserDecimalSeparator(), separator[0]);
    EXPECT_DOUBLE_EQ(StrToFloat(std::wstring(L"2") + separator + L"5"), 2.5) << static_cast<char>(separator[0]);
    const wchar_t* other = separator[0] == L',' ? L"2.5" : L"2,5";
    EXPECT_THROW(StrToFloat(other), EConvertError) << static_cast<char>(separator[0]);
  }
  EXPECT_THROW(StrToFloat(L"two"), EConvertError);
}

}  // namespace

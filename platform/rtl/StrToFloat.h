#pragma once
#include <string>

// Numbers typed by the user, read with the user's decimal separator (a "." is not taken where the
// separator is a ","). Numbers in files (SVG, JSON, themes) always use "." and are read elsewhere.
//
// Accepted: blanks around the number, an optional sign, digits with at most one decimal separator
// (at least one digit in all), and an optional exponent "e" or "E" with an optional sign and digits.
// A value beyond the range of double is not a number.
bool TryStrToFloat(const std::wstring& Text, double& Value, wchar_t DecimalSeparator);
bool TryStrToFloat(const std::wstring& Text, double& Value);
// Raises EConvertError (naming the text) when it is not a number.
double StrToFloat(const std::wstring& Text);

// The decimal separator of the user's locale; "." when Windows cannot tell.
wchar_t UserDecimalSeparator();

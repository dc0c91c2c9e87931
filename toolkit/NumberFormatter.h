#pragma once
#include <string>

// How a number box writes its value and which typed characters it takes. Formatters hold no state.
class TNumberFormatter {
public:
  virtual ~TNumberFormatter() = default;
  virtual std::wstring FormatDouble(double Value) const = 0;
  // Whether C may be typed into Text with the caret at SelStart and SelLen characters selected.
  virtual bool IsCharAllowed(wchar_t C, const std::wstring& Text, int SelStart, int SelLen) const = 0;
};

// Whole numbers: the value rounded (halves to even) without separators; digits, backspace and one
// leading minus sign may be typed, and nothing in front of the minus sign.
class TIntegerFormatter : public TNumberFormatter {
public:
  std::wstring FormatDouble(double Value) const override;
  bool IsCharAllowed(wchar_t C, const std::wstring& Text, int SelStart, int SelLen) const override;
};

#pragma once
#include <string>
#include <vector>

// An ordered list of strings that also reads as Name=Value rows and as one delimited text.
//
// Delimited text is read at the comma with the double quote grouping (a doubled quote inside a quoted
// part stands for itself). By default every character up to and including the space also separates,
// and blanks around the commas are dropped; with StrictDelimiter only the comma separates and every
// other character is kept.
class TStringList {
public:
  int Add(const std::wstring& S);
  void Clear() { FItems.clear(); }
  int Count() const { return static_cast<int>(FItems.size()); }
  // The row at Index; EStringListError when there is none.
  const std::wstring& Strings(int Index) const;

  // The text before the first "=" of a row; empty for a row without one.
  std::wstring Names(int Index) const;
  // The index of the first row whose name matches Name without regard to case; -1 when none does.
  int IndexOfName(const std::wstring& Name) const;
  // The text after the first "=" of the row found by IndexOfName; empty when there is none.
  std::wstring Values(const std::wstring& Name) const;

  bool StrictDelimiter() const { return FStrictDelimiter; }
  void SetStrictDelimiter(bool Value) { FStrictDelimiter = Value; }
  // Replaces the rows with the parts of Text.
  void SetDelimitedText(const std::wstring& Text);

private:
  std::vector<std::wstring> FItems;
  bool FStrictDelimiter = false;
};

// The parts of Text as a string list reads its delimited text (see TStringList).
std::vector<std::wstring> SplitDelimitedText(const std::wstring& Text, bool StrictDelimiter = false);

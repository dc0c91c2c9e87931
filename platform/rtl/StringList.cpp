/*
 * Splits delimited text into parts and keeps a string list's rows, with Name=Value lookups over
 * them. SplitDelimitedText walks the text with one cursor that ReadQuoted and ReadPlain advance
 * past each part. SetDelimitedText replaces the rows with that result under the list's
 * StrictDelimiter setting. The name of a row is the text before its first "=".
 */
#include "platform/rtl/StringList.h"

#include <windows.h>

#include <string>

#include "platform/rtl/Errors.h"

namespace {

constexpr wchar_t Delimiter = L',';
constexpr wchar_t QuoteChar = L'"';

// The NUL is not a blank because it ends the text for the splitter.
bool IsBlank(wchar_t c) { return c >= 1 && c <= L' '; }

// Reads a quoted part starting at the opening quote; p ends past the closing quote (or at the end).
std::wstring ReadQuoted(const std::wstring& text, size_t& p) {
  std::wstring part;
  // Skips the opening quote; an unterminated quote takes the rest of the text.
  ++p;
  while (p < text.size()) {
    if (text[p] == QuoteChar) {
      if (p + 1 >= text.size() || text[p + 1] != QuoteChar) {
        ++p;
        break;
      }
      ++p;  // a doubled quote stands for one
    }
    part += text[p++];
  }
  return part;
}

std::wstring ReadPlain(const std::wstring& text, size_t& p, bool strict) {
  // Stops at a comma, a NUL or, unless strict, any blank, so "a b,c" gives "a", "b" and "c"; at a
  // comma it returns an empty part without moving.
  const size_t start = p;
  while (p < text.size() && text[p] != Delimiter && text[p] != L'\0' && (strict || text[p] > L' ')) ++p;
  return text.substr(start, p - start);
}

}  // namespace

std::vector<std::wstring> SplitDelimitedText(const std::wstring& Text, bool StrictDelimiter) {
  std::vector<std::wstring> parts;
  const size_t end = Text.size();
  size_t p = 0;
  const auto skipBlanks = [&] {
    if (!StrictDelimiter)
      while (p < end && IsBlank(Text[p])) ++p;
  };
  skipBlanks();
  while (p < end && Text[p] != L'\0') {
    parts.push_back(Text[p] == QuoteChar ? ReadQuoted(Text, p) : ReadPlain(Text, p, StrictDelimiter));
    skipBlanks();
    if (p < end && Text[p] == Delimiter) {
      // Only a comma that is the last character adds the empty part here; "a,,b" gets its empty
      // middle part from ReadPlain, as "a", "", "b".
      if (p + 1 == end)
        parts.emplace_back();  // a trailing comma ends with an empty part
      ++p;
      skipBlanks();
    }
  }
  return parts;
}

int TStringList::Add(const std::wstring& S) {
  FItems.push_back(S);
  return Count() - 1;
}

const std::wstring& TStringList::Strings(int Index) const {
  if (Index < 0 || Index >= Count())
    throw EStringListError("List index out of bounds (" + std::to_string(Index) + ")");
  return FItems[static_cast<size_t>(Index)];
}

std::wstring TStringList::Names(int Index) const {
  const std::wstring& row = Strings(Index);
  const size_t equals = row.find(L'=');
  return equals == std::wstring::npos ? std::wstring() : row.substr(0, equals);
}

int TStringList::IndexOfName(const std::wstring& Name) const {
  for (int i = 0; i < Count(); ++i) {
    const std::wstring& row = FItems[static_cast<size_t>(i)];
    const size_t equals = row.find(L'=');
    if (equals == std::wstring::npos)
      continue;
    // Rows without "=" were skipped above; the name before "=" is compared by ordinal value
    // ignoring case, so "Key=1" matches "KEY".
    if (CompareStringOrdinal(row.c_str(), static_cast<int>(equals), Name.c_str(), static_cast<int>(Name.size()),
                             TRUE) == CSTR_EQUAL)
      return i;
  }
  return -1;
}

std::wstring TStringList::Values(const std::wstring& Name) const {
  const int index = IndexOfName(Name);
  if (index < 0)
    return std::wstring();
  const std::wstring& row = FItems[static_cast<size_t>(index)];
  // IndexOfName only finds rows that hold "=", so this find succeeds; "a=b=c" gives "b=c".
  return row.substr(row.find(L'=') + 1);
}

void TStringList::SetDelimitedText(const std::wstring& Text) { FItems = SplitDelimitedText(Text, FStrictDelimiter); }

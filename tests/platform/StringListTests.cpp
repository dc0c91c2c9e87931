/*
 * Checks SplitDelimitedText in its default and strict modes against a table of texts. It then
 * checks TStringList: SetDelimitedText replacing the rows and following SetStrictDelimiter,
 * case-insensitive name=value lookup, and EStringListError for a row index outside 0..Count()-1.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/rtl/Errors.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/Utf.h"

namespace {

using TParts = std::vector<std::wstring>;

struct TSplitCase {
  const wchar_t* Text;
  TParts Default;  // blanks and commas separate
  TParts Strict;   // commas only
};

// By default blanks, tabs and commas all separate and blanks around items are dropped. An empty
// item between or after commas is kept, but a trailing blank-only item is not ("a, " gives one
// part). Double quotes group text, a doubled quote is a literal quote, and an unclosed quote runs
// to the end.
TEST(StringList, DelimitedTextSplitsByDefaultAtBlanksAndStrictlyAtCommasOnly) {
  const TSplitCase cases[] = {
      {L"", {}, {}},
      {L"a,b,c", {L"a", L"b", L"c"}, {L"a", L"b", L"c"}},
      {L"Stretch=Fill CornerRadius=8", {L"Stretch=Fill", L"CornerRadius=8"}, {L"Stretch=Fill CornerRadius=8"}},
      {L" a , b ", {L"a", L"b"}, {L" a ", L" b "}},
      {L"a\tb", {L"a", L"b"}, {L"a\tb"}},
      {L"a,,b", {L"a", L"", L"b"}, {L"a", L"", L"b"}},
      {L",a", {L"", L"a"}, {L"", L"a"}},
      {L"a,", {L"a", L""}, {L"a", L""}},
      {L"a, ", {L"a"}, {L"a", L" "}},
      {L"\"a b\",c", {L"a b", L"c"}, {L"a b", L"c"}},
      {L"\"say \"\"hi\"\"\"", {L"say \"hi\""}, {L"say \"hi\""}},
      {L"\"open", {L"open"}, {L"open"}},
      {L"Segoe UI,16,\uE115", {L"Segoe", L"UI", L"16", L"\uE115"}, {L"Segoe UI", L"16", L"\uE115"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SplitDelimitedText(c.Text), c.Default) << Utf16ToUtf8(c.Text);
    EXPECT_EQ(SplitDelimitedText(c.Text, true), c.Strict) << Utf16ToUtf8(c.Text);
  }
}

TEST(StringList, DelimitedTextReplacesTheRowsAndFollowsStrictDelimiter) {
  TStringList list;
  list.Add(L"old");
  // The earlier "old" row is gone, and the default split of "a b,c" gives three rows.
  list.SetDelimitedText(L"a b,c");
  ASSERT_EQ(list.Count(), 3);
  EXPECT_EQ(list.Strings(2), L"c");
  // The mode applies to the next SetDelimitedText call, which re-splits the same text into two
  // rows.
  list.SetStrictDelimiter(true);
  list.SetDelimitedText(L"a b,c");
  ASSERT_EQ(list.Count(), 2);
  EXPECT_EQ(list.Strings(0), L"a b");
}

TEST(StringList, ValuesAreFoundByNameInAnyLetterCaseFirstMatchFirst) {
  TStringList list;
  // CORNERRADIUS=9 comes after cornerradius=8, so lookups must return the first match, row 1. A
  // value runs from the first "=", so Color gives "a=b".
  list.SetDelimitedText(L"Stretch=Fill,cornerradius=8,noequals,Empty=,Color=a=b,CORNERRADIUS=9");
  const struct {
    const wchar_t* Name;
    const wchar_t* Value;
    int Index;
  } cases[] = {
      {L"CornerRadius", L"8", 1}, {L"STRETCH", L"Fill", 0}, {L"Color", L"a=b", 4}, {L"Empty", L"", 3},
      {L"noequals", L"", -1},     {L"Missing", L"", -1},    {L"", L"", -1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(list.Values(c.Name), c.Value) << Utf16ToUtf8(c.Name);
    EXPECT_EQ(list.IndexOfName(c.Name), c.Index) << Utf16ToUtf8(c.Name);
  }
  EXPECT_EQ(list.Names(0), L"Stretch");
  EXPECT_EQ(list.Names(2), L"");  // a row without "=" has no name
}

// Unlike the empty-name case above, which finds nothing, a row beginning with "=" has an empty
// name.
TEST(StringList, AnEmptyNameMatchesARowStartingWithEquals) {
  TStringList list;
  list.Add(L"=blank");
  EXPECT_EQ(list.Values(L""), L"blank");
}

TEST(StringList, RowsOutsideTheListRaise) {
  TStringList list;
  list.Add(L"only");
  // Add returns the index of the new row.
  EXPECT_EQ(list.Add(L"second"), 1);
  // -1 and 2, which equals Count(), lie just outside each end.
  for (int index : {-1, 2}) {
    EXPECT_THROW(list.Strings(index), EStringListError) << index;
    EXPECT_THROW(list.Names(index), EStringListError) << index;
  }
  // After Clear even index 0 is out of range.
  list.Clear();
  EXPECT_EQ(list.Count(), 0);
  EXPECT_THROW(list.Strings(0), EStringListError);
}

}  // namespace

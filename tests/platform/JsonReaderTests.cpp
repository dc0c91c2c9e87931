/*
 * Tests the pull-style JSON token reader. Each Read moves to one token and returns false at the
 * end, and TokenType and the typed accessors describe the current token. Skip jumps over a whole
 * container. Both comment styles are skipped. Malformed text raises EJsonReaderError with a
 * one-based line and column, after the tokens before the fault have been delivered.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/rtl/JsonReader.h"

namespace {

// Collects the kind of every token until Read returns false; a reader error passes through to the
// caller.
std::vector<TJsonToken> Kinds(std::wstring_view text) {
  TJsonTokenReader reader(text);
  std::vector<TJsonToken> kinds;
  while (reader.Read())
    kinds.push_back(reader.TokenType());
  return kinds;
}

using K = TJsonToken;

TEST(JsonTokenReader, ReadsTokensInOrderAndSkipsComments) {
  const auto kinds = Kinds(LR"({
    // a line comment
    "a": /* between name and value */ 1, "b": [true, null, "s"], /* block */
    "c": {"d": -2.5}
  } // after the end)");
  const std::vector<TJsonToken> expected = {K::StartObject, K::PropertyName, K::Integer,     K::PropertyName,
                                            K::StartArray,  K::Boolean,      K::Null,        K::String,
                                            K::EndArray,    K::PropertyName, K::StartObject, K::PropertyName,
                                            K::Float,       K::EndObject,    K::EndObject};
  EXPECT_EQ(kinds, expected);
}

TEST(JsonTokenReader, GivesValues) {
  // The first Read gives StartArray, so the second lands on the escaped string. The test casts
  // IntegerValue to uint64_t before comparing, so the largest unsigned 64-bit value must survive
  // that round trip.
  TJsonTokenReader reader(LR"(["a\"\\\u00d6\n", -1, 4294967296, 18446744073709551615, 1.5, false, "K\u00D6"])");
  ASSERT_TRUE(reader.Read());
  ASSERT_TRUE(reader.Read());
  EXPECT_EQ(reader.StringValue(), L"a\"\\\u00D6\n");
  ASSERT_TRUE(reader.Read());
  EXPECT_EQ(reader.IntegerValue(), -1);
  ASSERT_TRUE(reader.Read());
  EXPECT_EQ(reader.IntegerValue(), 4294967296LL);
  ASSERT_TRUE(reader.Read());
  EXPECT_EQ(static_cast<uint64_t>(reader.IntegerValue()), 18446744073709551615ULL);
  ASSERT_TRUE(reader.Read());
  EXPECT_EQ(reader.TokenType(), K::Float);
  EXPECT_EQ(reader.FloatValue(), 1.5);
  ASSERT_TRUE(reader.Read());
  EXPECT_FALSE(reader.BooleanValue());
  ASSERT_TRUE(reader.Read());
  EXPECT_EQ(reader.StringValue(), L"K\u00D6");
}

TEST(JsonTokenReader, RaisesAtTheFaultAfterTheTokensBeforeIt) {
  TJsonTokenReader reader(L"{\r\n  \"a\": 1,\r\n  \"b\": x\r\n}");
  std::vector<TJsonToken> before;
  try {
    while (reader.Read())
      before.push_back(reader.TokenType());
    FAIL() << "no error";
  } catch (const EJsonReaderError& error) {
    EXPECT_EQ(error.Line(), 3);
    EXPECT_EQ(error.Column(), 8);
    EXPECT_NE(std::string(error.what()).find("line 3, column 8"), std::string::npos) << error.what();
  }
  EXPECT_EQ(before, (std::vector<TJsonToken>{K::StartObject, K::PropertyName, K::Integer, K::PropertyName}));
}

TEST(JsonTokenReader, MalformedTextRaisesCleanly) {
  // Empty text, an unclosed object, an unterminated string, a missing colon, a trailing comma, an
  // unclosed comment and a control character must each end in EJsonReaderError, not in another
  // exception or a quiet end. The streamed length shows which case failed.
  const wchar_t* cases[] = {L"", L"{", L"{\"a\": \"unterminated", L"{\"a\" 1}", L"{\"a\": 1,}", L"/* open", L"\x01"};
  for (const wchar_t* text : cases) {
    TJsonTokenReader reader(text);
    EXPECT_THROW(
        while (reader.Read()) {}, EJsonReaderError)
        << std::wstring(text).size();
  }
}

TEST(JsonTokenReader, SkipMovesPastANestedContainer) {
  TJsonTokenReader reader(LR"({"x": {"y": [1, {"z": []}], "w": {}}, "after": 2})");
  ASSERT_TRUE(reader.Read());  // {
  ASSERT_TRUE(reader.Read());  // "x"
  ASSERT_TRUE(reader.Read());  // {
  // Called on x's StartObject, Skip leaves the reader on that object's matching EndObject, so the
  // next Read gives the following property name.
  reader.Skip();
  EXPECT_EQ(reader.TokenType(), K::EndObject);
  ASSERT_TRUE(reader.Read());
  EXPECT_EQ(reader.StringValue(), L"after");
}

TEST(JsonTokenReader, DeepNestingDoesNotOverflow) {
  // 100000 nested arrays: Skip and the final Read must handle this depth without failing.
  const std::wstring text = std::wstring(100000, L'[') + std::wstring(100000, L']');
  TJsonTokenReader reader(text);
  ASSERT_TRUE(reader.Read());
  reader.Skip();
  EXPECT_EQ(reader.TokenType(), K::EndArray);
  EXPECT_FALSE(reader.Read());
}

}  // namespace

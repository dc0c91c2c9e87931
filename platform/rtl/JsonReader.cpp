#include "platform/rtl/JsonReader.h"

#include <iterator>
#include <nlohmann/json.hpp>

#include "platform/rtl/Utf.h"

namespace {

// A byte iterator that records how far the parser has read, so that events get a position.
class TCountingIterator {
public:
  using iterator_category = std::forward_iterator_tag;
  using value_type = char;
  using difference_type = std::ptrdiff_t;
  using pointer = const char*;
  using reference = const char&;

  TCountingIterator() = default;
  TCountingIterator(const char* start, const char* position, size_t* consumed)
      : FStart(start), FPosition(position), FConsumed(consumed) {}
  reference operator*() const { return *FPosition; }
  TCountingIterator& operator++() {
    ++FPosition;
    if (FConsumed)
      *FConsumed = static_cast<size_t>(FPosition - FStart);
    return *this;
  }
  TCountingIterator operator++(int) {
    TCountingIterator before = *this;
    ++*this;
    return before;
  }
  bool operator==(const TCountingIterator& other) const { return FPosition == other.FPosition; }

private:
  const char* FStart = nullptr;
  const char* FPosition = nullptr;
  size_t* FConsumed = nullptr;
};

constexpr size_t MaxReasonLength = 120;

// The library's message in our words: without its "[json.exception...] parse error at line 1, column 2:
// syntax error while parsing value - " lead-in (the position is reported in our own words) and without
// its excerpt of what it last read, which may stop in the middle of a character or quote a number of
// thousands of digits whole.
std::string PlainReason(const nlohmann::detail::exception& error) {
  if (error.id == 406)
    return "a number is too large";
  std::string text = error.what();
  const auto dropThrough = [&](std::string_view start, std::string_view marker) {
    const size_t at = text.find(marker);
    if (text.starts_with(start) && at != std::string::npos)
      text.erase(0, at + marker.size());
  };
  dropThrough("[json.exception.", "] ");
  dropThrough("parse error", ": ");
  dropThrough("syntax error", " - ");
  if (const size_t excerpt = text.find("; last read: '"); excerpt != std::string::npos) {
    const size_t expected = text.rfind("'; expected ");
    text = text.substr(0, excerpt) +
           (expected != std::string::npos && expected > excerpt ? text.substr(expected + 1) : "");
  }
  return BoundedUtf8(text, MaxReasonLength);
}

// Collects the parser's events as tokens until the end or the first fault.
class TTokenCollector : public nlohmann::json_sax<nlohmann::json> {
public:
  TTokenCollector(std::vector<TJsonTokenReader::TToken>& tokens, const size_t& consumed)
      : FTokens(tokens), FConsumed(consumed) {}

  bool null() override {
    Add(TJsonToken::Null);
    return true;
  }
  bool boolean(bool value) override {
    Add(TJsonToken::Boolean).Boolean = value;
    return true;
  }
  bool number_integer(number_integer_t value) override {
    Add(TJsonToken::Integer).Integer = value;
    return true;
  }
  bool number_unsigned(number_unsigned_t value) override {
    // Wraps above 2^63: only the low bits are ever used.
    Add(TJsonToken::Integer).Integer = static_cast<int64_t>(value);
    return true;
  }
  bool number_float(number_float_t value, const string_t&) override {
    Add(TJsonToken::Float).Float = value;
    return true;
  }
  bool string(string_t& value) override {
    Add(TJsonToken::String).Text = Utf8ToUtf16(value);
    return true;
  }
  bool binary(binary_t&) override { return true; }
  bool start_object(std::size_t) override {
    Add(TJsonToken::StartObject);
    return true;
  }
  bool key(string_t& value) override {
    Add(TJsonToken::PropertyName).Text = Utf8ToUtf16(value);
    return true;
  }
  bool end_object() override {
    Add(TJsonToken::EndObject);
    return true;
  }
  bool start_array(std::size_t) override {
    Add(TJsonToken::StartArray);
    return true;
  }
  bool end_array() override {
    Add(TJsonToken::EndArray);
    return true;
  }

  bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& error) override {
    FFault = true;
    FFaultOffset = position;
    FFaultReason = PlainReason(error);
    return false;
  }

  bool FFault = false;
  size_t FFaultOffset = 0;
  std::string FFaultReason;

private:
  TJsonTokenReader::TToken& Add(TJsonToken kind) {
    TJsonTokenReader::TToken& token = FTokens.emplace_back();
    token.Kind = kind;
    token.EndOffset = FConsumed;
    return token;
  }

  std::vector<TJsonTokenReader::TToken>& FTokens;
  const size_t& FConsumed;
};

std::string PositionText(int line, int column) {
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

}  // namespace

EJsonReaderError::EJsonReaderError(const std::string& reason, int line, int column)
    : EError(PositionText(line, column) + ": " + reason), FReason(reason), FLine(line), FColumn(column) {}

TJsonTokenReader::TJsonTokenReader(std::wstring_view text) : FUtf8(Utf16ToUtf8(text)) {
  size_t consumed = 0;
  const char* start = FUtf8.data();
  TTokenCollector collector(FTokens, consumed);
  nlohmann::json::sax_parse(TCountingIterator(start, start, &consumed),
                            TCountingIterator(start, start + FUtf8.size(), nullptr), &collector,
                            nlohmann::json::input_format_t::json, true, true);
  FHasFault = collector.FFault;
  FFaultOffset = collector.FFaultOffset;
  FFaultReason = collector.FFaultReason;
}

bool TJsonTokenReader::Read() {
  if (FIndex < FTokens.size()) {
    ++FIndex;
    return true;
  }
  if (FHasFault) {
    int line = 0, column = 0;
    PositionOf(FFaultOffset, line, column);
    throw EJsonReaderError(FFaultReason, line, column);
  }
  FIndex = FTokens.size() + 1;
  return false;
}

void TJsonTokenReader::Skip() {
  const TJsonToken kind = TokenType();
  if (kind != TJsonToken::StartObject && kind != TJsonToken::StartArray)
    return;
  int depth = 1;
  while (depth > 0 && Read()) {
    const TJsonToken next = TokenType();
    if (next == TJsonToken::StartObject || next == TJsonToken::StartArray)
      ++depth;
    else if (next == TJsonToken::EndObject || next == TJsonToken::EndArray)
      --depth;
  }
}

const TJsonTokenReader::TToken& TJsonTokenReader::Current() const {
  static const TToken none;
  return FIndex >= 1 && FIndex <= FTokens.size() ? FTokens[FIndex - 1] : none;
}

TJsonToken TJsonTokenReader::TokenType() const { return Current().Kind; }
const std::wstring& TJsonTokenReader::StringValue() const { return Current().Text; }
int64_t TJsonTokenReader::IntegerValue() const { return Current().Integer; }
double TJsonTokenReader::FloatValue() const { return Current().Float; }
bool TJsonTokenReader::BooleanValue() const { return Current().Boolean; }

int TJsonTokenReader::Line() const {
  int line = 0, column = 0;
  PositionOf(Current().EndOffset, line, column);
  return line;
}

int TJsonTokenReader::Column() const {
  int line = 0, column = 0;
  PositionOf(Current().EndOffset, line, column);
  return column;
}

// The line and column of the last character consumed at that offset (the parser has read up to and
// including it), so a fault at a line break points at the end of its line, not the next one.
void TJsonTokenReader::PositionOf(size_t offset, int& line, int& column) const {
  line = 1;
  column = 1;
  const size_t last = (offset < FUtf8.size() ? offset : FUtf8.size());
  for (size_t i = 0; i + 1 < last; ++i) {
    const auto byte = static_cast<uint8_t>(FUtf8[i]);
    if (byte == '\n') {
      ++line;
      column = 1;
    } else if ((static_cast<uint8_t>(FUtf8[i + 1]) & 0xC0) != 0x80) {  // count characters, not bytes
      ++column;
    }
  }
}

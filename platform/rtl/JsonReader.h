#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/rtl/Errors.h"

enum class TJsonToken { None, StartObject, EndObject, StartArray, EndArray, PropertyName, Integer, Float, String, Boolean, Null };

// Text that is not JSON. Line and Column (1-based) say where the reader was when it found the fault.
class EJsonReaderError : public EError {
public:
  EJsonReaderError(const std::string& reason, int line, int column);
  int Line() const { return FLine; }
  int Column() const { return FColumn; }
  const std::string& Reason() const { return FReason; }

private:
  std::string FReason;
  int FLine;
  int FColumn;
};

// Reads JSON text token by token, in document order. "//" and "/* */" comments are accepted between
// tokens and skipped; strings are unescaped; integers are 64-bit. A syntax fault is raised when the
// reader reaches it, so the tokens before it are read as usual.
class TJsonTokenReader {
public:
  explicit TJsonTokenReader(std::wstring_view text);

  // Moves to the next token; false at the end of the input. Raises EJsonReaderError at a fault.
  bool Read();
  // From the start of an object or array, moves to its matching end; other tokens stay where they are.
  void Skip();

  TJsonToken TokenType() const;
  // The value of the current token: the name or string, the integer (low 64 bits), the number, the flag.
  const std::wstring& StringValue() const;
  int64_t IntegerValue() const;
  double FloatValue() const;
  bool BooleanValue() const;

  // The last character of the current token, or the one the parser looked ahead to (1-based), for
  // error messages.
  int Line() const;
  int Column() const;

  struct TToken {
    TJsonToken Kind = TJsonToken::None;
    std::wstring Text;
    int64_t Integer = 0;
    double Float = 0;
    bool Boolean = false;
    size_t EndOffset = 0;  // bytes of the UTF-8 text consumed when the token was complete
  };

private:
  void PositionOf(size_t offset, int& line, int& column) const;
  const TToken& Current() const;

  std::string FUtf8;
  std::vector<TToken> FTokens;
  size_t FIndex = 0;  // 1 + index of the current token; 0 before the first Read
  bool FHasFault = false;
  std::string FFaultReason;
  size_t FFaultOffset = 0;
};

/*
 * Saves a reflected settings object as indented JSON text and loads such text back into it.
 * WriteJsonObject walks the object's properties, puts each property's comment attribute on a //
 * line above it, and recurses into nested objects and string lists. LoadFromJsonFile reads the
 * file within a size limit and checks that it holds exactly one object. ReadJsonObject then
 * matches member names to properties, skips unknown names and raises on type mismatches. Every
 * load failure leaves as an EJsonFileError that names the file and, where known, the line and
 * column.
 */
#include "core/JsonIO.h"

#include <windows.h>

#include "core/CommentAttribute.h"
#include "platform/rtl/TextFile.h"
#include "platform/rtl/Utf.h"

namespace {

constexpr const wchar_t* LineBreak = L"\r\n";
// Far above any settings file; a larger one is not read into memory whole.
constexpr uint64_t MaxJsonFileSize = 16 * 1024 * 1024;
constexpr const wchar_t* Indent = L"    ";

void WriteJsonString(std::wstring& writer, const std::wstring& text) {
  static constexpr wchar_t hex[] = L"0123456789abcdef";
  writer += L'"';
  for (const wchar_t c : text) {
    if (c == L'"' || c == L'\\') {
      writer += L'\\';
      writer += c;
    } else if (c < 0x20) {
      writer += L"\\u00";
      writer += hex[c >> 4];
      writer += hex[c & 0xF];
    } else {
      writer += c;
    }
  }
  writer += L'"';
}

// Nested objects go to WriteJsonObject with the member's indent as their prefix, and string lists
// go to WriteJsonStringList. Scalars are read through Get and written by the variant's
// alternative; anything other than the integer and Boolean alternatives is written as a string.
// The const_cast only fits the accessors' signature, and the object is only read here.
void WriteValue(std::wstring& writer, const std::wstring& indent, const TPropertyInfo& property, const TRttiObject& obj) {
  switch (property.Kind) {
    case TPropertyKind::Object:
      WriteJsonObject(writer, indent, *property.GetNested(const_cast<TRttiObject&>(obj)));
      return;
    case TPropertyKind::StringList:
      WriteJsonStringList(writer, *property.GetList(const_cast<TRttiObject&>(obj)));
      return;
    default:
      break;
  }
  const TPropertyValue value = property.Get(obj);
  if (const auto* integer = std::get_if<int32_t>(&value))
    writer += std::to_wstring(*integer);
  else if (const auto* cardinal = std::get_if<uint32_t>(&value))
    writer += std::to_wstring(*cardinal);
  else if (const auto* boolean = std::get_if<bool>(&value))
    writer += *boolean ? L"true" : L"false";
  else
    WriteJsonString(writer, std::get<std::wstring>(value));
}

// Kind names used in type-mismatch reasons; a value outside the enum gives an empty name.
const wchar_t* KindName(TPropertyKind kind) {
  switch (kind) {
    case TPropertyKind::Integer: return L"integer";
    case TPropertyKind::Cardinal: return L"unsigned integer";
    case TPropertyKind::Boolean: return L"Boolean";
    case TPropertyKind::String: return L"string";
    case TPropertyKind::Object: return L"object";
    case TPropertyKind::StringList: return L"string list";
  }
  return L"";
}

// Names the token found where a property wanted another kind; null, end tokens and member names
// fall to the generic phrase.
const wchar_t* TokenName(TJsonToken token) {
  switch (token) {
    case TJsonToken::StartObject: return L"an object";
    case TJsonToken::StartArray: return L"an array";
    case TJsonToken::Integer: return L"an integer";
    case TJsonToken::Float: return L"a number with a fraction or exponent";
    case TJsonToken::String: return L"a string";
    case TJsonToken::Boolean: return L"true or false";
    default: return L"a value";
  }
}

// For an integer property named Size given "big", the reason reads: "Size" is integer, but the
// file gives a string.
[[noreturn]] void RaiseInvalidCast(const TJsonTokenReader& reader, const TPropertyInfo& property) {
  const std::wstring reason = L"\"" + std::wstring(property.Name) + L"\" is " + KindName(property.Kind) +
                              L", but the file gives " + TokenName(reader.TokenType());
  throw EInvalidCast(Utf16ToUtf8(reason));
}

// Reasons may quote the file; what they quote is kept short and valid.
constexpr size_t MaxReasonLength = 200;

// A line of 0 means no position is known, and both line and column are left out, as in "a.json":
// is too large to be a settings file.
std::string ErrorText(const std::wstring& fileName, const std::string& reason, int line, int column) {
  std::string text = "\"" + Utf16ToUtf8(fileName) + "\"";
  if (line > 0)
    text += ", line " + std::to_string(line) + ", column " + std::to_string(column);
  return text + ": " + BoundedUtf8(reason, MaxReasonLength);
}

// Converts the reader's scalar token to the property's type and stores it.
void StoreScalar(const TJsonTokenReader& reader, TRttiObject& obj, const TPropertyInfo& property) {
  const TJsonToken token = reader.TokenType();
  // Integers are cut to 32 bits through uint32_t and then read as signed, so 4294967295 stores -1.
  // Float tokens match no case and raise, even for integer properties.
  if (token == TJsonToken::Integer && property.Kind == TPropertyKind::Integer)
    property.Set(obj, static_cast<int32_t>(static_cast<uint32_t>(reader.IntegerValue())));
  else if (token == TJsonToken::Integer && property.Kind == TPropertyKind::Cardinal)
    property.Set(obj, static_cast<uint32_t>(reader.IntegerValue()));
  else if (token == TJsonToken::Boolean && property.Kind == TPropertyKind::Boolean)
    property.Set(obj, reader.BooleanValue());
  else if (token == TJsonToken::String && property.Kind == TPropertyKind::String)
    property.Set(obj, reader.StringValue());
  else
    RaiseInvalidCast(reader, property);
}

bool IsScalarKind(TPropertyKind kind) { return kind != TPropertyKind::Object && kind != TPropertyKind::StringList; }

}  // namespace

EJsonFileError::EJsonFileError(const std::wstring& fileName, const std::string& reason, int line, int column)
    : EError(ErrorText(fileName, reason, line, column)), FFileName(fileName), FLine(line), FColumn(column) {}

// All items go on one line, separated by a comma and a space; an empty list writes [].
void WriteJsonStringList(std::wstring& writer, const TRttiStringList& list) {
  writer += L'[';
  for (size_t i = 0; i < list.size(); ++i) {
    if (i > 0)
      writer += L", ";
    WriteJsonString(writer, list[i]);
  }
  writer += L']';
}

// Each member goes on its own line at the prefix plus four spaces, with its comment line above it.
// A member that had a comment gets a blank line after its comma. The closing brace returns to the
// prefix, so a nested object closes level with its member name. An object with no properties gives
// { and } on two lines.
void WriteJsonObject(std::wstring& writer, const std::wstring& prefix, const TRttiObject& obj) {
  const std::wstring indent = prefix + Indent;
  writer += L'{';
  bool first = true;
  bool previousHadComment = false;
  for (const TPropertyInfo& property : obj.GetProperties()) {
    if (!first) {
      writer += L',';
      if (previousHadComment)
        writer += LineBreak;
    }
    writer += LineBreak;
    const TCommentAttribute* comment = property.AttributeOf<TCommentAttribute>();
    if (comment)
      writer += indent + L"// " + comment->Comment() + LineBreak;
    writer += indent + L'"' + std::wstring(property.Name) + L"\": ";
    WriteValue(writer, indent, property, obj);
    first = false;
    previousHadComment = comment != nullptr;
  }
  writer += LineBreak + prefix + L'}';
}

// The whole text is built first, so nothing is written if composing it throws.
void SaveToJsonFile(const std::wstring& fileName, const TRttiObject& obj) {
  std::wstring text;
  WriteJsonObject(text, L"", obj);
  WriteAllTextUtf8(fileName, text);
}

// Entered just after the opening bracket. The list is cleared first, so the file's items replace
// the defaults and [] leaves it empty; reading stops at the closing bracket or at the end of
// input.
void ReadJsonStringList(TJsonTokenReader& reader, TRttiStringList& list) {
  list.clear();
  while (reader.Read() && reader.TokenType() != TJsonToken::EndArray) {
    if (reader.TokenType() == TJsonToken::String)
      list.push_back(reader.StringValue());
    else
      reader.Skip();  // a non-string item, nested containers included, adds nothing
  }
}

// The last member name stays in name, and the property is looked up again for every token, so a
// value uses the name read just before it. An empty name finds no property, and its value is
// skipped. A nested call reads up to its own closing brace and returns, and this loop goes on with
// the next member. The end of input also returns here, which the caller checks.
void ReadJsonObject(TJsonTokenReader& reader, TRttiObject& obj) {
  std::wstring name;
  bool named = false;      // a member name was read; "" is a name too
  bool seenStart = false;  // the object's own opening brace is read here when the caller did not
  while (reader.Read()) {
    const TJsonToken token = reader.TokenType();
    const TPropertyInfo* property = name.empty() ? nullptr : obj.FindProperty(name);
    switch (token) {
      case TJsonToken::PropertyName:
        name = reader.StringValue();
        named = true;
        break;
      case TJsonToken::StartObject:
        // Only a brace that comes before any member name can be the object's own; after a name, it
        // is that member's value.
        if (!seenStart && !named) {
          seenStart = true;
        } else if (property && property->Kind == TPropertyKind::Object) {
          ReadJsonObject(reader, *property->GetNested(obj));
        } else if (property) {
          RaiseInvalidCast(reader, *property);
        } else {
          reader.Skip();  // an object under a name we lack goes whole, with all it holds
        }
        break;
      case TJsonToken::StartArray:
        if (property && property->Kind == TPropertyKind::StringList)
          ReadJsonStringList(reader, *property->GetList(obj));
        else if (property)
          RaiseInvalidCast(reader, *property);
        else
          reader.Skip();
        break;
      case TJsonToken::Integer:
      case TJsonToken::Float:
      case TJsonToken::String:
      case TJsonToken::Boolean:
        if (property && IsScalarKind(property->Kind))
          StoreScalar(reader, obj, *property);
        else if (property)
          RaiseInvalidCast(reader, *property);
        break;
      case TJsonToken::EndObject:
        return;
      default:
        break;  // null and anything else is ignored
    }
  }
}

void LoadFromJsonFile(const std::wstring& fileName, TRttiObject& obj) {
  WIN32_FILE_ATTRIBUTE_DATA file{};
  if (!GetFileAttributesExW(fileName.c_str(), GetFileExInfoStandard, &file)) {
    // Only a file that is not there keeps the defaults; one that cannot be reached now (a network
    // folder not yet connected, no access) must not be taken for missing and overwritten at exit.
    const DWORD error = GetLastError();
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND)
      return;
    // Position 0 leaves the line and column out of the message.
    throw EJsonFileError(fileName, "cannot be read (Windows error " + std::to_string(error) + ")", 0, 0);
  }
  std::wstring text;
  try {
    text = ReadAllText(fileName, TNoMarkEncoding::Utf8, MaxJsonFileSize);
  } catch (const EFileTooLarge&) {
    throw EJsonFileError(fileName, "is too large to be a settings file", 0, 0);
  } catch (const EFileError& error) {
    throw EJsonFileError(fileName, error.what(), 0, 0);
  }
  TJsonTokenReader reader(text);
  try {
    // One object and nothing after it: a file that holds more, or something else, may hold the user's
    // settings in a shape we do not read, and must not be taken for empty and overwritten.
    if (!reader.Read() || reader.TokenType() != TJsonToken::StartObject)
      throw EJsonFileError(fileName, "the settings are not a JSON object", reader.Line(), reader.Column());
    ReadJsonObject(reader, obj);
    // ReadJsonObject also returns at the end of input, so only a closing brace as the current
    // token shows that the object was complete. A further successful Read means text follows it.
    if (reader.TokenType() != TJsonToken::EndObject || reader.Read())
      throw EJsonFileError(fileName, "more follows the settings object", reader.Line(), reader.Column());
  } catch (const EJsonReaderError& error) {
    // Reader and cast errors become EJsonFileError; a cast error takes the reader's position at
    // the offending token.
    throw EJsonFileError(fileName, error.Reason(), error.Line(), error.Column());
  } catch (const EInvalidCast& error) {
    throw EJsonFileError(fileName, error.what(), reader.Line(), reader.Column());
  }
}

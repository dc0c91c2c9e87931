#pragma once
#include <string>

#include "platform/rtl/Errors.h"
#include "platform/rtl/JsonReader.h"
#include "platform/rtl/Rtti.h"

// Commented JSON of an object's published properties: one member per property in declaration order,
// each under a "// " line with its comment, CR LF line ends, no line break after the final "}".

// A settings file that cannot be read: names the file and, where known, the line and column.
class EJsonFileError : public EError {
public:
  EJsonFileError(const std::wstring& fileName, const std::string& reason, int line, int column);
  const std::wstring& FileName() const { return FFileName; }
  int Line() const { return FLine; }  // 0 when the fault has no position (the file could not be read)
  int Column() const { return FColumn; }

private:
  std::wstring FFileName;
  int FLine;
  int FColumn;
};

// Writes the object to the file as UTF-8 without a byte-order mark, replacing the file whole in one
// step (never leaving it half written). Raises EFileError when it cannot.
void SaveToJsonFile(const std::wstring& fileName, const TRttiObject& obj);

// Applies the members of the file to the object; does nothing when the file does not exist. Members
// the file lacks keep their values, members the object lacks are skipped. Raises EJsonFileError for a
// file that is not JSON or holds a value that does not fit its property; members read before the
// fault keep their new values.
void LoadFromJsonFile(const std::wstring& fileName, TRttiObject& obj);

// Appends the object at the writer's position; its members are indented by prefix plus four spaces.
void WriteJsonObject(std::wstring& writer, const std::wstring& prefix, const TRttiObject& obj);
// Appends a string list on one line: ["a", "b"].
void WriteJsonStringList(std::wstring& writer, const TRttiStringList& list);

// Reads members into the object until the end of the object or of the input (EInvalidCast for a
// value that does not fit its property).
void ReadJsonObject(TJsonTokenReader& reader, TRttiObject& obj);
// Replaces the list by the string values up to the end of the array.
void ReadJsonStringList(TJsonTokenReader& reader, TRttiStringList& list);

#pragma once
#include <string>
#include <string_view>

// How to decode a file that has no byte-order mark.
enum class TNoMarkEncoding { Utf8, AnsiCodePage };

// Reads a whole file as text. A byte-order mark selects UTF-8, UTF-16 LE or UTF-16 BE and is removed;
// without one the text is decoded as `noMark` says. Raises EFileError when the file cannot be read.
std::wstring ReadAllText(const std::wstring& fileName, TNoMarkEncoding noMark = TNoMarkEncoding::Utf8);

// Reads a whole file as it is. Raises EFileError when the file cannot be read.
std::string ReadAllBytes(const std::wstring& fileName);

// Decodes bytes as ReadAllText does.
std::wstring DecodeText(std::string_view bytes, TNoMarkEncoding noMark = TNoMarkEncoding::Utf8);

// Writes text as UTF-8 without a byte-order mark, replacing the file whole. The text goes to a
// temporary file in the same folder first ("<file>.<process id>-<n>.tmp"), which then replaces the
// target in one step: a failure leaves the old file as it was, never a truncated one. Raises EFileError
// on failure.
void WriteAllTextUtf8(const std::wstring& fileName, std::wstring_view text);

// Removes the temporary files that saves of the file left behind when their process was ended before
// it could move them into place (those of running processes stay); returns how many were removed.
int RemoveLeftoverTempFiles(const std::wstring& fileName);

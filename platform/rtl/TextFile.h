#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// The most that the whole-file reads take unless told otherwise.
constexpr uint64_t MaxWholeFileSize = 0x7FFFFFFF;

// How to decode a file that has no byte-order mark.
enum class TNoMarkEncoding { Utf8, AnsiCodePage };

// Reads a whole file as text. A byte-order mark selects UTF-8, UTF-16 LE or UTF-16 BE and is removed;
// without one the text is decoded as `noMark` says. Raises EFileError when the file cannot be read, and
// EFileTooLarge, reading nothing, when it holds more than maxSize bytes.
std::wstring ReadAllText(const std::wstring& fileName, TNoMarkEncoding noMark = TNoMarkEncoding::Utf8,
                         uint64_t maxSize = MaxWholeFileSize);

// Reads a whole file as it is. Raises EFileError when the file cannot be read, and EFileTooLarge, reading
// nothing, when it holds more than maxSize bytes.
std::string ReadAllBytes(const std::wstring& fileName, uint64_t maxSize = MaxWholeFileSize);

// True when fileName is a file of more than maxSize bytes (false when it cannot be looked at).
bool IsFileLargerThan(const std::wstring& fileName, uint64_t maxSize);

// Decodes bytes as ReadAllText does.
std::wstring DecodeText(std::string_view bytes, TNoMarkEncoding noMark = TNoMarkEncoding::Utf8);

// Writes text as UTF-8 without a byte-order mark, replacing the file whole. The text goes to a
// temporary file in the same folder first ("<file>.<process id>-<n>.tmp"), which then replaces the
// target in one step: a failure leaves the old file as it was, never a truncated one. Raises EFileError
// on failure.
void WriteAllTextUtf8(const std::wstring& fileName, std::wstring_view text);
// Writes bytes as they are, replacing the file whole in the same way.
void WriteAllBytes(const std::wstring& fileName, std::string_view bytes);

// Removes the temporary files that saves of the file left behind when their process was ended before
// it could move them into place (those of running processes stay); returns how many were removed.
int RemoveLeftoverTempFiles(const std::wstring& fileName);

/*
 * Reads whole files as bytes or decoded text, and writes whole files through a temporary file that
 * then replaces the target. A read takes the size from GetFileSizeEx and refuses a file above the
 * limit before reading anything; DecodeText then picks the encoding by byte-order mark. A write
 * runs CreateTempFile, WriteBytes and MoveFileExW in that order and deletes the temporary file on
 * any failure. RemoveLeftoverTempFiles deletes temporary files whose names TempFileWriter reads as
 * ours and whose writing process no longer runs.
 */
#include "platform/rtl/TextFile.h"

#include <windows.h>

#include <algorithm>

#include "platform/rtl/Errors.h"
#include "platform/rtl/FileHandle.h"
#include "platform/rtl/Utf.h"

namespace {

std::string FileErrorText(const wchar_t* what, const std::wstring& fileName, DWORD error) {
  return Utf16ToUtf8(what) + " \"" + Utf16ToUtf8(fileName) + "\" (Windows error " +
         std::to_string(error) + ")";
}

std::wstring DecodeUtf16(std::string_view bytes, bool bigEndian) {
  std::wstring text;
  text.reserve(bytes.size() / 2 + 1);
  // Each two bytes make one unit: "41 00" is 'A' little-endian, "00 41" big-endian.
  for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
    const auto first = static_cast<uint8_t>(bytes[i]);
    const auto second = static_cast<uint8_t>(bytes[i + 1]);
    text += static_cast<wchar_t>(bigEndian ? (first << 8 | second) : (second << 8 | first));
  }
  if (bytes.size() % 2 != 0)
    text += L'\xFFFD';  // a lone trailing byte is no character
  return text;
}

std::wstring DecodeAnsi(std::string_view bytes) {
  if (bytes.empty())
    return {};
  // The first call only measures the result in UTF-16 units; the second converts into a string of
  // that length.
  const int length = MultiByteToWideChar(CP_ACP, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
  std::wstring text(length, L'\0');
  MultiByteToWideChar(CP_ACP, 0, bytes.data(), static_cast<int>(bytes.size()), text.data(), length);
  return text;
}

bool StartsWith(std::string_view bytes, std::string_view mark) { return bytes.substr(0, mark.size()) == mark; }

// The temporary file a save writes first, named after the target and the writing process so that a
// later start can tell a leftover of ours from anything else: "settings.json.1234-0.tmp".
std::wstring TempFileName(const std::wstring& fileName, DWORD processId, int attempt) {
  return fileName + L"." + std::to_wstring(processId) + L"-" + std::to_wstring(attempt) + L".tmp";
}

bool IsDigits(std::wstring_view text) {
  return !text.empty() && text.size() <= 10 && text.find_first_not_of(L"0123456789") == std::wstring_view::npos;
}

// The process id in a temporary name of ours for the target; 0 when the name is not one.
DWORD TempFileWriter(std::wstring_view name, std::wstring_view targetName) {
  // A name of ours is the target name, a dot, at least one character and ".tmp", the target and
  // suffix compared without regard to case.
  const std::wstring_view suffix = L".tmp";
  if (name.size() <= targetName.size() + 1 + suffix.size() ||
      _wcsnicmp(name.data(), targetName.data(), targetName.size()) != 0 || name[targetName.size()] != L'.' ||
      _wcsicmp(name.data() + name.size() - suffix.size(), suffix.data()) != 0)
    return 0;
  const std::wstring_view middle =
      name.substr(targetName.size() + 1, name.size() - targetName.size() - 1 - suffix.size());
  // Splits at the first dash: "settings.json.1234-0.tmp" leaves "1234-0" and gives process 1234;
  // "settings.json.old.tmp" has no dash and gives 0. Each side must be 1 to 10 digits.
  const size_t dash = middle.find(L'-');
  if (dash == std::wstring_view::npos || !IsDigits(middle.substr(0, dash)) || !IsDigits(middle.substr(dash + 1)))
    return 0;
  return static_cast<DWORD>(std::wcstoul(std::wstring(middle.substr(0, dash)).c_str(), nullptr, 10));
}

bool ProcessRuns(DWORD processId) {
  // When the process cannot be opened it counts as not running, so its file is removed.
  const HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, processId);
  if (!process)
    return false;
  // A zero timeout only asks: the handle is signalled once the process has exited, so a timeout
  // means it still runs.
  const bool runs = WaitForSingleObject(process, 0) == WAIT_TIMEOUT;
  CloseHandle(process);
  return runs;
}

// Creates a temporary file of ours beside the target; never one that exists.
TFileHandle CreateTempFile(const std::wstring& fileName, std::wstring& tempName) {
  constexpr int MaxAttempts = 100;
  for (int attempt = 0; attempt < MaxAttempts; ++attempt) {
    tempName = TempFileName(fileName, GetCurrentProcessId(), attempt);
    // CREATE_NEW fails rather than overwrite, and share mode 0 keeps others out while the file is
    // written; an existing name moves on to the next attempt, any other error ends the save.
    TFileHandle file(
        CreateFileW(tempName.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (file)
      return file;
    const DWORD error = GetLastError();
    if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS)
      throw EFileError(FileErrorText(L"cannot create a file beside", fileName, error));
  }
  // Every name from attempt 0 to 99 exists.
  throw EFileError(FileErrorText(L"cannot create a file beside", fileName, ERROR_FILE_EXISTS));
}

void WriteBytes(TFileHandle& file, const std::wstring& fileName, std::string_view bytes) {
  DWORD written = 0;
  if (!bytes.empty() &&
      (!WriteFile(file.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) ||
       written != bytes.size()))
    throw EFileError(FileErrorText(L"cannot write", fileName, GetLastError()));
  // Flushing, even after an empty write, puts the bytes on disk before the rename makes them the
  // target's content.
  if (!FlushFileBuffers(file.Get()))
    throw EFileError(FileErrorText(L"cannot write", fileName, GetLastError()));
}

}  // namespace

std::wstring DecodeText(std::string_view bytes, TNoMarkEncoding noMark) {
  if (StartsWith(bytes, "\xEF\xBB\xBF"))
    return Utf8ToUtf16(bytes.substr(3));
  if (StartsWith(bytes, "\xFF\xFE"))
    return DecodeUtf16(bytes.substr(2), false);
  if (StartsWith(bytes, "\xFE\xFF"))
    return DecodeUtf16(bytes.substr(2), true);
  return noMark == TNoMarkEncoding::Utf8 ? Utf8ToUtf16(bytes) : DecodeAnsi(bytes);
}

std::string ReadAllBytes(const std::wstring& fileName, uint64_t maxSize) {
  // Shared for deleting too: another program may rename or replace the file while it is read.
  TFileHandle file(CreateFileW(fileName.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                               nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file)
    throw EFileError(FileErrorText(L"cannot open", fileName, GetLastError()));
  LARGE_INTEGER size{};
  if (!GetFileSizeEx(file.Get(), &size))
    throw EFileError(FileErrorText(L"cannot read", fileName, GetLastError()));
  // Capping maxSize at MaxWholeFileSize keeps the size within the one DWORD that the single
  // ReadFile below takes.
  if (static_cast<uint64_t>(size.QuadPart) > std::min(maxSize, MaxWholeFileSize))
    throw EFileTooLarge("the file \"" + Utf16ToUtf8(fileName) + "\" is too large to be read whole");
  std::string bytes(static_cast<size_t>(size.QuadPart), '\0');
  DWORD read = 0;
  if (!bytes.empty() && !ReadFile(file.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr))
    throw EFileError(FileErrorText(L"cannot read", fileName, GetLastError()));
  // A file that shrank since its size was taken gives fewer bytes; the string is trimmed to what
  // was read.
  bytes.resize(read);
  return bytes;
}

std::wstring ReadAllText(const std::wstring& fileName, TNoMarkEncoding noMark, uint64_t maxSize) {
  return DecodeText(ReadAllBytes(fileName, maxSize), noMark);
}

bool IsFileLargerThan(const std::wstring& fileName, uint64_t maxSize) {
  WIN32_FILE_ATTRIBUTE_DATA file{};
  if (!GetFileAttributesExW(fileName.c_str(), GetFileExInfoStandard, &file))
    return false;
  // Joins the two 32-bit halves of the size; a failed lookup counts as not larger.
  return (static_cast<uint64_t>(file.nFileSizeHigh) << 32 | file.nFileSizeLow) > maxSize;
}

void WriteAllTextUtf8(const std::wstring& fileName, std::wstring_view text) {
  WriteAllBytes(fileName, Utf16ToUtf8(text));
}

void WriteAllBytes(const std::wstring& fileName, std::string_view bytes) {
  std::wstring tempName;
  // The temporary file sits beside the target, so MoveFileExW, which crosses volumes only with
  // MOVEFILE_COPY_ALLOWED, can rename it in place.
  TFileHandle file = CreateTempFile(fileName, tempName);
  try {
    WriteBytes(file, tempName, bytes);
    // Closed before the move: the file was opened with no sharing, so it could not be renamed
    // while open.
    file.Reset();
    // MOVEFILE_WRITE_THROUGH returns only once the move is on disk.
    if (!MoveFileExW(tempName.c_str(), fileName.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
      throw EFileError(FileErrorText(L"cannot replace", fileName, GetLastError()));
  } catch (...) {
    // The handle is closed first so that the temporary file can be deleted; the error then goes on
    // to the caller.
    file.Reset();
    DeleteFileW(tempName.c_str());
    throw;
  }
}

int RemoveLeftoverTempFiles(const std::wstring& fileName) {
  // "C:\app\settings.json" gives folder "C:\app\" and name "settings.json"; a bare name has an
  // empty folder and is looked for in the current directory.
  const size_t slash = fileName.find_last_of(L"\\/");
  const std::wstring folder = slash == std::wstring::npos ? std::wstring() : fileName.substr(0, slash + 1);
  const std::wstring targetName = fileName.substr(folder.size());
  WIN32_FIND_DATAW found;
  // The wildcard only narrows the search; TempFileWriter checks each found name against the exact
  // form.
  const HANDLE search = FindFirstFileW((fileName + L".*.tmp").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE)
    return 0;
  int removed = 0;
  do {
    const DWORD writer = TempFileWriter(found.cFileName, targetName);
    // A save under way in a running process is left alone.
    if (writer != 0 && !(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && !ProcessRuns(writer) &&
        DeleteFileW((folder + found.cFileName).c_str()))
      ++removed;
  } while (FindNextFileW(search, &found));
  FindClose(search);
  return removed;
}

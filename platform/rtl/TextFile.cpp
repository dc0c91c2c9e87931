#include "platform/rtl/TextFile.h"

#include <windows.h>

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
  const int length = MultiByteToWideChar(CP_ACP, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
  std::wstring text(length, L'\0');
  MultiByteToWideChar(CP_ACP, 0, bytes.data(), static_cast<int>(bytes.size()), text.data(), length);
  return text;
}

bool StartsWith(std::string_view bytes, std::string_view mark) { return bytes.substr(0, mark.size()) == mark; }

std::wstring FolderOf(const std::wstring& fileName) {
  const size_t slash = fileName.find_last_of(L"\\/");
  return slash == std::wstring::npos ? L"." : fileName.substr(0, slash + 1);
}

void WriteBytes(const std::wstring& fileName, const std::string& bytes) {
  TFileHandle file(CreateFileW(fileName.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file)
    throw EFileError(FileErrorText(L"cannot create", fileName, GetLastError()));
  DWORD written = 0;
  if (!bytes.empty() &&
      (!WriteFile(file.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) ||
       written != bytes.size()))
    throw EFileError(FileErrorText(L"cannot write", fileName, GetLastError()));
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

std::wstring ReadAllText(const std::wstring& fileName, TNoMarkEncoding noMark) {
  TFileHandle file(CreateFileW(fileName.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                               OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file)
    throw EFileError(FileErrorText(L"cannot open", fileName, GetLastError()));
  LARGE_INTEGER size{};
  if (!GetFileSizeEx(file.Get(), &size))
    throw EFileError(FileErrorText(L"cannot read", fileName, GetLastError()));
  if (size.QuadPart > 0x7FFFFFFF)
    throw EFileError("the file \"" + Utf16ToUtf8(fileName) + "\" is too large to be read as text");
  std::string bytes(static_cast<size_t>(size.QuadPart), '\0');
  DWORD read = 0;
  if (!bytes.empty() && !ReadFile(file.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr))
    throw EFileError(FileErrorText(L"cannot read", fileName, GetLastError()));
  bytes.resize(read);
  return DecodeText(bytes, noMark);
}

void WriteAllTextUtf8(const std::wstring& fileName, std::wstring_view text) {
  wchar_t tempName[MAX_PATH + 1] = {};
  if (GetTempFileNameW(FolderOf(fileName).c_str(), L"tg", 0, tempName) == 0)
    throw EFileError(FileErrorText(L"cannot create a file beside", fileName, GetLastError()));
  try {
    WriteBytes(tempName, Utf16ToUtf8(text));
    if (!MoveFileExW(tempName, fileName.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
      throw EFileError(FileErrorText(L"cannot replace", fileName, GetLastError()));
  } catch (...) {
    DeleteFileW(tempName);
    throw;
  }
}

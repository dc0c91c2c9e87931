/*
 * Finds where the program's data files live and makes sure their folder exists. GetDataFilePath
 * looks for a "portable" file beside the executable, found through GetProgramFolder and IsFile.
 * Without it, the path is the shell's application-data folder from GetSpecialFolderPath plus the
 * executable's base name; ForceFolders creates that chain of folders and the file name is
 * appended. Nothing is cached, so each call asks the file system and the shell again.
 */
#include "core/AppData.h"

#include <windows.h>
#include <shlobj.h>

#include "platform/rtl/ModulePath.h"

namespace {

// Adds the backslash only when it is missing, so an empty path becomes "\" rather than staying
// empty.
std::wstring WithTrailingBackslash(std::wstring path) {
  if (path.empty() || path.back() != L'\\')
    path += L'\\';
  return path;
}

bool IsFile(const std::wstring& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool IsFolder(const std::wstring& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// Creates a folder and its missing parents; failures show later, when a file in it is used.
void ForceFolders(const std::wstring& folder) {
  if (folder.empty() || IsFolder(folder))
    return;
  // Recurses on the parent first so each level exists before its child is created: "C:\A\B"
  // recurses to "C:\A" and then to "C:", which has no separator and ends the recursion. A
  // separator at position 0 also stops it.
  const size_t slash = folder.find_last_of(L"\\/");
  if (slash != std::wstring::npos && slash > 0)
    ForceFolders(folder.substr(0, slash));
  CreateDirectoryW(folder.c_str(), nullptr);
}

std::wstring ExecutableBaseName() {
  const std::wstring path = GetExecutablePath();
  // With no separator, find_last_of returns npos and npos + 1 wraps to 0, so the whole path is
  // kept. Only the last dot is cut below, so "app.v2.exe" gives "app.v2".
  std::wstring name = path.substr(path.find_last_of(L"\\/") + 1);
  if (const size_t dot = name.find_last_of(L'.'); dot != std::wstring::npos)
    name.erase(dot);
  return name;
}

}  // namespace

std::wstring GetSpecialFolderPath(int csidl) {
  try {
    PIDLIST_ABSOLUTE items = nullptr;
    if (FAILED(SHGetFolderLocation(nullptr, csidl, nullptr, 0, &items)) || !items)
      return {};
    wchar_t path[MAX_PATH] = {};
    const bool converted = SHGetPathFromIDListW(items, path);
    IMalloc* allocator = nullptr;
    if (SUCCEEDED(SHGetMalloc(&allocator)) && allocator) {
      allocator->Free(items);
      allocator->Release();
    }
    return converted ? std::wstring(path) : std::wstring();
  } catch (...) {
    return {};
  }
}

std::wstring GetProgramFolder() {
  const std::wstring path = GetExecutablePath();
  const size_t slash = path.find_last_of(L"\\/");
  return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash + 1);
}

std::wstring GetDataFilePath(const std::wstring& fileName) {
  const std::wstring programFolder = GetProgramFolder();
  if (IsFile(programFolder + L"portable"))
    return programFolder + fileName;

  // An empty special folder leaves "\<name>": a folder at the root of the current drive.
  const std::wstring dataFolder = WithTrailingBackslash(GetSpecialFolderPath(CSIDL_APPDATA)) + ExecutableBaseName();
  ForceFolders(dataFolder);
  return WithTrailingBackslash(dataFolder) + fileName;
}

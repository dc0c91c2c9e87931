/*
 * Creates a uniquely named folder under the temporary folder for each object and removes it, with
 * everything in it, when the object dies. The free functions read, write and delete files for
 * tests.
 */
#include "tests/common/TempFolder.h"

#include <windows.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "platform/rtl/TextFile.h"

TTempFolder::TTempFolder() {
  wchar_t temp[MAX_PATH + 1] = {};
  GetTempPathW(MAX_PATH, temp);
  // Shared by every TTempFolder of the process, so each new object tries the next number. The
  // process id in the name, as in tapglow-test-4120-3\, keeps parallel test processes apart, and a
  // name left from an earlier run is passed over.
  static unsigned counter = 0;
  for (;;) {
    FPath = std::wstring(temp) + L"tapglow-test-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
            std::to_wstring(++counter) + L"\\";
    if (CreateDirectoryW(FPath.c_str(), nullptr))
      return;
    // Only an existing folder moves on to the next number; any other failure throws.
    if (GetLastError() != ERROR_ALREADY_EXISTS)
      throw std::runtime_error("cannot create a temporary folder");
  }
}

TTempFolder::~TTempFolder() { DeleteFolderTree(FPath); }

// Depth first: files and subfolders go before the folder itself. Failures are ignored, so a file
// in use stays behind, and its folder with it.
void DeleteFolderTree(const std::wstring& folder) {
  std::wstring base = folder;
  if (!base.empty() && base.back() != L'\\')
    base += L'\\';
  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileW((base + L"*").c_str(), &found);
  if (search != INVALID_HANDLE_VALUE) {
    do {
      const std::wstring name = found.cFileName;
      if (name == L"." || name == L"..")
        continue;
      if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
        DeleteFolderTree(base + name);
      else
        DeleteFileW((base + name).c_str());
    } while (FindNextFileW(search, &found));
    FindClose(search);
  }
  RemoveDirectoryW(base.c_str());
}

std::string ReadFileBytes(const std::wstring& fileName) {
  // Opened as the program opens its files, sharing even deletion: a file that another process has just
  // renamed into place still opens while the rename's own handle is being closed.
  try {
    return ReadAllBytes(fileName);
  } catch (const std::exception&) {
    return {};
  }
}

void WriteFileBytes(const std::wstring& fileName, std::string_view bytes) {
  // Creates or truncates the file; failures are not reported.
  std::ofstream out(std::filesystem::path(fileName), std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

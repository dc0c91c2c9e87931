#pragma once
#include <string>
#include <string_view>

// A fresh folder under the temporary folder, deleted with everything in it at the end of the test.
class TTempFolder {
public:
  TTempFolder();
  ~TTempFolder();
  TTempFolder(const TTempFolder&) = delete;
  TTempFolder& operator=(const TTempFolder&) = delete;

  // The folder with a trailing backslash.
  const std::wstring& Path() const { return FPath; }
  std::wstring File(std::wstring_view name) const { return FPath + std::wstring(name); }

private:
  std::wstring FPath;
};

// Whole-file helpers for tests: raw bytes in and out.
std::string ReadFileBytes(const std::wstring& fileName);
void WriteFileBytes(const std::wstring& fileName, std::string_view bytes);
// Deletes a folder and everything in it; absent folders are fine.
void DeleteFolderTree(const std::wstring& folder);

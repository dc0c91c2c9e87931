#include <gtest/gtest.h>
#include <windows.h>
#include <shlobj.h>

#include "core/AppData.h"
#include "tests/common/TempFolder.h"

namespace {

bool Exists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// The data folder depends on what lies beside the test executable, so each test sets that up and
// clears it again.
class DataFolder : public testing::Test {
protected:
  void SetUp() override {
    FProgramFolder = GetProgramFolder();
    FAppDataFolder = GetSpecialFolderPath(CSIDL_APPDATA) + L"\\tapglow_core_tests";
    RemoveMarkers();
    DeleteFolderTree(FAppDataFolder);
  }
  void TearDown() override {
    RemoveMarkers();
    DeleteFolderTree(FAppDataFolder);
  }
  void RemoveMarkers() {
    DeleteFileW((FProgramFolder + L"portable").c_str());
    RemoveDirectoryW((FProgramFolder + L"portable").c_str());
  }

  std::wstring FProgramFolder;
  std::wstring FAppDataFolder;
};

TEST_F(DataFolder, SpecialFolderIsFound) {
  EXPECT_TRUE(Exists(GetSpecialFolderPath(CSIDL_APPDATA)));
  EXPECT_EQ(GetSpecialFolderPath(0x7FFF), L"");  // no such folder: empty, no error
}

TEST_F(DataFolder, IsCreatedUnderApplicationDataAndNamedAfterTheExecutable) {
  ASSERT_FALSE(Exists(FAppDataFolder));
  EXPECT_EQ(GetDataFilePath(L"settings.json"), FAppDataFolder + L"\\settings.json");
  EXPECT_TRUE(Exists(FAppDataFolder));
  EXPECT_EQ(GetDataFilePath(L"form.ini"), FAppDataFolder + L"\\form.ini");
}

TEST_F(DataFolder, APortableFileKeepsDataBesideTheProgram) {
  WriteFileBytes(FProgramFolder + L"portable", "");
  EXPECT_EQ(GetDataFilePath(L"settings.json"), FProgramFolder + L"settings.json");
  EXPECT_FALSE(Exists(FAppDataFolder));
}

TEST_F(DataFolder, AFolderNamedPortableDoesNotCount) {
  ASSERT_TRUE(CreateDirectoryW((FProgramFolder + L"portable").c_str(), nullptr));
  EXPECT_EQ(GetDataFilePath(L"settings.json"), FAppDataFolder + L"\\settings.json");
}

}  // namespace

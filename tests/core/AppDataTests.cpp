#include <gtest/gtest.h>
#include <windows.h>
#include <shlobj.h>

#include <cstdlib>

#include "core/AppData.h"
#include "platform/rtl/ModulePath.h"
#include "tests/common/TempFolder.h"
#include "tests/common/TestChild.h"

namespace {

constexpr char InCopyVariable[] = "TAPGLOW_DATA_FOLDER_COPY";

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

// The tests that put a "portable" marker beside the executable. Beside the shared test executables, the
// marker would move the data files of the tests that run at the same time in other executables: these
// run in a copy of this executable, in a folder of its own (DataFolder.MarkerTestsRunInACopyOfTheirOwn).
class DataFolderInCopy : public DataFolder {
protected:
  void SetUp() override {
    if (!std::getenv(InCopyVariable))
      GTEST_SKIP() << "runs only in the copy that DataFolder.MarkerTestsRunInACopyOfTheirOwn starts";
    DataFolder::SetUp();
  }
  void TearDown() override {
    if (!IsSkipped())
      DataFolder::TearDown();
  }
};

TEST_F(DataFolderInCopy, APortableFileKeepsDataBesideTheProgram) {
  WriteFileBytes(FProgramFolder + L"portable", "");
  EXPECT_EQ(GetDataFilePath(L"settings.json"), FProgramFolder + L"settings.json");
  EXPECT_FALSE(Exists(FAppDataFolder));
}

TEST_F(DataFolderInCopy, AFolderNamedPortableDoesNotCount) {
  ASSERT_TRUE(CreateDirectoryW((FProgramFolder + L"portable").c_str(), nullptr));
  EXPECT_EQ(GetDataFilePath(L"settings.json"), FAppDataFolder + L"\\settings.json");
}

TEST_F(DataFolder, MarkerTestsRunInACopyOfTheirOwn) {
  const TTempFolder folder;
  const std::wstring executable = GetExecutablePath();
  const std::wstring copy = folder.File(executable.substr(executable.find_last_of(L'\\') + 1));
  ASSERT_TRUE(CopyFileW(executable.c_str(), copy.c_str(), FALSE));
  SetEnvironmentVariableA(InCopyVariable, "1");
  const DWORD exitCode = RunTestExecutable(copy, L"DataFolderInCopy.*");
  SetEnvironmentVariableA(InCopyVariable, nullptr);
  EXPECT_EQ(exitCode, 0u) << "a test of the portable marker failed in the copy";
  EXPECT_FALSE(Exists(FProgramFolder + L"portable")) << "the marker was left beside the shared executables";
}

}  // namespace

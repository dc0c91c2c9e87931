// Tapglow.exe's version resource, read back as Windows reads it where it lists programs: it names the
// program and its maker as the About page does.
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "shell/FrameAbout.h"
#include "tests/common/ProgramRun.h"
#include "toolkit/Win11Painter.h"
#include "toolkit/ZelFontUtils.h"
#include "toolkit/ZelTextBlock.h"

namespace {

// Before each test, SetUp copies the built program's whole version block into FData. Text and
// Fixed then query that buffer, so every pointer VerQueryValueW hands back points into FData and
// is valid only while the fixture lives.
class VersionResource : public testing::Test {
protected:
  void SetUp() override {
    const std::wstring program = BuiltProgramFolder() + L"Tapglow.exe";
    DWORD ignored = 0;
    // A size of zero means the file has no version resource or could not be read; the fatal
    // assertion then ends SetUp, and Google Test skips the test body.
    const DWORD size = GetFileVersionInfoSizeW(program.c_str(), &ignored);
    ASSERT_GT(size, 0u) << "Tapglow.exe has no version resource";
    FData.resize(size);
    ASSERT_TRUE(GetFileVersionInfoW(program.c_str(), 0, size, FData.data()));
  }

  // The value of a string of the U.S. English, Unicode block; empty when it is missing.
  std::wstring Text(const std::wstring& name) {
    void* value = nullptr;
    UINT length = 0;
    const std::wstring path = L"\\StringFileInfo\\040904B0\\" + name;
    // A value that exists but has zero length is treated as missing too, so both cases give the
    // empty string.
    if (!VerQueryValueW(FData.data(), path.c_str(), &value, &length) || length == 0)
      return L"";
    // The characters are copied up to their terminator into the returned string, so the result
    // does not point into FData.
    return static_cast<const wchar_t*>(value);
  }

  const VS_FIXEDFILEINFO& Fixed() {
    void* value = nullptr;
    UINT length = 0;
    EXPECT_TRUE(VerQueryValueW(FData.data(), L"\\", &value, &length));
    EXPECT_EQ(length, sizeof(VS_FIXEDFILEINFO));
    return *static_cast<const VS_FIXEDFILEINFO*>(value);
  }

  std::vector<BYTE> FData;
};

// Builds major.minor.build from the high and low words of the high DWORD and the high word of the
// low one; the revision is dropped. For example, 0x00020003 and 0x00040005 give "2.3.4".
std::wstring DottedVersion(DWORD high, DWORD low) {
  return std::to_wstring(HIWORD(high)) + L"." + std::to_wstring(LOWORD(high)) + L"." + std::to_wstring(HIWORD(low));
}

struct TAboutTexts {
  std::wstring Name, Version, Legal;
};

// The About form is destroyed at the end of the inner block, before the painter and font utilities
// it was built with are finalized.
TAboutTexts AboutPageTexts() {
  InitializeFontUtils();
  InitializeWin11Painter();
  TAboutTexts texts;
  {
    auto about = std::make_unique<TfrmAbout>(nullptr);
    texts = {about->lblName->Caption(), about->lblVersion->Caption(), about->lblCopyRight->Caption()};
  }
  FinalizeWin11Painter();
  FinalizeFontUtils();
  return texts;
}

TEST_F(VersionResource, NamesTheProgramAndItsMakerAsTheAboutPageDoes) {
  const TAboutTexts about = AboutPageTexts();
  EXPECT_EQ(Text(L"FileDescription"), L"Tapglow");
  EXPECT_EQ(Text(L"ProductName"), about.Name);
  EXPECT_EQ(Text(L"LegalCopyright"), about.Legal);
  const std::wstring company = Text(L"CompanyName");
  EXPECT_FALSE(company.empty());
  EXPECT_NE(about.Legal.find(company), std::wstring::npos) << "the legal line names the maker";
  EXPECT_EQ(Text(L"OriginalFilename"), L"Tapglow.exe");
}

TEST_F(VersionResource, FileAndProductVersionAreOneVersionThatTheAboutPageShows) {
  const VS_FIXEDFILEINFO& fixed = Fixed();
  EXPECT_EQ(fixed.dwSignature, 0xFEEF04BDu);
  EXPECT_EQ(fixed.dwFileVersionMS, fixed.dwProductVersionMS);
  EXPECT_EQ(fixed.dwFileVersionLS, fixed.dwProductVersionLS);
  EXPECT_EQ(fixed.dwFileType, static_cast<DWORD>(VFT_APP));
  const std::wstring dotted = DottedVersion(fixed.dwFileVersionMS, fixed.dwFileVersionLS);
  EXPECT_EQ(Text(L"FileVersion"), dotted);
  EXPECT_EQ(Text(L"ProductVersion"), dotted);
  // The About page shows major and minor only, so version 2.3.4 must read "Version 2.3" there.
  const std::wstring shortVersion =
      std::to_wstring(HIWORD(fixed.dwFileVersionMS)) + L"." + std::to_wstring(LOWORD(fixed.dwFileVersionMS));
  EXPECT_EQ(AboutPageTexts().Version, L"Version " + shortVersion);
}

}  // namespace

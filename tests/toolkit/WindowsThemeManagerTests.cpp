/*
 * Tests TWindowsThemeManager against a Personalize key of the test's own under HKEY_CURRENT_USER,
 * named with the process id. The fixture writes values with the raw registry API, runs the manager
 * on the same path and reads the values back. The destructor opens the key to everyone again and
 * deletes the test root. The tests cover the answers, values of another type, a missing key,
 * writes and a read-only key.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <sddl.h>

#include <optional>
#include <string>

#include "platform/rtl/RegistryKey.h"
#include "toolkit/WindowsThemeManager.h"

namespace {

constexpr const wchar_t* TestRoot = L"Software\\Tapglow Tests";

// A Personalize key of the test's own under HKEY_CURRENT_USER, deleted at the end.
class WindowsThemeManagerTest : public testing::Test {
protected:
  // FManager is declared after FPath, so it is built from the finished path.
  WindowsThemeManagerTest()
      : FPath(std::wstring(TestRoot) + L"\\Personalize " + std::to_wstring(GetCurrentProcessId())), FManager(FPath) {}
  // A test may leave the key readable only, which would block deletion, so full access for
  // everyone is granted first. Then the whole tree under TestRoot is deleted.
  ~WindowsThemeManagerTest() override {
    SetKeySecurity(L"D:P(A;;KA;;;WD)");
    RegDeleteTreeW(HKEY_CURRENT_USER, TestRoot);
  }

  // Replaces the key's access list (SDDL); false when the key is absent or Windows refuses.
  bool SetKeySecurity(const wchar_t* sddl) {
    // WRITE_DAC is enough to replace the access list. A missing key returns false before any
    // conversion.
    const TRegistryKey key = TRegistryKey::Open(HKEY_CURRENT_USER, FPath, WRITE_DAC);
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (!key || !ConvertStringSecurityDescriptorToSecurityDescriptorW(sddl, SDDL_REVISION_1, &descriptor, nullptr))
      return false;
    const bool set = RegSetKeySecurity(key.Get(), DACL_SECURITY_INFORMATION, descriptor) == ERROR_SUCCESS;
    // Windows allocates the converted descriptor with LocalAlloc, and it is freed here whatever
    // the set returned.
    LocalFree(descriptor);
    return set;
  }

  void CreateKey() {
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, FPath.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    RegCloseKey(key);
  }

  void SetDword(const wchar_t* name, DWORD value) {
    ASSERT_EQ(RegSetKeyValueW(HKEY_CURRENT_USER, FPath.c_str(), name, REG_DWORD, &value, sizeof(value)), ERROR_SUCCESS);
  }

  void SetString(const wchar_t* name, const std::wstring& value) {
    ASSERT_EQ(RegSetKeyValueW(HKEY_CURRENT_USER, FPath.c_str(), name, REG_SZ, value.c_str(),
                              static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t))),
              ERROR_SUCCESS);
  }

  std::optional<DWORD> GetDword(const wchar_t* name) {
    DWORD value = 0;
    DWORD size = sizeof(value);
    // RRF_RT_REG_DWORD makes a value of another type fail as well, so such a value reads as
    // nullopt, like a missing one.
    if (RegGetValueW(HKEY_CURRENT_USER, FPath.c_str(), name, RRF_RT_REG_DWORD, nullptr, &value, &size) != ERROR_SUCCESS)
      return std::nullopt;
    return value;
  }

  bool KeyExists() { return static_cast<bool>(TRegistryKey::Open(HKEY_CURRENT_USER, FPath, KEY_READ)); }

  std::wstring FPath;
  TWindowsThemeManager FManager;
};

// Each row writes or deletes the three values and then reads every answer. Only exactly 1 counts
// as on, and the overall light theme needs both apps and system to be light.
TEST_F(WindowsThemeManagerTest, AnswersFromTheStoredValues) {
  const struct {
    std::optional<DWORD> Apps, System, Transparency;
    bool AppsLight, SystemLight, Light, TransparencyOn;
  } cases[] = {
      {1, 1, 1, true, true, true, true},
      {1, 0, 0, true, false, false, false},
      {0, 1, 1, false, true, false, true},
      {2, 1, 2, false, true, false, false},  // only exactly 1 is on
      {std::nullopt, 1, std::nullopt, false, true, false, false},
      {1, std::nullopt, 1, true, false, false, true},
  };
  CreateKey();
  for (const auto& c : cases) {
    for (auto [name, value] : {std::pair{L"AppsUseLightTheme", c.Apps}, std::pair{L"SystemUsesLightTheme", c.System},
                               std::pair{L"EnableTransparency", c.Transparency}}) {
      if (value)
        SetDword(name, *value);
      else
        RegDeleteKeyValueW(HKEY_CURRENT_USER, FPath.c_str(), name);
    }
    // 99 marks a deleted value in the failure trace.
    SCOPED_TRACE(testing::Message() << "apps " << c.Apps.value_or(99) << " system " << c.System.value_or(99)
                                    << " transparency " << c.Transparency.value_or(99));
    EXPECT_EQ(FManager.AppsUseLightTheme(), c.AppsLight);
    EXPECT_EQ(FManager.SystemUsesLightTheme(), c.SystemLight);
    EXPECT_EQ(FManager.UsesLightTheme(), c.Light);
    EXPECT_EQ(FManager.UsesDarkTheme(), !c.Light);
    EXPECT_EQ(FManager.TransparencyEnabled(), c.TransparencyOn);
  }
}

// A REG_SZ "1" counts as off, so with only the system light the theme is dark.
TEST_F(WindowsThemeManagerTest, ValueOfAnotherTypeReadsAsOff) {
  CreateKey();
  SetString(L"AppsUseLightTheme", L"1");
  SetDword(L"SystemUsesLightTheme", 1);
  SetString(L"EnableTransparency", L"1");
  EXPECT_FALSE(FManager.AppsUseLightTheme());
  EXPECT_TRUE(FManager.UsesDarkTheme());
  EXPECT_FALSE(FManager.TransparencyEnabled());
}

// Without the key every answer is off, and neither setter creates the key.
TEST_F(WindowsThemeManagerTest, MissingKeyReadsDarkAndIsNeverCreated) {
  EXPECT_FALSE(FManager.AppsUseLightTheme());
  EXPECT_FALSE(FManager.SystemUsesLightTheme());
  EXPECT_FALSE(FManager.TransparencyEnabled());
  EXPECT_TRUE(FManager.UsesDarkTheme());
  FManager.SetLightTheme();
  FManager.SetDarkTheme();
  EXPECT_FALSE(KeyExists());
}

TEST_F(WindowsThemeManagerTest, SwitchesBothValues) {
  CreateKey();
  FManager.SetLightTheme();
  EXPECT_EQ(GetDword(L"SystemUsesLightTheme"), 1u);
  EXPECT_EQ(GetDword(L"AppsUseLightTheme"), 1u);
  EXPECT_TRUE(FManager.UsesLightTheme());
  FManager.SetDarkTheme();
  EXPECT_EQ(GetDword(L"SystemUsesLightTheme"), 0u);
  EXPECT_EQ(GetDword(L"AppsUseLightTheme"), 0u);
  EXPECT_TRUE(FManager.UsesDarkTheme());
  // Neither setter writes EnableTransparency.
  EXPECT_EQ(GetDword(L"EnableTransparency"), std::nullopt);
}

TEST_F(WindowsThemeManagerTest, ReadsAKeyThatGrantsOnlyReadAccess) {
  CreateKey();
  SetDword(L"AppsUseLightTheme", 1);
  SetDword(L"SystemUsesLightTheme", 1);
  SetDword(L"EnableTransparency", 1);
  // Everyone gets read access only. If full access still opens the key, the access list is not
  // enforced and the test skips.
  ASSERT_TRUE(SetKeySecurity(L"D:P(A;;KR;;;WD)"));
  if (TRegistryKey::Open(HKEY_CURRENT_USER, FPath, KEY_ALL_ACCESS))
    GTEST_SKIP() << "registry access lists are not enforced here";
  EXPECT_TRUE(FManager.UsesLightTheme());
  EXPECT_TRUE(FManager.TransparencyEnabled());
  FManager.SetDarkTheme();  // cannot open the key for writing: nothing written, nothing raised
  EXPECT_TRUE(FManager.UsesLightTheme());
}

// No answer is cached: a value changed after a read shows up in the next read.
TEST_F(WindowsThemeManagerTest, AnswersFollowChangesMadeMeanwhile) {
  CreateKey();
  SetDword(L"AppsUseLightTheme", 1);
  SetDword(L"SystemUsesLightTheme", 1);
  EXPECT_TRUE(FManager.UsesLightTheme());
  SetDword(L"AppsUseLightTheme", 0);
  EXPECT_TRUE(FManager.UsesDarkTheme());
}

}  // namespace

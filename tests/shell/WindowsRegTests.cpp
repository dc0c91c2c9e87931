#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "shell/WindowsReg.h"

namespace {

constexpr wchar_t RunKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";
// A name of the tests' own, so that the prefix's other entries are never touched.
constexpr wchar_t Name[] = L"Tapglow tests";
constexpr wchar_t Command[] = L"\"C:\\Program Files\\Tapglow\\Tapglow.exe\"";

// The Run key of the test prefix's own registry; what a test writes there is removed again.
class StartWithWindows : public testing::Test {
protected:
  void SetUp() override { RegDeleteKeyValueW(HKEY_CURRENT_USER, RunKey, Name); }
  void TearDown() override { RegDeleteKeyValueW(HKEY_CURRENT_USER, RunKey, Name); }

  static void SetRaw(DWORD type, const void* data, DWORD size) {
    ASSERT_EQ(RegSetKeyValueW(HKEY_CURRENT_USER, RunKey, Name, type, data, size), ERROR_SUCCESS);
  }
  static void SetString(const std::wstring& text) {
    SetRaw(REG_SZ, text.c_str(), static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
  }
  // The stored command; empty when the value is missing.
  static std::wstring Stored(DWORD* type = nullptr) {
    wchar_t data[1024] = {};
    DWORD size = sizeof(data);
    if (RegGetValueW(HKEY_CURRENT_USER, RunKey, Name, RRF_RT_ANY, type, data, &size) != ERROR_SUCCESS)
      return {};
    return data;
  }
  static DWORD RunValueCount() {
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, RunKey, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
      return 0;
    DWORD count = 0;
    RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &count, nullptr, nullptr, nullptr,
                     nullptr);
    RegCloseKey(key);
    return count;
  }
};

TEST_F(StartWithWindows, AddsTheQuotedCommandAndRemovesIt) {
  EXPECT_FALSE(IsInStartup(Name, Command));
  AddToStartup(Name, Command);
  EXPECT_TRUE(IsInStartup(Name, Command));
  DWORD type = 0;
  // A path with spaces stays whole only inside its quotes.
  EXPECT_EQ(Stored(&type), Command);
  EXPECT_EQ(type, DWORD{REG_SZ});
  RemoveFromStartup(Name);
  EXPECT_FALSE(IsInStartup(Name, Command));
  EXPECT_EQ(Stored(), L"");
}

TEST_F(StartWithWindows, AnotherProgramsPathCountsAndIsLeftInPlace) {
  SetString(L"\"D:\\Other copy\\Tapglow.exe\"");
  EXPECT_TRUE(IsInStartup(Name, Command));
  EXPECT_EQ(Stored(), L"\"D:\\Other copy\\Tapglow.exe\"");
}

TEST_F(StartWithWindows, RemovingAMissingValueChangesNothing) {
  const DWORD before = RunValueCount();
  RemoveFromStartup(Name);
  EXPECT_EQ(RunValueCount(), before);
  EXPECT_FALSE(IsInStartup(Name, Command));
}

TEST_F(StartWithWindows, AValueThatIsNoCommandAnswersFalse) {
  SetString(L"");
  EXPECT_FALSE(IsInStartup(Name, Command));
  const DWORD number = 1;
  SetRaw(REG_DWORD, &number, sizeof(number));
  EXPECT_FALSE(IsInStartup(Name, Command));  // unreadable as a string: false, nothing raised
  AddToStartup(Name, Command);               // and the switch can still put the program in
  EXPECT_EQ(Stored(), Command);
}

}  // namespace

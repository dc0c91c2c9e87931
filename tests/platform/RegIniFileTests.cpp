/*
 * Exercises TRegIniFile against a scratch key under HKEY_CURRENT_USER. Strings are written as
 * REG_SZ into section subkeys that are created on demand, and a missing value reads back as the
 * given default. Stored strings are returned as stored, even without a terminator or with
 * unexpanded variables. Non-string types raise ERegistryException. Deleting a missing value, or a
 * value in a missing section, is quietly accepted.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "platform/rtl/RegIniFile.h"

namespace {

// A key of its own under HKCU, removed before and after each test.
class RegIniFile : public testing::Test {
protected:
  static constexpr wchar_t Root[] = L"Software\\Tapglow platform tests";
  // Clearing before each test as well as after it means values left by an earlier run that aborted
  // cannot change the results.
  void SetUp() override { RegDeleteTreeW(HKEY_CURRENT_USER, Root); }
  void TearDown() override { RegDeleteTreeW(HKEY_CURRENT_USER, Root); }

  // Writes directly under Root\Section through the raw API, bypassing TRegIniFile, so tests can
  // store types and byte layouts it would not write; sizes are in bytes.
  static void SetRaw(const wchar_t* name, DWORD type, const void* data, DWORD size) {
    ASSERT_EQ(RegSetKeyValueW(HKEY_CURRENT_USER, (std::wstring(Root) + L"\\Section").c_str(), name, type, data, size),
              ERROR_SUCCESS);
  }
};

TEST_F(RegIniFile, WritesIntoASectionItCreatesAndReadsBack) {
  TRegIniFile registry(Root);
  EXPECT_EQ(registry.ReadString(L"Section", L"Name", L"none"), L"none");
  registry.WriteString(L"Section", L"Name", L"\"C:\\Program Files\\Tapglow\\Tapglow.exe\"");
  EXPECT_EQ(registry.ReadString(L"Section", L"Name", L""), L"\"C:\\Program Files\\Tapglow\\Tapglow.exe\"");
  DWORD type = 0;
  RegGetValueW(HKEY_CURRENT_USER, (std::wstring(Root) + L"\\Section").c_str(), L"Name", RRF_RT_ANY, &type, nullptr,
               nullptr);
  EXPECT_EQ(type, DWORD{REG_SZ});
}

TEST_F(RegIniFile, AnEmptyFileNameMeansTheRootKeyItself) {
  // With an empty file name the object is rooted at the root key itself, so the section argument
  // here carries the whole path under HKEY_CURRENT_USER.
  TRegIniFile registry(L"");
  registry.SetRootKey(HKEY_CURRENT_USER);
  registry.WriteString(std::wstring(Root) + L"\\Section", L"Name", L"value");
  EXPECT_EQ(TRegIniFile(Root).ReadString(L"Section", L"Name", L""), L"value");
}

TEST_F(RegIniFile, ReadsStringsAsStoredAndRefusesOtherTypes) {
  const wchar_t unterminated[] = {L'a', L'b', L'c'};
  SetRaw(L"Unterminated", REG_SZ, unterminated, sizeof(unterminated));
  const wchar_t expand[] = L"%TEMP%\\x";
  SetRaw(L"Expand", REG_EXPAND_SZ, expand, sizeof(expand));
  SetRaw(L"Empty", REG_SZ, L"", sizeof(wchar_t));
  const DWORD number = 1;
  SetRaw(L"Number", REG_DWORD, &number, sizeof(number));

  const TRegIniFile registry(Root);
  EXPECT_EQ(registry.ReadString(L"Section", L"Unterminated", L"d"), L"abc");
  EXPECT_EQ(registry.ReadString(L"Section", L"Expand", L"d"), L"%TEMP%\\x");
  EXPECT_EQ(registry.ReadString(L"Section", L"Empty", L"d"), L"");
  EXPECT_THROW(registry.ReadString(L"Section", L"Number", L"d"), ERegistryException);
}

TEST_F(RegIniFile, DeleteKeyRemovesOneValueAndAcceptsWhatIsMissing) {
  TRegIniFile registry(Root);
  registry.WriteString(L"Section", L"Gone", L"1");
  registry.WriteString(L"Section", L"Kept", L"2");
  registry.DeleteKey(L"Section", L"Gone");
  EXPECT_EQ(registry.ReadString(L"Section", L"Gone", L"missing"), L"missing");
  EXPECT_EQ(registry.ReadString(L"Section", L"Kept", L""), L"2");
  EXPECT_NO_THROW(registry.DeleteKey(L"Section", L"Gone"));
  EXPECT_NO_THROW(registry.DeleteKey(L"No such section", L"Gone"));
}

}  // namespace

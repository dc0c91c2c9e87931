/*
 * Tests text decoding by byte order mark with a UTF-8 or ANSI fallback, write-then-read round
 * trips, whole-file replacement, errors on held, missing and oversized files, and the UTF-8/UTF-16
 * replacement rules. Each file test works inside its own TTempFolder.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include "platform/rtl/Errors.h"
#include "platform/rtl/TextFile.h"
#include "platform/rtl/Utf.h"
#include "tests/common/TempFolder.h"

namespace {

struct TDecodeCase {
  const char* Name;
  std::string Bytes;
  std::wstring Expected;
};

// The odd-length UTF-16 case keeps K and turns the lone trailing byte into U+FFFD. The surrogate
// case's two little-endian units decode to one code point, and a mark alone decodes to an empty
// string.
TEST(TextFile, DecodesByByteOrderMark) {
  const TDecodeCase cases[] = {
      {"UTF-8 with mark", "\xEF\xBB\xBF" "K\xC3\x96", L"K\u00D6"},
      {"UTF-8 without mark", "K\xC3\x96", L"K\u00D6"},
      {"UTF-16 LE", std::string("\xFF\xFEK\0\xD6\0", 6), L"K\u00D6"},
      {"UTF-16 BE", std::string("\xFE\xFF\0K\0\xD6", 6), L"K\u00D6"},
      {"UTF-16 LE surrogate pair", std::string("\xFF\xFE\x3D\xD8\x00\xDE", 6), L"\U0001F600"},
      {"UTF-16 odd length", std::string("\xFF\xFEK\0Z", 5), L"K\uFFFD"},
      {"only a mark", "\xEF\xBB\xBF", L""},
      {"empty", "", L""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(DecodeText(c.Bytes), c.Expected) << c.Name;
}

TEST(TextFile, WithoutMarkUsesTheAnsiCodePageWhenAsked) {
  // 0xC4 is a letter in every ANSI code page that Wine and Windows default to; it must not become U+FFFD
  // as it would when read as UTF-8.
  EXPECT_EQ(DecodeText("\xC4", TNoMarkEncoding::Utf8), L"\uFFFD");
  EXPECT_NE(DecodeText("\xC4", TNoMarkEncoding::AnsiCodePage), L"\uFFFD");
  EXPECT_EQ(DecodeText("abc", TNoMarkEncoding::AnsiCodePage), L"abc");
}

TEST(TextFile, ReadsWhatItWroteAsUtf8WithoutMark) {
  TTempFolder folder;
  const std::wstring file = folder.File(L"text.txt");
  WriteAllTextUtf8(file, L"line \u00D6\r\nnext");
  EXPECT_EQ(ReadFileBytes(file), "line \xC3\x96\r\nnext");
  EXPECT_EQ(ReadAllText(file), L"line \u00D6\r\nnext");
}

// The 5000-byte file is replaced by 5 bytes with no old tail left over. The directory listing then
// counts only non-directory entries, and exactly one means no temporary file from the write
// remains.
TEST(TextFile, WriteReplacesAnExistingFileWholeAndLeavesNoTemporaryFile) {
  TTempFolder folder;
  const std::wstring file = folder.File(L"settings.json");
  WriteFileBytes(file, std::string(5000, 'x'));
  WriteAllTextUtf8(file, L"short");
  EXPECT_EQ(ReadFileBytes(file), "short");

  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileW((folder.Path() + L"*").c_str(), &found);
  int files = 0;
  do {
    if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
      ++files;
  } while (FindNextFileW(search, &found));
  FindClose(search);
  EXPECT_EQ(files, 1);
}

TEST(TextFile, FailedWriteRaisesAndKeepsTheOldFile) {
  TTempFolder folder;
  const std::wstring file = folder.File(L"locked.json");
  WriteFileBytes(file, "old content");
  {
    // Another program holds the file open without sharing: it cannot be replaced.
    HANDLE held = CreateFileW(file.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    EXPECT_THROW(WriteAllTextUtf8(file, L"new content"), EFileError);
    CloseHandle(held);
  }
  EXPECT_EQ(ReadFileBytes(file), "old content");

  // A missing parent folder also makes the write raise EFileError.
  EXPECT_THROW(WriteAllTextUtf8(folder.File(L"missing\\x.json"), L"x"), EFileError);
}

TEST(TextFile, ReadingAMissingFileRaisesWithItsName) {
  TTempFolder folder;
  try {
    ReadAllText(folder.File(L"absent.json"));
    FAIL() << "no error";
  } catch (const EFileError& error) {
    // The error text must name the file.
    EXPECT_NE(std::string(error.what()).find("absent.json"), std::string::npos) << error.what();
  }
}

TEST(TextFile, AFileAboveTheLimitIsRefusedUnread) {
  TTempFolder folder;
  const std::wstring file = folder.File(L"theme.svg");
  WriteFileBytes(file, std::string(1000, 'x'));
  // The limit is inclusive: a 1000-byte file is read with limit 1000 and refused with 999, and
  // ReadAllText applies the same limit. For a missing file, IsFileLargerThan returns false.
  EXPECT_EQ(ReadAllBytes(file, 1000).size(), 1000u);
  EXPECT_THROW(ReadAllBytes(file, 999), EFileTooLarge);
  EXPECT_THROW(ReadAllText(file, TNoMarkEncoding::Utf8, 999), EFileTooLarge);
  EXPECT_FALSE(IsFileLargerThan(file, 1000));
  EXPECT_TRUE(IsFileLargerThan(file, 999));
  EXPECT_FALSE(IsFileLargerThan(folder.File(L"absent"), 0));
  // The bytes as they are, through a temporary file.
  WriteAllBytes(file, std::string("\0\xFF\x89PNG", 6));
  EXPECT_EQ(ReadFileBytes(file), std::string("\0\xFF\x89PNG", 6));
}

TEST(Utf, InvalidSequencesBecomeReplacementCharacters) {
  const struct {
    std::string Utf8;
    std::wstring Utf16;
  } cases[] = {
      {"\x80", L"\uFFFD"},                 // stray continuation byte
      {"\xC3", L"\uFFFD"},                 // truncated sequence
      {"\xC0\x80", L"\uFFFD\uFFFD"},       // overlong encoding
      {"\xED\xA0\x80", L"\uFFFD\uFFFD\uFFFD"},  // encoded surrogate
      {"\xF0\x9F\x98\x80", L"\U0001F600"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Utf8ToUtf16(c.Utf8), c.Utf16);
  // An unpaired high surrogate becomes the three-byte UTF-8 form of U+FFFD, and the x after it is
  // kept.
  EXPECT_EQ(Utf16ToUtf8(L"\xD800x"), "\xEF\xBF\xBDx");  // unpaired surrogate
  EXPECT_EQ(Utf16ToUtf8(L"\U0001F600\u00D6"), "\xF0\x9F\x98\x80\xC3\x96");
}

}  // namespace

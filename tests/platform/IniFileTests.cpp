/*
 * Tests TIniFile against files in a fresh temporary folder. It covers integers written by hand,
 * with their accepted forms and the fallback to the default, defaults for a missing file, values
 * that read back after writing, and an exception when a write cannot be done.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "platform/rtl/IniFile.h"
#include "tests/common/TempFolder.h"

namespace {

class IniFile : public testing::Test {
protected:
  TTempFolder FFolder;
  // Declared after FFolder, so the folder exists before the path into it is built.
  std::wstring FFileName = FFolder.File(L"test.ini");
};

TEST_F(IniFile, ReadsIntegersAsTheyAreWrittenByHandOrGivesTheDefault) {
  WriteFileBytes(FFileName,
                 "[S]\r\nplain=42\r\nnegative=-17\r\nspaced=  8  \r\ndollar=$1F\r\nhex=0x10\r\nallbits=$FFFFFFFF\r\n"
                 "max=2147483647\r\nmin=-2147483648\r\nabove=2147483648\r\nbelow=-2147483649\r\nhuge=99999999999\r\n"
                 "word=abc\r\ntrailing=12abc\r\nempty=\r\nsign=-\r\nfloat=1.5\r\n");
  // $ and 0x prefixes read as hex, and $FFFFFFFF wraps to -1. Surrounding spaces are ignored.
  // Values outside 32 bits, trailing text, an empty value, a lone sign, a fraction and a missing
  // key all give the default -5.
  const TIniFile ini(FFileName);
  struct Case {
    const wchar_t* Ident;
    int Expected;
  };
  const Case cases[] = {
      {L"plain", 42},      {L"negative", -17},  {L"spaced", 8}, {L"dollar", 31}, {L"hex", 16},     {L"allbits", -1},
      {L"max", INT32_MAX}, {L"min", INT32_MIN}, {L"above", -5}, {L"below", -5},  {L"huge", -5},    {L"word", -5},
      {L"trailing", -5},   {L"empty", -5},      {L"sign", -5},  {L"float", -5},  {L"missing", -5},
  };
  for (const Case& c : cases) EXPECT_EQ(ini.ReadInteger(L"S", c.Ident, -5), c.Expected) << c.Ident;
  EXPECT_EQ(ini.ReadInteger(L"No such section", L"plain", 7), 7);
}

TEST_F(IniFile, AMissingFileReadsAsDefaults) {
  const TIniFile ini(FFolder.File(L"absent.ini"));
  EXPECT_EQ(ini.ReadString(L"S", L"K", L"default"), L"default");
  // Even INT_MAX as default comes back unchanged.
  EXPECT_EQ(ini.ReadInteger(L"S", L"K", 2147483647), 2147483647);
  EXPECT_TRUE(ini.ReadBool(L"S", L"K", true));
  EXPECT_FALSE(ini.ReadBool(L"S", L"K", false));
}

TEST_F(IniFile, WritesValuesThatReadBack) {
  {
    TIniFile ini(FFileName);
    ini.WriteBool(L"frmSettings", L"Maximized", true);
    ini.WriteInteger(L"frmSettings", L"Left", -1380);
    ini.WriteString(L"Other", L"Text", std::wstring(5000, L'x'));  // longer than a first read buffer
    ini.WriteBool(L"frmSettings", L"Flag", false);
  }
  const TIniFile ini(FFileName);
  EXPECT_TRUE(ini.ReadBool(L"frmSettings", L"Maximized", false));
  EXPECT_FALSE(ini.ReadBool(L"frmSettings", L"Flag", true));
  EXPECT_EQ(ini.ReadInteger(L"frmSettings", L"Left", 0), -1380);
  EXPECT_EQ(ini.ReadString(L"Other", L"Text", L""), std::wstring(5000, L'x'));
  // The file starts with the section header and keeps keys in write order, with booleans as 1 and
  // 0 and CRLF line ends. The Other section follows, so the match is at offset 0.
  EXPECT_EQ(ReadFileBytes(FFileName).find("[frmSettings]\r\nMaximized=1\r\nLeft=-1380\r\nFlag=0\r\n"), 0u);
}

TEST_F(IniFile, AWriteThatCannotBeDoneRaises) {
  // The folder does not exist, so the write cannot create the file and raises.
  TIniFile ini(FFolder.File(L"no such folder\\test.ini"));
  EXPECT_THROW(ini.WriteInteger(L"S", L"K", 1), EIniFileException);
}

}  // namespace

/*
 * Checks that resources linked into the test executable can be fetched both as bytes and as an
 * IStream over the same content. Name and type lookups ignore case. A missing name, type or
 * numeric ID raises EResNotFound with a message that names what was missing.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/rtl/Errors.h"
#include "platform/rtl/ResourceBytes.h"
#include "platform/rtl/ResourceStream.h"

namespace {

// The test executable links the program's resources: its pictures are PNG files.
constexpr wchar_t PictureName[] = L"LOGO";
constexpr wchar_t PictureType[] = L"PNGDATA";
constexpr unsigned char PngSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

TEST(ResourceStream, GivesTheBytesOfAResourceFromTheStart) {
  const auto bytes = GetResourceBytes(PictureName, PictureType);
  ASSERT_GT(bytes.size(), sizeof PngSignature);
  EXPECT_EQ(memcmp(bytes.data(), PngSignature, sizeof PngSignature), 0);
  // Equal data pointers show that both lookups reach the same resource memory rather than separate
  // copies.
  EXPECT_EQ(GetResourceBytes(L"logo", L"pngdata").data(), bytes.data());  // names are not case sensitive

  const TStreamPtr stream = CreateResourceStream(PictureName, PictureType);
  STATSTG stat{};
  ASSERT_EQ(stream->Stat(&stat, STATFLAG_NONAME), S_OK);
  EXPECT_EQ(stat.cbSize.QuadPart, bytes.size());
  unsigned char head[sizeof PngSignature] = {};
  ULONG read = 0;
  ASSERT_EQ(stream->Read(head, sizeof head, &read), S_OK);
  EXPECT_EQ(read, sizeof head);
  EXPECT_EQ(memcmp(head, PngSignature, sizeof head), 0);
}

TEST(ResourceStream, AMissingResourceRaisesNamingIt) {
  const struct {
    const wchar_t* Name;
    const wchar_t* Type;
    const char* Expected;
  } cases[] = {
      {L"NOSUCHPICTURE", PictureType, "NOSUCHPICTURE"},
      {PictureName, L"NOSUCHTYPE", "NOSUCHTYPE"},
      {MAKEINTRESOURCEW(4242), PictureType, "#4242"},
  };
  // A numeric ID is expected in the message as # followed by its decimal value, as with
  // MAKEINTRESOURCEW(4242) here.
  for (const auto& c : cases) {
    try {
      CreateResourceStream(c.Name, c.Type);
      ADD_FAILURE() << "no error for " << c.Expected;
    } catch (const EResNotFound& e) {
      EXPECT_NE(std::string(e.what()).find(c.Expected), std::string::npos) << e.what();
    }
    EXPECT_THROW(GetResourceBytes(c.Name, c.Type), EResNotFound) << c.Expected;
  }
}

}  // namespace

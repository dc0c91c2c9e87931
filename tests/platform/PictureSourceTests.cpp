#include "platform/gdiplus/PictureSource.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "platform/rtl/Errors.h"
#include "tests/common/TempFolder.h"

namespace {

// Bytes that differ from place to place, so that a piece read from the wrong place shows.
std::string Numbered(size_t count) {
  std::string bytes(count, '\0');
  for (size_t i = 0; i < count; ++i) bytes[i] = static_cast<char>(i * 7 + i / 251);
  return bytes;
}

std::string ReadAll(IStream& stream, ULONG piece) {
  std::string read;
  std::string buffer(piece, '\0');
  for (;;) {
    ULONG got = 0;
    const HRESULT result = stream.Read(buffer.data(), piece, &got);
    read.append(buffer, 0, got);
    if (result != S_OK || got < piece)
      return read;
  }
}

// The ranges of the source, one after another, in pieces of any size (below, at and above the read-ahead
// of a file), from memory and from a file alike.
TEST(PictureStream, ReadsItsRangesAsOneStream) {
  const std::string bytes = Numbered(300000);
  const std::vector<TByteRange> ranges{{10, 5}, {3, 2}, {100000, 70000}, {0, 0}, {299990, 10}};
  std::string expected;
  for (const TByteRange& range : ranges) expected += bytes.substr(range.At, range.Count);
  TTempFolder folder;
  WriteFileBytes(folder.File(L"picture"), bytes);
  for (const bool fromFile : {false, true}) {
    for (const ULONG piece : {1u, 7u, 4096u, 65536u, 100000u}) {
      SCOPED_TRACE(testing::Message() << (fromFile ? "file" : "memory") << ", pieces of " << piece);
      const auto source = fromFile ? PictureSourceFromFile(folder.File(L"picture")) : PictureSourceFromBytes(bytes);
      const TStreamPtr stream = OpenPictureStream(source, ranges);
      STATSTG stat{};
      ASSERT_EQ(stream->Stat(&stat, STATFLAG_NONAME), S_OK);
      EXPECT_EQ(stat.cbSize.QuadPart, expected.size());
      EXPECT_TRUE(ReadAll(*stream, piece) == expected);
      // Back to a place inside a range, through a clone, which keeps its own place.
      LARGE_INTEGER move{};
      move.QuadPart = -12;
      ASSERT_EQ(stream->Seek(move, STREAM_SEEK_END, nullptr), S_OK);
      IStream* created = nullptr;
      ASSERT_EQ(stream->Clone(&created), S_OK);
      const TStreamPtr clone(created);
      EXPECT_EQ(ReadAll(*clone, piece), expected.substr(expected.size() - 12));
      EXPECT_EQ(ReadAll(*stream, piece), expected.substr(expected.size() - 12));
      move.QuadPart = -1;
      EXPECT_NE(stream->Seek(move, STREAM_SEEK_SET, nullptr), S_OK);
    }
  }
}

// A file is read where it lies: its bytes are not held, and another program may rename or delete it
// meanwhile. Once the source is closed, a stream still held reads nothing more.
TEST(PictureStream, AFileIsNotHeldAndNeverStopsARenameOrDelete) {
  const std::string bytes = Numbered(4 << 20);
  TTempFolder folder;
  const std::wstring file = folder.File(L"picture"), moved = folder.File(L"moved");
  WriteFileBytes(file, bytes);
  const auto source = PictureSourceFromFile(file);
  EXPECT_LT(source->HeldBytes(), bytes.size() / 4);
  EXPECT_EQ(PictureSourceFromBytes(bytes)->HeldBytes(), bytes.size());
  const TStreamPtr stream = OpenPictureStream(source);
  std::string start(100, '\0');
  ULONG got = 0;
  ASSERT_EQ(stream->Read(start.data(), 100, &got), S_OK);
  EXPECT_TRUE(MoveFileW(file.c_str(), moved.c_str()));
  EXPECT_TRUE(DeleteFileW(moved.c_str()));
  source->Close();
  std::string rest(100, '\0');
  EXPECT_EQ(stream->Read(rest.data(), 100, &got), S_FALSE);
  EXPECT_EQ(got, 0u);
  EXPECT_THROW(PictureSourceFromFile(file), EFileError);
}

// A stream given a limit ends once the limit has ended, as a file that ends there: a decoder inside one
// long call runs out of bytes. It is asked only on the thread that opened the stream, whose processor
// time a limit counts.
TEST(PictureStream, EndsOnceItsLimitHasEnded) {
  const std::string bytes = Numbered(100000);
  std::atomic<bool> goOn = true;
  std::atomic<int> looksElsewhere = 0;
  const DWORD opener = GetCurrentThreadId();
  const TStreamPtr stream = OpenPictureStream(PictureSourceFromBytes(bytes), {}, [&] {
    if (GetCurrentThreadId() != opener)
      ++looksElsewhere;
    return goOn.load();
  });
  std::string piece(100, '\0');
  ULONG got = 0;
  ASSERT_EQ(stream->Read(piece.data(), 100, &got), S_OK);
  const ULONGLONG firstLook = GetTickCount64();
  goOn = false;
  // The stream looks again once its clock says the interval has passed; that clock moves in steps, and on a
  // busy machine a step can come late, so wait for the clock rather than for a fixed sleep.
  for (int sleeps = 0; GetTickCount64() - firstLook <= PictureStreamLookInterval; ++sleeps) {
    ASSERT_LT(sleeps, 5000) << "the tick count stood still";
    Sleep(1);
  }
  // Read from another thread (a decoder's helper) once the limit would be looked at again, it goes on:
  // that thread's time is not the limit's.
  std::thread([&] {
    ULONG read = 0;
    EXPECT_EQ(stream->Read(piece.data(), 100, &read), S_OK);
    EXPECT_EQ(read, 100u);
  }).join();
  EXPECT_EQ(looksElsewhere, 0) << "the limit was asked on another thread";
  EXPECT_EQ(stream->Read(piece.data(), 100, &got), S_FALSE);
  EXPECT_EQ(got, 0u);
  // A clone made afterwards ends too.
  IStream* created = nullptr;
  ASSERT_EQ(stream->Clone(&created), S_OK);
  const TStreamPtr clone(created);
  EXPECT_EQ(clone->Read(piece.data(), 100, &got), S_FALSE);
}

}  // namespace

#pragma once
#include <windows.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/gdiplus/PictureSource.h"

// A source's bytes for the header walks, read a block at a time: a walk over millions of fill bytes or
// tiny chunks is a loop over memory, not a call to the source for each. A walk given a limit looks at it
// before each block it reads; once the limit has ended it reads nothing more and counts as failed.
class THeaderBytes {
public:
  explicit THeaderBytes(TPictureSource& source, std::function<bool()> keepGoing = {})
      : FSource(source), FSize(source.Size()), FLimit(std::move(keepGoing)) {}

  uint64_t Size() const { return FSize; }
  // The walk ran into its limit: what it found is incomplete.
  bool Stopped() const { return FStopped; }
  // The bytes read from the source so far.
  uint64_t BytesRead() const { return FBytesRead; }
  // The bytes from `at` on that one block holds, at least atLeast where the source has them; none past
  // the end, or once the walk has stopped. Valid until the next read.
  std::string_view From(uint64_t at, size_t atLeast = 1);
  // The bytes at [at, at + count) (count at most a block), fewer where the source ends first.
  std::string_view At(uint64_t at, size_t count);
  bool Matches(uint64_t at, std::string_view expected) { return At(at, expected.size()) == expected; }
  // The byte at `at`; nullopt past the end.
  std::optional<uint8_t> Byte(uint64_t at);

private:
  // A block is read straight from a file, not through the windows the decoder reads from. A walk that
  // goes on where the last block ends reads larger ones.
  static constexpr size_t BlockSize = 65536;
  static constexpr size_t LargestBlockSize = size_t{1} << 20;

  bool Holds(uint64_t at, size_t count) const { return at >= FBlockAt && at + count <= FBlockAt + FBlock.size(); }
  bool Load(uint64_t at);

  TPictureSource& FSource;
  uint64_t FSize;
  TLimitLook FLimit;
  std::string FBlock;
  uint64_t FBlockAt = 0;
  uint64_t FBytesRead = 0;
  bool FStopped = false;
};

// Little- and big-endian numbers of `size` bytes (at most 4) at an offset; nullopt past the end.
std::optional<uint32_t> ReadLE(THeaderBytes& bytes, uint64_t at, size_t size);
std::optional<uint32_t> ReadBE(THeaderBytes& bytes, uint64_t at, size_t size);
uint32_t BigEndian32(const char* bytes);

// How many steps of `by` cover `value`: the rows, tiles or blocks a picture's pixels take up.
constexpr uint64_t DivideUp(uint64_t value, uint64_t by) { return (value + by - 1) / by; }

// A picture's size from the numbers its header states; nullopt when either is missing or 0. Clamped so
// that a claim beyond the limits stays one (and never turns negative).
std::optional<SIZE> MakeSize(std::optional<uint32_t> width, std::optional<uint32_t> height);

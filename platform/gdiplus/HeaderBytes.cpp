/*
 * Serves a source's bytes to the header walks from one cached block. From, At and Byte answer from
 * that block, and call Load only when the asked-for range lies outside it. Load replaces the block
 * and counts the bytes it reads. The endian readers and MakeSize turn those bytes into numbers and
 * sizes.
 */
#include "platform/gdiplus/HeaderBytes.h"

#include <algorithm>
#include <cstring>

std::string_view THeaderBytes::From(uint64_t at, size_t atLeast) {
  if (!Holds(at, atLeast) && !Load(at))
    return {};
  return std::string_view(FBlock).substr(static_cast<size_t>(at - FBlockAt));
}

std::string_view THeaderBytes::At(uint64_t at, size_t count) {
  if (!Holds(at, count) && !Load(at))
    return {};
  return std::string_view(FBlock).substr(static_cast<size_t>(at - FBlockAt), count);
}

std::optional<uint8_t> THeaderBytes::Byte(uint64_t at) {
  const std::string_view byte = At(at, 1);
  return byte.empty() ? std::nullopt : std::optional<uint8_t>(static_cast<uint8_t>(byte[0]));
}

bool THeaderBytes::Load(uint64_t at) {
  if (FStopped || at >= FSize)
    return false;
  // Once the limit has ended, FStopped makes every later Load fail, even if the limit would allow
  // it again.
  if (FLimit.Ended()) {
    FStopped = true;
    return false;
  }
  // A walk that goes on inside or just past the block doubles the next block's size, 64K, 128K and
  // so on up to 1M. Any other jump reads 64K again.
  const bool onward = !FBlock.empty() && at >= FBlockAt && at <= FBlockAt + FBlock.size();
  const size_t size = onward ? std::min(FBlock.size() * 2, LargestBlockSize) : BlockSize;
  FBlock.resize(size);
  // Shrinks to the bytes actually read, which are fewer near the end of the source.
  FBlock.resize(FSource.ReadAt(at, FBlock.data(), size));
  FBlockAt = at;
  FBytesRead += FBlock.size();
  return !FBlock.empty();
}

std::optional<uint32_t> ReadLE(THeaderBytes& bytes, uint64_t at, size_t size) {
  const std::string_view part = bytes.At(at, size);
  if (part.size() < size)
    return std::nullopt;
  uint32_t value = 0;
  // Builds from the last byte down: bytes 34 12 give 0x1234.
  for (size_t i = size; i-- > 0;) value = value << 8 | static_cast<uint8_t>(part[i]);
  return value;
}

std::optional<uint32_t> ReadBE(THeaderBytes& bytes, uint64_t at, size_t size) {
  const std::string_view part = bytes.At(at, size);
  if (part.size() < size)
    return std::nullopt;
  uint32_t value = 0;
  for (size_t i = 0; i < size; ++i) value = value << 8 | static_cast<uint8_t>(part[i]);
  return value;
}

uint32_t BigEndian32(const char* bytes) {
  uint32_t value = 0;
  std::memcpy(&value, bytes, 4);
  return __builtin_bswap32(value);
}

std::optional<SIZE> MakeSize(std::optional<uint32_t> width, std::optional<uint32_t> height) {
  if (!width || !height || *width == 0 || *height == 0)
    return std::nullopt;
  // Keeps a width of 0xFFFFFFFF a huge positive LONG instead of -1.
  const auto clamp = [](uint32_t n) { return static_cast<LONG>(std::min<uint32_t>(n, 0x7FFFFFFF)); };
  return SIZE{clamp(*width), clamp(*height)};
}

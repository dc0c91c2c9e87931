#include "platform/gdiplus/IconWalk.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/gdiplus/DibWalk.h"
#include "platform/gdiplus/PngWalk.h"

namespace {

uint64_t EntryAt(uint32_t index) { return 6 + uint64_t{index} * 16; }

// The offsets of the directory's pictures, each once, in the order they lie: a file's pieces are read a
// window at a time.
std::optional<std::vector<uint32_t>> PictureOffsets(THeaderBytes& bytes) {
  const auto count = ReadLE(bytes, 4, 2);
  if (!count || *count == 0)
    return std::nullopt;
  std::vector<uint32_t> offsets;
  for (uint32_t i = 0; i < *count; ++i) {
    const auto offset = ReadLE(bytes, EntryAt(i) + 12, 4);
    if (!offset)
      return std::nullopt;
    offsets.push_back(*offset);
  }
  std::sort(offsets.begin(), offsets.end());
  offsets.erase(std::unique(offsets.begin(), offsets.end()), offsets.end());
  return offsets;
}

}  // namespace

std::optional<SIZE> IconSize(THeaderBytes& bytes) {
  const auto offsets = PictureOffsets(bytes);
  if (!offsets)
    return std::nullopt;
  SIZE largest{0, 0};
  for (const uint32_t offset : *offsets) {
    const std::optional<SIZE> size =
        bytes.Matches(offset, PngSignature) ? PngSize(bytes, offset) : DibSize(bytes, offset, true);
    if (!size)
      return std::nullopt;
    largest = {std::max(largest.cx, size->cx), std::max(largest.cy, size->cy)};
  }
  return largest;
}

std::optional<TDecodePlan> IconPlan(THeaderBytes& bytes) {
  const auto count = ReadLE(bytes, 4, 2);
  if (!bytes.Matches(0, std::string_view("\0\0\1\0", 4)) || !count || *count == 0)
    return std::nullopt;
  // The decoder refuses an icon whose pictures do not lie inside it.
  for (uint32_t i = 0; i < *count; ++i) {
    const auto size = ReadLE(bytes, EntryAt(i) + 8, 4), offset = ReadLE(bytes, EntryAt(i) + 12, 4);
    if (!size || !offset || uint64_t{*offset} + *size > bytes.Size())
      return std::nullopt;
  }
  // The first picture is the one decoded.
  const uint32_t size = *ReadLE(bytes, EntryAt(0) + 8, 4), offset = *ReadLE(bytes, EntryAt(0) + 12, 4);
  const bool png = bytes.Matches(offset, PngSignature);
  std::optional<TDecodePlan> plan = png ? PngPlanAt(bytes, offset, size) : DibPlanInIcon(bytes, offset);
  if (!plan)
    return std::nullopt;
  plan->Format = TPictureFormat::Icon;
  plan->PixelBytesFactor = 4;
  const auto pixels = static_cast<uint64_t>(plan->Size.cx) * static_cast<uint64_t>(plan->Size.cy);
  // A PNG's picture is converted whole, in a copy of the converter's, into the icon decoder's own 32-bit
  // copy of it.
  if (png)
    plan->HeldBytes = 2 * plan->HeldBytes + 4 * pixels;
  plan->Work += PlainPixelWork * pixels;
  return plan;
}

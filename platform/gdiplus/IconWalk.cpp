#include "platform/gdiplus/IconWalk.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/gdiplus/DibWalk.h"
#include "platform/gdiplus/PngWalk.h"

namespace {

struct TIconPicture {
  uint32_t Offset = 0;
  uint32_t Bytes = 0;
};

// The directory's pictures, each once, in the order they lie: a file's pieces are read a window at a time.
std::optional<std::vector<TIconPicture>> IconPictures(THeaderBytes& bytes) {
  const auto count = ReadLE(bytes, 4, 2);
  if (!count || *count == 0)
    return std::nullopt;
  std::vector<TIconPicture> pictures;
  for (uint32_t i = 0; i < *count; ++i) {
    const uint64_t entry = 6 + uint64_t{i} * 16;
    const auto size = ReadLE(bytes, entry + 8, 4), offset = ReadLE(bytes, entry + 12, 4);
    if (!size || !offset)
      return std::nullopt;
    pictures.push_back({*offset, *size});
  }
  std::sort(pictures.begin(), pictures.end(),
            [](const TIconPicture& a, const TIconPicture& b) { return a.Offset < b.Offset; });
  pictures.erase(std::unique(pictures.begin(), pictures.end(),
                             [](const TIconPicture& a, const TIconPicture& b) { return a.Offset == b.Offset; }),
                 pictures.end());
  return pictures;
}

}  // namespace

std::optional<SIZE> IconSize(THeaderBytes& bytes) {
  const auto pictures = IconPictures(bytes);
  if (!pictures)
    return std::nullopt;
  SIZE largest{0, 0};
  for (const TIconPicture& picture : *pictures) {
    const std::optional<SIZE> size = bytes.Matches(picture.Offset, PngSignature) ? PngSize(bytes, picture.Offset)
                                                                                 : DibSize(bytes, picture.Offset, true);
    if (!size)
      return std::nullopt;
    largest = {std::max(largest.cx, size->cx), std::max(largest.cy, size->cy)};
  }
  return largest;
}

std::optional<TDecodePlan> IconPlan(THeaderBytes& bytes) {
  const auto pictures = IconPictures(bytes);
  if (!bytes.Matches(0, std::string_view("\0\0\1\0", 4)) || !pictures)
    return std::nullopt;
  TDecodePlan plan;
  plan.Format = TPictureFormat::Icon;
  plan.PixelBytesFactor = 4;
  for (const TIconPicture& picture : *pictures) {
    // The decoder refuses an icon whose pictures do not lie inside it.
    if (uint64_t{picture.Offset} + picture.Bytes > bytes.Size())
      return std::nullopt;
    const bool png = bytes.Matches(picture.Offset, PngSignature);
    const std::optional<TDecodePlan> planned =
        png ? PngPlanAt(bytes, picture.Offset, picture.Bytes) : DibPlanInIcon(bytes, picture.Offset);
    if (!planned)
      return std::nullopt;
    plan.Size = {std::max(plan.Size.cx, planned->Size.cx), std::max(plan.Size.cy, planned->Size.cy)};
    // A PNG's decoder keeps its picture, and the icon decoder a 32-bit copy.
    const uint64_t copy = png ? uint64_t{static_cast<uint64_t>(planned->Size.cx)} * planned->Size.cy * 4 : 0;
    plan.HeldBytes = std::max(plan.HeldBytes, planned->HeldBytes + copy);
    // Copied into the icon's 32-bit picture as well.
    plan.Work = std::max(plan.Work, planned->Work + PlainPixelWork * planned->Size.cx * planned->Size.cy);
  }
  return plan;
}

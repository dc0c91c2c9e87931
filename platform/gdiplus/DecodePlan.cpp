/*
 * Picks a picture's format from its first bytes and hands the header to that format's pair of
 * walks: one for the stated size, one for the whole decode plan. Bytes that match no known
 * signature give nullopt from both entry points.
 */
#include "platform/gdiplus/DecodePlan.h"

#include "platform/gdiplus/DibWalk.h"
#include "platform/gdiplus/GifWalk.h"
#include "platform/gdiplus/IconWalk.h"
#include "platform/gdiplus/JpegWalk.h"
#include "platform/gdiplus/PngWalk.h"
#include "platform/gdiplus/TiffWalk.h"

namespace {

// A format's walks: the size its header states, and the plan of its decode.
struct TWalks {
  std::optional<SIZE> (*Size)(THeaderBytes&);
  std::optional<TDecodePlan> (*Plan)(THeaderBytes&);
};

// Each format PictureFormatOf can return has a case, so the callers in this file never reach the
// empty pair below.
TWalks WalksOf(TPictureFormat format) {
  switch (format) {
    case TPictureFormat::Png:
      return {[](THeaderBytes& bytes) { return PngSize(bytes); }, PngPlan};
    case TPictureFormat::Jpeg:
      return {JpegSize, JpegPlan};
    case TPictureFormat::Bmp:
      // A BMP's DIB header starts at byte 14, and it holds no icon mask.
      return {[](THeaderBytes& bytes) { return DibSize(bytes, 14, false); }, BmpPlan};
    case TPictureFormat::Gif:
      return {GifSize, GifPlan};
    case TPictureFormat::Tiff:
      return {TiffSize, TiffPlan};
    case TPictureFormat::Icon:
      return {IconSize, IconPlan};
  }
  return {};
}

}  // namespace

std::optional<TPictureFormat> PictureFormatOf(THeaderBytes& bytes) {
  if (bytes.Matches(0, PngSignature))
    return TPictureFormat::Png;
  if (bytes.Matches(0, "\xFF\xD8"))
    return TPictureFormat::Jpeg;
  if (bytes.Matches(0, "BM"))
    return TPictureFormat::Bmp;
  if (bytes.Matches(0, "GIF87a") || bytes.Matches(0, "GIF89a"))
    return TPictureFormat::Gif;
  // These signatures hold zero bytes, so they are given with an explicit length; a string_view
  // made from the bare literal would stop at the first zero.
  if (bytes.Matches(0, std::string_view("II*\0", 4)) || bytes.Matches(0, std::string_view("MM\0*", 4)))
    return TPictureFormat::Tiff;
  if (bytes.Matches(0, std::string_view("\0\0\1\0", 4)) || bytes.Matches(0, std::string_view("\0\0\2\0", 4)))
    return TPictureFormat::Icon;
  return std::nullopt;
}

std::optional<SIZE> HeaderSize(THeaderBytes& bytes) {
  const std::optional<TPictureFormat> format = PictureFormatOf(bytes);
  return format ? WalksOf(*format).Size(bytes) : std::nullopt;
}

std::optional<TDecodePlan> PlanDecode(THeaderBytes& bytes) {
  const std::optional<TPictureFormat> format = PictureFormatOf(bytes);
  return format ? WalksOf(*format).Plan(bytes) : std::nullopt;
}

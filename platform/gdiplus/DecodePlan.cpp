#include "platform/gdiplus/DecodePlan.h"

#include "platform/gdiplus/DibWalk.h"
#include "platform/gdiplus/GifWalk.h"
#include "platform/gdiplus/IconWalk.h"
#include "platform/gdiplus/JpegWalk.h"
#include "platform/gdiplus/PngWalk.h"
#include "platform/gdiplus/TiffWalk.h"

std::optional<TPictureFormat> PictureFormatOf(THeaderBytes& bytes) {
  if (bytes.Matches(0, PngSignature))
    return TPictureFormat::Png;
  if (bytes.Matches(0, "\xFF\xD8"))
    return TPictureFormat::Jpeg;
  if (bytes.Matches(0, "BM"))
    return TPictureFormat::Bmp;
  if (bytes.Matches(0, "GIF87a") || bytes.Matches(0, "GIF89a"))
    return TPictureFormat::Gif;
  if (bytes.Matches(0, std::string_view("II*\0", 4)) || bytes.Matches(0, std::string_view("MM\0*", 4)))
    return TPictureFormat::Tiff;
  if (bytes.Matches(0, std::string_view("\0\0\1\0", 4)) || bytes.Matches(0, std::string_view("\0\0\2\0", 4)))
    return TPictureFormat::Icon;
  return std::nullopt;
}

std::optional<SIZE> HeaderSize(THeaderBytes& bytes) {
  const std::optional<TPictureFormat> format = PictureFormatOf(bytes);
  if (!format)
    return std::nullopt;
  switch (*format) {
    case TPictureFormat::Png:
      return PngSize(bytes);
    case TPictureFormat::Jpeg:
      return JpegSize(bytes);
    case TPictureFormat::Bmp:
      return DibSize(bytes, 14, false);
    case TPictureFormat::Gif:
      return GifSize(bytes);
    case TPictureFormat::Tiff:
      return TiffSize(bytes);
    case TPictureFormat::Icon:
      return IconSize(bytes);
  }
  return std::nullopt;
}

std::optional<TDecodePlan> PlanDecode(THeaderBytes& bytes) {
  const std::optional<TPictureFormat> format = PictureFormatOf(bytes);
  if (!format)
    return std::nullopt;
  switch (*format) {
    case TPictureFormat::Png:
      return PngPlan(bytes);
    case TPictureFormat::Jpeg:
      return JpegPlan(bytes);
    case TPictureFormat::Bmp:
      return BmpPlan(bytes);
    case TPictureFormat::Gif:
      return GifPlan(bytes);
    case TPictureFormat::Tiff:
      return TiffPlan(bytes);
    case TPictureFormat::Icon:
      return IconPlan(bytes);
  }
  return std::nullopt;
}

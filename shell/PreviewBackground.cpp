#include "shell/PreviewBackground.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "platform/gdiplus/GdiPlus.h"
#include "platform/rtl/Errors.h"
#include "platform/rtl/ResourceStream.h"
#include "platform/rtl/Rounding.h"
#include "platform/rtl/TextFile.h"
#include "platform/win/ThreadTime.h"
#include "toolkit/ZelColorUtils.h"

namespace {

// The copy is cut to at most this many times the covered size on each side: room for every shape the
// previews show, and a few megabytes whatever the shape of the picture.
constexpr int MaxCopyFactor = 3;

bool FileExists(const std::wstring& fileName) {
  const DWORD attributes = GetFileAttributesW(fileName.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

CLSID PngEncoder() {
  UINT count = 0, size = 0;
  if (Gdiplus::GetImageEncodersSize(&count, &size) != Gdiplus::Ok || size == 0)
    throw EError("no picture encoders");
  std::vector<BYTE> buffer(size);
  auto* encoders = reinterpret_cast<Gdiplus::ImageCodecInfo*>(buffer.data());
  if (Gdiplus::GetImageEncoders(count, size, encoders) != Gdiplus::Ok)
    throw EError("no picture encoders");
  for (UINT i = 0; i < count; ++i)
    if (std::wstring(encoders[i].MimeType) == L"image/png")
      return encoders[i].Clsid;
  throw EError("no PNG encoder");
}

// The scale that makes the picture cover the size; single precision, as the picture is drawn with it.
float CoverFactor(int sourceWidth, int sourceHeight, int width, int height) {
  return static_cast<float>(
      std::max(static_cast<double>(width) / sourceWidth, static_cast<double>(height) / sourceHeight));
}

// The file decodes to a picture with pixels (as the image control will read it), within the limit.
bool IsReadablePicture(const std::wstring& fileName, const TDecodeLimit& limit) {
  return LoadPictureFile(fileName, PixelFormat32bppARGB, limit) != nullptr;
}

// The picture as a PNG file's bytes.
std::string EncodePng(Gdiplus::Bitmap& picture) {
  IStream* created = nullptr;
  if (CreateStreamOnHGlobal(nullptr, TRUE, &created) != S_OK)
    throw EError("no memory for the scaled picture");
  const TStreamPtr stream(created);
  const CLSID png = PngEncoder();
  STATSTG stat{};
  if (picture.Save(stream.get(), &png, nullptr) != Gdiplus::Ok || stream->Stat(&stat, STATFLAG_NONAME) != S_OK)
    throw EError("the scaled picture cannot be encoded");
  std::string bytes(static_cast<size_t>(stat.cbSize.QuadPart), '\0');
  ULONG read = 0;
  const LARGE_INTEGER start{};
  if (stream->Seek(start, STREAM_SEEK_SET, nullptr) != S_OK ||
      stream->Read(bytes.data(), static_cast<ULONG>(bytes.size()), &read) != S_OK || read != bytes.size())
    throw EError("the scaled picture cannot be encoded");
  return bytes;
}

}  // namespace

TDecodeLimit PreviewBackgroundLimit() {
  TDecodeLimit limit;
  limit.TimeLimit = PreviewBackgroundTimeLimit;
  return limit;
}

TPreviewBackground SolidPreviewBackground(uint32_t color) { return {itSolid, std::to_wstring(color), L""}; }

std::wstring WallpaperBaseName() { return WallpaperFileName(); }

std::wstring FindWallpaperFile(const std::wstring& BaseName) {
  if (FileExists(BaseName))
    return BaseName;
  std::wstring found;
  for (const wchar_t* extension : {L".jpg", L".png", L".bmp"})
    if (FileExists(BaseName + extension))
      found = BaseName + extension;
  return found;
}

bool ReadSolidDesktopColor(uint32_t& Color) { return GetSolidDesktopColor(Color, PreviewBackgroundGrey); }

SIZE CoverSize(int SourceWidth, int SourceHeight, int Width, int Height) {
  if (SourceWidth <= 0 || SourceHeight <= 0)
    return {0, 0};
  const float factor = CoverFactor(SourceWidth, SourceHeight, Width, Height);
  const float width = SourceWidth * factor, height = SourceHeight * factor;
  return {static_cast<LONG>(Round(width)), static_cast<LONG>(Round(height))};
}

SIZE ScaledCopySize(int SourceWidth, int SourceHeight, int Width, int Height) {
  const SIZE cover = CoverSize(SourceWidth, SourceHeight, Width, Height);
  return {std::min<LONG>(cover.cx, MaxCopyFactor * Width), std::min<LONG>(cover.cy, MaxCopyFactor * Height)};
}

void ScaleImageToFile(const std::wstring& Source, const std::wstring& Dest, int Width, int Height,
                      const TDecodeLimit& Limit) {
  const ULONGLONG start = ThreadProcessorTime();
  // Read no larger than the copy needs: reduced while it still covers the size.
  const std::unique_ptr<Gdiplus::Bitmap> source =
      LoadPictureFile(Source, PixelFormat32bppARGB, Limit, SIZE{Width, Height});
  if (!source)
    throw EError("the picture cannot be read");
  const int sourceWidth = static_cast<int>(source->GetWidth()), sourceHeight = static_cast<int>(source->GetHeight());
  const SIZE cover = CoverSize(sourceWidth, sourceHeight, Width, Height);
  const SIZE copy = ScaledCopySize(sourceWidth, sourceHeight, Width, Height);
  Gdiplus::Bitmap scaled(copy.cx, copy.cy, PixelFormat32bppARGB);
  if (scaled.GetLastStatus() != Gdiplus::Ok)
    throw EError("no memory for the scaled picture");
  {
    Gdiplus::Graphics graphics(&scaled);
    const float factor = CoverFactor(sourceWidth, sourceHeight, Width, Height);
    Gdiplus::Status drawn;
    if (copy.cx == cover.cx && copy.cy == cover.cy) {
      drawn = graphics.DrawImage(source.get(), Gdiplus::RectF(0, 0, sourceWidth * factor, sourceHeight * factor));
    } else {
      // Scaled and cut in one draw, from the middle part of the picture that covers the copy.
      const float partWidth = std::min(copy.cx / factor, static_cast<float>(sourceWidth));
      const float partHeight = std::min(copy.cy / factor, static_cast<float>(sourceHeight));
      drawn = graphics.DrawImage(
          source.get(), Gdiplus::RectF(0, 0, static_cast<float>(copy.cx), static_cast<float>(copy.cy)),
          (sourceWidth - partWidth) / 2, (sourceHeight - partHeight) / 2, partWidth, partHeight, Gdiplus::UnitPixel);
    }
    if (drawn != Gdiplus::Ok)
      throw EError("the picture cannot be drawn");
  }
  // The limit holds for the whole make: no encoding once it is spent, and no copy written when the
  // encoding spent it.
  const auto checkLimit = [&] {
    if (Limit.Ended(start))
      throw EError("the picture takes too long to copy, or is no longer wanted");
  };
  checkLimit();
  const std::string encoded = EncodePng(scaled);
  checkLimit();
  try {
    WriteAllBytes(Dest, encoded);
  } catch (const EFileError& error) {
    throw EError(std::string("the scaled picture cannot be written: ") + error.what());
  }
}

TPreviewBackground WallpaperPreviewBackground(const std::wstring& BaseName, const std::wstring& ScaledFile,
                                              const TDecodeLimit& Limit) {
  const std::wstring wallpaper = FindWallpaperFile(BaseName);
  if (wallpaper.empty())
    return SolidPreviewBackground(PreviewBackgroundGrey);
  try {
    ScaleImageToFile(wallpaper, ScaledFile, PreviewPictureWidth, PreviewPictureHeight, Limit);
  } catch (const std::exception&) {
    return SolidPreviewBackground(PreviewBackgroundGrey);
  }
  // A file that was written but does not read back would show nothing.
  if (!IsReadablePicture(ScaledFile, Limit))
    return SolidPreviewBackground(PreviewBackgroundGrey);
  return {itBitmap, ScaledFile, L"Stretch=UniformToFill"};
}

#include "shell/PreviewBackground.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <vector>

#include "platform/gdiplus/GdiPlus.h"
#include "platform/rtl/Errors.h"
#include "platform/rtl/Rounding.h"
#include "toolkit/ZelColorUtils.h"

namespace {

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

// The file decodes to a picture with pixels (GDI+ reads it as the image control will).
bool IsReadablePicture(const std::wstring& fileName) {
  Gdiplus::Bitmap picture(fileName.c_str(), FALSE);
  return picture.GetLastStatus() == Gdiplus::Ok && picture.GetWidth() > 0 && picture.GetHeight() > 0;
}

}  // namespace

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

void ScaleImageToFile(const std::wstring& Source, const std::wstring& Dest, int Width, int Height) {
  Gdiplus::Bitmap source(Source.c_str(), FALSE);
  const SIZE size =
      source.GetLastStatus() == Gdiplus::Ok
          ? CoverSize(static_cast<int>(source.GetWidth()), static_cast<int>(source.GetHeight()), Width, Height)
          : SIZE{0, 0};
  if (size.cx <= 0 || size.cy <= 0)
    throw EError("the picture cannot be read");
  Gdiplus::Bitmap scaled(size.cx, size.cy, PixelFormat32bppARGB);
  if (scaled.GetLastStatus() != Gdiplus::Ok)
    throw EError("no memory for the scaled picture");
  {
    Gdiplus::Graphics graphics(&scaled);
    const auto sourceWidth = static_cast<int>(source.GetWidth()), sourceHeight = static_cast<int>(source.GetHeight());
    const float factor = CoverFactor(sourceWidth, sourceHeight, Width, Height);
    const Gdiplus::RectF target(0, 0, sourceWidth * factor, sourceHeight * factor);
    if (graphics.DrawImage(&source, target) != Gdiplus::Ok)
      throw EError("the picture cannot be drawn");
  }
  const CLSID png = PngEncoder();
  if (scaled.Save(Dest.c_str(), &png, nullptr) != Gdiplus::Ok)
    throw EError("the scaled picture cannot be written");
}

TPreviewBackground WallpaperPreviewBackground(const std::wstring& BaseName, const std::wstring& ScaledFile) {
  const std::wstring wallpaper = FindWallpaperFile(BaseName);
  if (wallpaper.empty())
    return SolidPreviewBackground(PreviewBackgroundGrey);
  try {
    ScaleImageToFile(wallpaper, ScaledFile, PreviewPictureWidth, PreviewPictureHeight);
  } catch (const std::exception&) {
    return SolidPreviewBackground(PreviewBackgroundGrey);
  }
  // A file that was written but does not read back would show nothing.
  if (!IsReadablePicture(ScaledFile))
    return SolidPreviewBackground(PreviewBackgroundGrey);
  return {itBitmap, ScaledFile, L"Stretch=UniformToFill"};
}

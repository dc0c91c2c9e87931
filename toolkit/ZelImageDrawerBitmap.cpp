#include "toolkit/ZelImageDrawerBitmap.h"

#include <algorithm>
#include <cmath>

#include "platform/gdiplus/PictureFile.h"
#include "platform/gdiplus/WicPicture.h"
#include "platform/rtl/ResourceBytes.h"
#include "toolkit/Win11Painter.h"

namespace {

constexpr wchar_t ResourcePrefix[] = L"res:";
constexpr size_t ResourcePrefixLength = 4;

bool IsResourceSource(const std::wstring& source) {
  return source.size() >= ResourcePrefixLength &&
         CompareStringOrdinal(source.c_str(), ResourcePrefixLength, ResourcePrefix, ResourcePrefixLength, TRUE) ==
             CSTR_EQUAL;
}

// Where the picture goes in Rect for a "Stretch" option.
Gdiplus::RectF DestinationRect(const std::wstring& stretch, const RECT& rect, UINT pictureWidth, UINT pictureHeight) {
  const LONG width = rect.right - rect.left, height = rect.bottom - rect.top;
  const double bw = pictureWidth, bh = pictureHeight;
  if (stretch == L"Fill")
    return Gdiplus::RectF(static_cast<Gdiplus::REAL>(rect.left), static_cast<Gdiplus::REAL>(rect.top),
                          static_cast<Gdiplus::REAL>(width), static_cast<Gdiplus::REAL>(height));
  if (stretch == L"Uniform" || stretch == L"UniformToFill") {
    const double sx = width / bw, sy = height / bh;
    const double scale = stretch == L"Uniform" ? std::min(sx, sy) : std::max(sx, sy);
    const double w = bw * scale, h = bh * scale;
    return Gdiplus::RectF(static_cast<Gdiplus::REAL>(rect.left + (width - w) / 2),
                          static_cast<Gdiplus::REAL>(rect.top + (height - h) / 2), static_cast<Gdiplus::REAL>(w),
                          static_cast<Gdiplus::REAL>(h));
  }
  const auto pw = static_cast<LONG>(pictureWidth), ph = static_cast<LONG>(pictureHeight);
  return Gdiplus::RectF(static_cast<Gdiplus::REAL>(rect.left + (width - pw) / 2),
                        static_cast<Gdiplus::REAL>(rect.top + (height - ph) / 2), static_cast<Gdiplus::REAL>(pw),
                        static_cast<Gdiplus::REAL>(ph));
}

}  // namespace

TImageDrawerBitmap::TImageDrawerBitmap(const std::wstring& Source) {
  if (!IsResourceSource(Source)) {
    LoadFromFile(Source);
    return;
  }
  TStringList parts;
  parts.SetStrictDelimiter(true);
  parts.SetDelimitedText(Source.substr(ResourcePrefixLength));
  if (parts.Count() >= 2)
    LoadFromResource(parts.Strings(0), parts.Strings(1));
}

void TImageDrawerBitmap::LoadFromFile(const std::wstring& FileName) {
  // Read as the decoder asks and closed after the decode, whatever the decoder makes of it.
  FBitmap = LoadPictureFile(FileName, PixelFormat32bppARGB, WindowThreadDecodeLimit());
  if (FBitmap) {
    FFileName = FileName;
    FFullSize = PictureSize();
  }
}

void TImageDrawerBitmap::LoadFromResource(const std::wstring& ResName, const std::wstring& ResType) {
  const std::span<const std::byte> bytes = GetResourceBytes(ResName.c_str(), ResType.c_str());
  FBitmap = DecodePicture(std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

SIZE TImageDrawerBitmap::PictureSize() const {
  if (!FBitmap)
    return SIZE{0, 0};
  return SIZE{static_cast<LONG>(FBitmap->GetWidth()), static_cast<LONG>(FBitmap->GetHeight())};
}

void TImageDrawerBitmap::KeepAtShownSize(const Gdiplus::RectF& Destination) const {
  // A resource's picture is small and cannot be read again at another size: it is kept whole.
  if (FFileName.empty())
    return;
  const SIZE shown{static_cast<LONG>(std::ceil(Destination.Width)), static_cast<LONG>(std::ceil(Destination.Height))};
  const SIZE kept = PictureSize();
  if (kept.cx < std::min(shown.cx, FFullSize.cx) || kept.cy < std::min(shown.cy, FFullSize.cy)) {
    // Shown larger than the reduced copy (a higher DPI, a larger control): read again at that size.
    if (std::unique_ptr<Gdiplus::Bitmap> again =
            LoadPictureFile(FFileName, PixelFormat32bppARGB, WindowThreadDecodeLimit(), shown))
      FBitmap = std::move(again);
    else
      FFileName.clear();  // gone or no longer readable: the copy kept stays, and is not tried at every paint
    return;
  }
  if (std::unique_ptr<Gdiplus::Bitmap> reduced = ReducePicture(*FBitmap, shown, PixelFormat32bppARGB))
    FBitmap = std::move(reduced);
}

void TImageDrawerBitmap::Draw(Gdiplus::Graphics& Gr, const RECT& Rect, uint32_t, int) const {
  if (!FBitmap || !Painter)
    return;
  const std::wstring stretch = GetOption(L"Stretch");
  // Drawn at its pixel size, the picture is shown whole.
  const bool stretched = stretch == L"Fill" || stretch == L"Uniform" || stretch == L"UniformToFill";
  KeepAtShownSize(stretched ? DestinationRect(stretch, Rect, FBitmap->GetWidth(), FBitmap->GetHeight())
                            : Gdiplus::RectF(0, 0, static_cast<Gdiplus::REAL>(FFullSize.cx),
                                             static_cast<Gdiplus::REAL>(FFullSize.cy)));
  const UINT bw = FBitmap->GetWidth(), bh = FBitmap->GetHeight();
  const int radius = CornerRadiusOption();
  const Gdiplus::RectF destination = DestinationRect(stretch, Rect, bw, bh);
  Gr.SetInterpolationMode(Gdiplus::InterpolationModeHighQualityBicubic);
  Gr.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
  Gr.SetPixelOffsetMode(Gdiplus::PixelOffsetModeHighQuality);
  const Gdiplus::RectF bounds(static_cast<Gdiplus::REAL>(Rect.left), static_cast<Gdiplus::REAL>(Rect.top),
                              static_cast<Gdiplus::REAL>(Rect.right - Rect.left),
                              static_cast<Gdiplus::REAL>(Rect.bottom - Rect.top));
  const auto clip = Painter->GetRoundRectPath(bounds, radius, radius, radius, radius);
  // Within the caller's clip, which is given back afterwards.
  Gdiplus::Region callerClip;
  Gr.GetClip(&callerClip);
  Gr.SetClip(clip.get(), Gdiplus::CombineModeIntersect);
  // Flipped tiling at the edges keeps the bicubic filter from blending in a dark border.
  Gdiplus::ImageAttributes attributes;
  attributes.SetWrapMode(Gdiplus::WrapModeTileFlipXY, Gdiplus::Color(0xFF000000), FALSE);
  Gr.DrawImage(FBitmap.get(), destination, 0, 0, static_cast<Gdiplus::REAL>(bw), static_cast<Gdiplus::REAL>(bh),
               Gdiplus::UnitPixel, &attributes);
  Gr.SetClip(&callerClip, Gdiplus::CombineModeReplace);
}

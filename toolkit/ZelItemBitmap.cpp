#include "toolkit/ZelItemBitmap.h"

#include <shlwapi.h>

#include <algorithm>

#include "platform/rtl/ResourceStream.h"
#include "platform/rtl/TextFile.h"
#include "toolkit/Win11Painter.h"

std::unique_ptr<Gdiplus::Bitmap> DecodePicture(const std::string& bytes) {
  TStreamPtr stream(SHCreateMemStream(reinterpret_cast<const BYTE*>(bytes.data()), static_cast<UINT>(bytes.size())));
  if (!stream)
    return nullptr;
  Gdiplus::Bitmap decoded(stream.get(), FALSE);
  if (decoded.GetLastStatus() != Gdiplus::Ok || decoded.GetWidth() == 0 || decoded.GetHeight() == 0)
    return nullptr;
  const INT width = static_cast<INT>(decoded.GetWidth());
  const INT height = static_cast<INT>(decoded.GetHeight());
  auto own = std::make_unique<Gdiplus::Bitmap>(width, height, PixelFormat32bppPARGB);
  if (own->GetLastStatus() != Gdiplus::Ok)
    return nullptr;
  Gdiplus::Graphics graphics(own.get());
  graphics.DrawImage(&decoded, 0, 0, width, height);
  return own;
}

TZelItemBitmap::TZelItemBitmap(const std::wstring& Filename, int Margin, int Border, TComponent* Data)
    : TZelItemBase(Filename, Margin, Data), FBorder(Border) {
  FBitmap = DecodePicture(ReadAllBytes(Filename));
}

TZelItemBitmap* TZelItemBitmap::SetCornerRadius(int Value) {
  FCornerRadius = Value;
  return this;
}

void TZelItemBitmap::Paint(Gdiplus::Graphics& Graphics, const RECT& Rect) {
  Graphics.SetInterpolationMode(Gdiplus::InterpolationModeHighQualityBicubic);
  Graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
  Graphics.SetPixelOffsetMode(Gdiplus::PixelOffsetModeHighQuality);
  if (!FBitmap)
    return;
  const int radius = std::max(1, calc(2 * FCornerRadius));
  const int border = calc(FBorder);
  const Gdiplus::RectF picture(static_cast<Gdiplus::REAL>(Rect.left + calc(3) + border),
                               static_cast<Gdiplus::REAL>(Rect.top + calc(3) + border),
                               static_cast<Gdiplus::REAL>(Rect.right - Rect.left - calc(6) - 2 * border),
                               static_cast<Gdiplus::REAL>(Rect.bottom - Rect.top - calc(6) - 2 * border));
  const auto path = Painter->GetRoundRectPath(picture, radius, radius, radius, radius);
  Graphics.SetClip(path.get());
  Graphics.DrawImage(FBitmap.get(), picture);
  Graphics.ResetClip();
}

/*
 * Decodes a picture file once into a bitmap the item owns. Paint draws it inset by a fixed gap and
 * the border, clipped to rounded corners, with every size scaled at the view's DPI.
 */
#include "toolkit/ZelItemBitmap.h"

#include <algorithm>

#include "platform/gdiplus/PictureFile.h"
#include "toolkit/Win11Painter.h"

TZelItemBitmap::TZelItemBitmap(const std::wstring& Filename, int Margin, int Border, TComponent* Data, SIZE Need,
                               const TDecodeLimit& Limit)
    : TZelItemBase(Filename, Margin, Data), FBorder(Border) {
  // Opened here, so that a file that cannot be opened raises.
  FBitmap = LoadPictureSource(PictureSourceFromFile(Filename), PixelFormat32bppPARGB, Limit, Need);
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
  // The stored radius is doubled before scaling and kept at least 1, so a radius of 0 still passes
  // 1 to the path.
  const int radius = std::max(1, calc(2 * FCornerRadius));
  const int border = calc(FBorder);
  // Each side is inset by 3 pixels plus the border, all scaled, so the width and height each lose
  // twice that amount.
  const Gdiplus::RectF picture(static_cast<Gdiplus::REAL>(Rect.left + calc(3) + border),
                               static_cast<Gdiplus::REAL>(Rect.top + calc(3) + border),
                               static_cast<Gdiplus::REAL>(Rect.right - Rect.left - calc(6) - 2 * border),
                               static_cast<Gdiplus::REAL>(Rect.bottom - Rect.top - calc(6) - 2 * border));
  const auto path = Painter->GetRoundRectPath(picture, radius, radius, radius, radius);
  // SetClip replaces any clip the caller had. ResetClip afterwards leaves no clip at all.
  Graphics.SetClip(path.get());
  Graphics.DrawImage(FBitmap.get(), picture);
  Graphics.ResetClip();
}

/*
 * Fills a rounded rectangle with one colour, which is read from the source at construction. The
 * brush is made once and reused at each Draw.
 */
#include "toolkit/ZelImageDrawerSolid.h"

#include "platform/rtl/StrToInt.h"
#include "toolkit/Win11Painter.h"

TImageDrawerSolid::TImageDrawerSolid(const std::wstring& Source) {
  uint64_t value = 0;
  // Only the low 32 bits are kept, so 0x1FF00FF00 gives 0xFF00FF00. Text that does not read leaves
  // the opaque black default.
  if (TryStrToUInt64(Source, value))
    FColor = static_cast<uint32_t>(value);
  FBrush = std::make_unique<Gdiplus::SolidBrush>(Gdiplus::Color(FColor));
}

void TImageDrawerSolid::Draw(Gdiplus::Graphics& Gr, const RECT& Rect, uint32_t, int) const {
  // Without a painter there is no path to fill.
  if (!Painter)
    return;
  // Read at each Draw, so changed options take effect at the next paint.
  const int radius = CornerRadiusOption();
  Gr.SetInterpolationMode(Gdiplus::InterpolationModeHighQualityBicubic);
  Gr.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
  Gr.SetPixelOffsetMode(Gdiplus::PixelOffsetModeHighQuality);
  // One pixel narrower and shorter than Rect, so that the anti-aliased edge stays inside it.
  const Gdiplus::RectF bounds(static_cast<Gdiplus::REAL>(Rect.left), static_cast<Gdiplus::REAL>(Rect.top),
                              static_cast<Gdiplus::REAL>(Rect.right - Rect.left - 1),
                              static_cast<Gdiplus::REAL>(Rect.bottom - Rect.top - 1));
  const auto path = Painter->GetRoundRectPath(bounds, radius, radius, radius, radius);
  Gr.FillPath(FBrush.get(), path.get());
}

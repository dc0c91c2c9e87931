/*
 * Paints one tile of a tile layout and keeps its cell position and size. SetBGImage decodes the
 * background picture once, and Paint reuses it on every paint. Paint fills the tile's inset shape
 * with its colour and lays the cropped picture over it. It then draws the glyph in the middle and,
 * unless the tile is one cell wide, the caption in up to two lines.
 */
#include "toolkit/ZelItemTile.h"

#include <algorithm>

#include "platform/gdiplus/PictureFile.h"
#include "toolkit/Win11Painter.h"
#include "toolkit/ZelGeometry.h"

namespace {

// The picture in the file; null when there is no such file or it holds no picture.
std::unique_ptr<Gdiplus::Bitmap> LoadPicture(const std::wstring& fileName) {
  // A missing file or a directory returns null before any decoding is tried.
  const DWORD attributes = GetFileAttributesW(fileName.c_str());
  if (fileName.empty() || attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY))
    return nullptr;
  // Unreadable, or too large to decode on the window's thread: the tile keeps its plain colour.
  return LoadPictureFile(fileName, PixelFormat32bppPARGB, WindowThreadDecodeLimit());
}

}  // namespace

TZelItemTile::TZelItemTile(uint32_t Color, std::wstring Caption, int Margin, TComponent* Data)
    : TZelItemBase(std::move(Caption), Margin, Data), FColor(Color) {
  FImage.SetImageOptions(L"Stretch=Fill");
}

void TZelItemTile::SetBGImage(const std::wstring& Value) {
  FBGImage = Value;
  // A name that fails to load replaces any earlier picture with null, so the tile falls back to
  // its plain colour.
  FBgBitmap = LoadPicture(Value);
}

void TZelItemTile::SetSizeSmall() { FWidth = FHeight = 1; }
void TZelItemTile::SetSizeMedium() { FWidth = FHeight = 2; }
void TZelItemTile::SetSizeTall() {
  FWidth = 2;
  FHeight = 4;
}
void TZelItemTile::SetSizeWide() {
  FWidth = 4;
  FHeight = 2;
}
void TZelItemTile::SetSizeLarge() { FWidth = FHeight = 4; }

// Only position and size are copied; colour, picture, glyph and caption stay as they are.
void TZelItemTile::CopySize(const TZelItemTile& Tile) {
  FX = Tile.FX;
  FY = Tile.FY;
  FWidth = Tile.FWidth;
  FHeight = Tile.FHeight;
}

std::unique_ptr<Gdiplus::GraphicsPath> TZelItemTile::ShapePath(const RECT& Rect) const {
  // The shape is inset by calc(3) on every side, so it is calc(6) narrower and shorter; at a
  // factor of 1, a 100 x 100 rect at 0,0 gives a 94 x 94 shape at 3,3.
  const Gdiplus::RectF shape(static_cast<float>(Rect.left + calc(3)), static_cast<float>(Rect.top + calc(3)),
                             static_cast<float>(Rect.right - Rect.left - calc(6)),
                             static_cast<float>(Rect.bottom - Rect.top - calc(6)));
  // A radius of 0 or 1 gives plain corners rather than a rounding too small to see.
  if (FCornerRadius < 2)
    return Painter->GetRectPath(shape);
  const int corner = calc(FCornerRadius);
  return Painter->GetRoundRectPath(shape, corner, corner, corner, corner);
}

void TZelItemTile::Paint(Gdiplus::Graphics& Graphics, const RECT& Rect) {
  Graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
  Graphics.SetPixelOffsetMode(Gdiplus::PixelOffsetModeHighQuality);
  const auto shape = ShapePath(Rect);
  const Gdiplus::SolidBrush fill{Gdiplus::Color(FColor)};
  Graphics.FillPath(&fill, shape.get());
  // The picture goes over the colour fill, so the colour shows only through transparent parts of
  // the picture.
  if (FBgBitmap)
    PaintBackgroundPicture(Graphics, Rect, *shape);
  if (FShowImage && FImage.ImageType() != itNone) {
    // A tile with fewer than 2 cells in either direction gets a 24-pixel glyph, others 32.
    // Centring a 24-pixel glyph in a 100-pixel-wide rect puts its left edge 38 pixels in.
    const int side = calc(FWidth < 2 || FHeight < 2 ? 24 : 32);
    const int left = Rect.left + (Rect.right - Rect.left - side) / 2;
    const int top = Rect.top + (Rect.bottom - Rect.top - side) / 2;
    FImage.Draw(Graphics, {left, top, left + side, top + side}, 0xFFFFFFFF, ParentDpi());
  }
  // A width of 1 cell (the small size) shows no caption at all.
  if (FShowCaption && FWidth > 1)
    PaintCaptionLines(Graphics, Rect);
}

// The picture covers the whole tile, centred, scaled to the larger of the two ratios and clipped by the
// tile's shape.
void TZelItemTile::PaintBackgroundPicture(Gdiplus::Graphics& Graphics, const RECT& Rect,
                                          const Gdiplus::GraphicsPath& Shape) {
  const Gdiplus::RectF r = ToRectF(Rect);
  const auto pictureWidth = static_cast<float>(FBgBitmap->GetWidth());
  const auto pictureHeight = static_cast<float>(FBgBitmap->GetHeight());
  // Taking the larger ratio makes the picture cover both directions. A 200 x 100 tile with a 100 x
  // 100 picture gives scale 2, so the picture is 200 x 200. The vertical offset (100 - 200) / 2 =
  // -50 then shows its middle 100 rows.
  const float scale = std::max(r.Width / pictureWidth, r.Height / pictureHeight);
  const float width = std::max(r.Width, pictureWidth * scale);
  const float height = std::max(r.Height, pictureHeight * scale);
  Gdiplus::TextureBrush picture(FBgBitmap.get(), Gdiplus::WrapModeTile);
  picture.TranslateTransform(r.X + (r.Width - width) / 2, r.Y + (r.Height - height) / 2);
  // The scale is prepended to the translation, so the picture is scaled first and then moved by
  // the unscaled offset.
  picture.ScaleTransform(scale, scale);
  Graphics.FillPath(&picture, &Shape);
}

void TZelItemTile::PaintCaptionLines(Gdiplus::Graphics& Graphics, const RECT& Rect) const {
  RECT box{Rect.left + calc(8), Rect.top + calc(3), Rect.right - calc(6), Rect.bottom - calc(5)};
  std::wstring first, second;
  // The caption is split into at most two lines that fit the inset box's width at size 12.
  Painter->WrapTextInTwoLines(ParentDpi(), Caption(), 12, static_cast<float>(box.right - box.left), first, second);
  if (second.empty()) {
    Painter->DrawText2(ParentDpi(), Graphics, box, first, true, {}, 12, FTextAlign, TZelAlignment::Right);
    return;
  }
  // With two lines the second is drawn first, in the full box. The box's bottom then rises by
  // calc(16), so the first line lands one line above it.
  Painter->DrawText2(ParentDpi(), Graphics, box, second, true, {}, 12, FTextAlign, TZelAlignment::Right);
  box.bottom -= calc(16);
  Painter->DrawText2(ParentDpi(), Graphics, box, first, true, {}, 12, FTextAlign, TZelAlignment::Right);
}

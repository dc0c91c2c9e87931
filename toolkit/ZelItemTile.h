#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "toolkit/ZelGlyph.h"
#include "toolkit/ZelItemBase.h"
#include "toolkit/ZelTypes.h"

// A tile of a tile layout: a coloured, optionally rounded tile on a grid of square cells, X and Y
// giving its top-left cell and Width and Height its size in cells. An optional background picture
// covers it, an optional glyph sits in its middle and its caption (up to two lines) at its bottom. A
// new tile has no size; a size operation or CopySize gives it one. No setter repaints: the view does.
class TZelItemTile : public TZelItemBase {
public:
  // Color is ARGB 0xAARRGGBB.
  TZelItemTile(uint32_t Color, std::wstring Caption, int Margin, TComponent* Data);

  int X() const { return FX; }
  void SetX(int Value) { FX = Value; }
  int Y() const { return FY; }
  void SetY(int Value) { FY = Value; }
  int Width() const { return FWidth; }
  void SetWidth(int Value) { FWidth = Value; }
  int Height() const { return FHeight; }
  void SetHeight(int Value) { FHeight = Value; }
  uint32_t Color() const { return FColor; }
  void SetColor(uint32_t Value) { FColor = Value; }
  TZelAlignment TextAlign() const { return FTextAlign; }
  void SetTextAlign(TZelAlignment Value) { FTextAlign = Value; }
  bool ShowCaption() const { return FShowCaption; }
  void SetShowCaption(bool Value) { FShowCaption = Value; }
  bool ShowImage() const { return FShowImage; }
  void SetShowImage(bool Value) { FShowImage = Value; }
  // Corner size in pixels at 96 DPI; below 2 the tile is square-cornered.
  int CornerRadius() const { return FCornerRadius; }
  virtual void SetCornerRadius(int Value) { FCornerRadius = Value; }
  // The file of the background picture. A name that is no readable picture leaves the tile without one.
  const std::wstring& BGImage() const { return FBGImage; }
  void SetBGImage(const std::wstring& Value);
  bool HasBackgroundPicture() const { return FBgBitmap != nullptr; }
  TZelImageType ImageType() const { return FImage.ImageType(); }
  void SetImageType(TZelImageType Value) { FImage.SetImageType(Value); }
  const std::wstring& ImageSource() const { return FImage.ImageSource(); }
  void SetImageSource(const std::wstring& Value) { FImage.SetImageSource(Value); }
  const TZelGlyph& Image() const { return FImage; }
  TZelGlyph& Image() { return FImage; }
  // Whether the tile takes a drop and whether it may be dragged over others: always, for a tile view to
  // read.
  bool AcceptsDragOver() const { return FAcceptsDragOver; }
  bool CanDragOver() const { return FCanDragOver; }

  // Sizes in cells: small 1 x 1, medium 2 x 2, tall 2 x 4, wide 4 x 2, large 4 x 4.
  virtual void SetSizeSmall();
  virtual void SetSizeMedium();
  virtual void SetSizeTall();
  virtual void SetSizeWide();
  virtual void SetSizeLarge();
  // Takes the place and size of another tile.
  void CopySize(const TZelItemTile& Tile);

  void Paint(Gdiplus::Graphics& Graphics, const RECT& Rect) override;

private:
  std::unique_ptr<Gdiplus::GraphicsPath> ShapePath(const RECT& Rect) const;
  void PaintBackgroundPicture(Gdiplus::Graphics& Graphics, const RECT& Rect, const Gdiplus::GraphicsPath& Shape);
  void PaintCaptionLines(Gdiplus::Graphics& Graphics, const RECT& Rect) const;

  int FX = 0;
  int FY = 0;
  int FWidth = 0;
  int FHeight = 0;
  std::wstring FBGImage;
  std::unique_ptr<Gdiplus::Bitmap> FBgBitmap;
  bool FShowCaption = true;
  TZelAlignment FTextAlign = TZelAlignment::Left;
  bool FShowImage = true;
  int FCornerRadius = 10;
  uint32_t FColor = 0;
  TZelGlyph FImage;
  bool FAcceptsDragOver = true;
  bool FCanDragOver = true;
};

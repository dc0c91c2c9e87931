/*
 * Paints an item as a 16-pixel glyph centred in a square cell as tall as the row, followed by the
 * caption unless ShowCaption is off. The glyph is set to stretch and fill that square.
 */
#include "toolkit/ZelItemImage.h"

#include "toolkit/Win11Painter.h"

TZelItemImage::TZelItemImage(std::wstring Caption, TZelImageType ImageType, const std::wstring& ImageSource, int Margin,
                             TComponent* Data)
    : TZelItemBase(std::move(Caption), Margin, Data) {
  FImage.SetImageType(ImageType);
  FImage.SetImageSource(ImageSource);
  FImage.SetImageOptions(L"Stretch=Fill");
}

void TZelItemImage::Paint(Gdiplus::Graphics& Graphics, const RECT& Rect) {
  const int height = Rect.bottom - Rect.top;
  int x = Rect.left + calc(16) + calc(Margin());
  if (ImageType() != itNone) {
    // With a glyph, the fixed 16-pixel lead is dropped. The cell starts at Margin, plus 6 when a
    // caption follows.
    x = Rect.left + calc(Margin()) + (FShowCaption ? calc(6) : 0);
    const int side = calc(16);
    const int left = x + (height - side) / 2;
    const int top = Rect.top + (height - side) / 2;
    const uint32_t color = ParentEnabled() ? Painter->FTextColor : Painter->FDisabledTextColor;
    FImage.Draw(Graphics, {left, top, left + side, top + side}, color, ParentDpi());
    // The cell is square, so the caption starts one row height after the start of the cell.
    x += height;
  }
  if (FShowCaption)
    PaintCaption(Graphics, {x, Rect.top, Rect.right - calc(16), Rect.bottom});
}

#pragma once
#include "toolkit/ZelGlyph.h"
#include "toolkit/ZelItemBase.h"

// An entry with a glyph in a square cell at its left and, unless ShowCaption is off, its caption after it.
class TZelItemImage : public TZelItemBase {
public:
  TZelItemImage(std::wstring Caption, TZelImageType ImageType, const std::wstring& ImageSource, int Margin,
                TComponent* Data);

  TZelImageType ImageType() const { return FImage.ImageType(); }
  void SetImageType(TZelImageType Value) { FImage.SetImageType(Value); }
  const std::wstring& ImageSource() const { return FImage.ImageSource(); }
  void SetImageSource(const std::wstring& Value) { FImage.SetImageSource(Value); }
  bool ShowCaption() const { return FShowCaption; }
  void SetShowCaption(bool Value) { FShowCaption = Value; }

  void Paint(Gdiplus::Graphics& Graphics, const RECT& Rect) override;

private:
  bool FShowCaption = true;
  TZelGlyph FImage;
};

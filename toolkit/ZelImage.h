#pragma once
#include <string>

#include "toolkit/ZelGlyph.h"
#include "toolkit/ZelGraphicControl.h"

// A picture over the whole client area: a symbol or icon-font glyph (white in the dark theme, black in
// the light one), a file or embedded picture, or a solid colour, as its glyph describes it.
class TZelImage : public TZelGraphicControl {
public:
  explicit TZelImage(TComponent* owner);

  TZelImageType ImageType() const { return FImage.ImageType(); }
  void SetImageType(TZelImageType Value);
  const std::wstring& ImageSource() const { return FImage.ImageSource(); }
  void SetImageSource(const std::wstring& Value);
  const std::wstring& ImageOptions() const { return FImage.ImageOptions(); }
  void SetImageOptions(const std::wstring& Value);
  // Kept for form definitions; a rounded picture takes its corners from the image options.
  int CornerRadius() const { return FCornerRadius; }
  void SetCornerRadius(int Value);
  bool IsValid() const { return FImage.IsValid(); }

protected:
  void Paint() override;

  int FCornerRadius = 0;
  TZelGlyph FImage;
};

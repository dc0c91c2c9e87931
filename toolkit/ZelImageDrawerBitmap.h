#pragma once
#include <memory>
#include <string>

#include "toolkit/ZelImageDrawer.h"

// A picture from a file, or from the program's resources with the source "res:NAME,TYPE" (the prefix
// in any letter case), drawn clipped to a rounded rectangle inside the caller's clip. Options:
// "CornerRadius" (the corner box size in pixels) and "Stretch": "Fill", "Uniform" or "UniformToFill";
// anything else draws the picture at its pixel size, centred.
class TImageDrawerBitmap : public TZelImageDrawer {
public:
  // Raises EResNotFound for a resource the program does not have. A file that is missing, does not
  // decode or holds more than MaxWindowThreadPicturePixels, or a resource source without a type, leaves
  // the drawer without a picture.
  explicit TImageDrawerBitmap(const std::wstring& Source);

  void Draw(Gdiplus::Graphics& Gr, const RECT& Rect, uint32_t Color, int Dpi) const override;
  bool IsValid() const override { return FBitmap != nullptr; }

  // The size in pixels of the picture as kept (reduced once drawn much smaller); 0 x 0 without a picture.
  SIZE PictureSize() const;

private:
  void LoadFromFile(const std::wstring& FileName);
  void LoadFromResource(const std::wstring& ResName, const std::wstring& ResType);

  // Once it is drawn stretched, a file's picture is kept at the size it is shown (reduced by a whole
  // factor while it is at least that size), and read again from its file when it is shown larger later.
  void KeepAtShownSize(const Gdiplus::RectF& Destination) const;

  // Our own copy of the decoded picture, so that it depends on no file or stream; null when nothing
  // could be loaded. Reduced when drawn much smaller.
  mutable std::unique_ptr<Gdiplus::Bitmap> FBitmap;
  // The file a reduced picture is read again from; empty for a resource, or once reading it failed.
  mutable std::wstring FFileName;
  SIZE FFullSize{};  // the picture's own size
};

#pragma once
#include <memory>
#include <string>

#include "platform/gdiplus/PictureFile.h"
#include "toolkit/ZelItemBase.h"

// An entry that shows a picture file clipped to a rounded rectangle, without caption. The picture is
// decoded once and kept in a bitmap of the item's own, so it still draws after the file is gone.
// It is decoded on the window's thread: no larger than Need (the pixels the item is shown in; empty for
// the picture's own size), within Limit (by default, the window thread's).
class TZelItemBitmap : public TZelItemBase {
public:
  // Raises EFileError when the file cannot be opened; a file that cannot be read or decoded within the
  // limit gives an item that draws nothing.
  TZelItemBitmap(const std::wstring& Filename, int Margin, int Border, TComponent* Data, SIZE Need = {},
                 const TDecodeLimit& Limit = WindowThreadDecodeLimit());

  Gdiplus::Bitmap* Bitmap() const { return FBitmap.get(); }
  void SetBitmap(std::unique_ptr<Gdiplus::Bitmap> Value) { FBitmap = std::move(Value); }
  // Corner radius in pixels at 96 DPI.
  int CornerRadius() const { return FCornerRadius; }
  // Stores the radius and answers the item, so that making, rounding and adding read as one line.
  TZelItemBitmap* SetCornerRadius(int Value);

  void Paint(Gdiplus::Graphics& Graphics, const RECT& Rect) override;

private:
  std::unique_ptr<Gdiplus::Bitmap> FBitmap;
  int FBorder = 0;
  int FCornerRadius = 5;
};

#pragma once
#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>

#include "toolkit/ZelImageDrawer.h"
#include "toolkit/ZelTypes.h"

// The picture a control shows, described by an image type, source and options. A change of type or
// source makes a new drawer at once; a change of options is handed to the drawer it has. A source
// that no drawer can be made from (a missing resource, a malformed icon source) leaves the glyph
// without a drawer: it draws nothing and is not valid, and the setter does not raise, so a form
// being built is not stopped by one bad picture.
class TZelGlyph {
public:
  TZelImageType ImageType() const { return FImageType; }
  void SetImageType(TZelImageType Value);
  const std::wstring& ImageSource() const { return FImageSource; }
  void SetImageSource(const std::wstring& Value);
  const std::wstring& ImageOptions() const { return FImageOptions; }
  void SetImageOptions(const std::wstring& Value);

  // Draws the picture into Rect; nothing without a drawer.
  void Draw(Gdiplus::Graphics& Gr, const RECT& Rect, uint32_t Color, int Dpi) const;
  bool IsValid() const { return FImageDrawer && FImageDrawer->IsValid(); }
  // The current drawer (owned by the glyph); null when there is none.
  const TZelImageDrawer* ImageDrawer() const { return FImageDrawer.get(); }

private:
  void RebuildDrawer();

  TZelImageType FImageType = itNone;
  std::wstring FImageSource;
  std::wstring FImageOptions;
  std::unique_ptr<TZelImageDrawer> FImageDrawer;
};

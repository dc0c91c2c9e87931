/*
 * Picks the drawer class for an image type and gives it the options once it is made. Symbol names
 * become an icon-font source at 16 pixels. Font, bitmap and solid sources go to their drawers
 * unchanged.
 */
#include "toolkit/ZelImageDrawerFactory.h"

#include "toolkit/ZelFontUtils.h"
#include "toolkit/ZelImageDrawerBitmap.h"
#include "toolkit/ZelImageDrawerFont.h"
#include "toolkit/ZelImageDrawerSolid.h"
#include "toolkit/ZelSymbol.h"

namespace {

constexpr int SymbolSize = 16;

std::unique_ptr<TZelImageDrawer> NewDrawer(TZelImageType imageType, const std::wstring& source) {
  switch (imageType) {
    case itSymbol:
      return std::make_unique<TImageDrawerFont>(GetSymbolFontSource(GetSymbolGlyph(source), SymbolSize));
    case itFont:
      return std::make_unique<TImageDrawerFont>(source);
    case itBitmap:
      return std::make_unique<TImageDrawerBitmap>(source);
    case itSolid:
      return std::make_unique<TImageDrawerSolid>(source);
    case itNone:
      // itNone, and any value the switch does not list, falls through to the null result.
      break;
  }
  return nullptr;
}

}  // namespace

std::unique_ptr<TZelImageDrawer> CreateImageDrawer(TZelImageType ImageType, const std::wstring& Source,
                                                   const std::wstring& Options) {
  // Checked before any drawer is made, so an empty source never reaches a constructor.
  if (Source.empty())
    return nullptr;
  auto drawer = NewDrawer(ImageType, Source);
  if (drawer)
    drawer->SetOptions(Options);
  return drawer;
}

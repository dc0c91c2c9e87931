#pragma once
#include <memory>
#include <string>

#include "toolkit/ZelImageDrawer.h"
#include "toolkit/ZelTypes.h"

// The drawer for an image type and source, with Options already given to it; null for itNone or an
// empty source. itSymbol sources are icon names, drawn at 16 pixels in the icon font. The drawers'
// constructors raise for a source they cannot read (see each drawer); the error passes out of here.
std::unique_ptr<TZelImageDrawer> CreateImageDrawer(TZelImageType ImageType, const std::wstring& Source,
                                                   const std::wstring& Options);

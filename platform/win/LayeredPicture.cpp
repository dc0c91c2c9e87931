#include "platform/win/LayeredPicture.h"

#include <string>

#include "platform/rtl/Errors.h"
#include "platform/win/GdiHandles.h"

void PushLayeredPicture(HWND window, Gdiplus::Bitmap& picture, int width, int height, uint8_t alpha) {
  TBitmapHandle bitmap;
  // A transparent background keeps the picture's own alpha in the GDI bitmap (premultiplied).
  const Gdiplus::Status status = picture.GetHBITMAP(Gdiplus::Color(0, 0, 0, 0), bitmap.Put());
  if (status != Gdiplus::Ok || !bitmap)
    throw EError("GetHBITMAP failed with status " + std::to_string(status));
  const TMemoryDC dc(CreateCompatibleDC(nullptr));
  if (!dc)
    throw EError("CreateCompatibleDC failed");
  const TSelectedObject selected = SelectInto(dc.Get(), bitmap.Get());
  SIZE size{width, height};
  POINT source{0, 0};
  BLENDFUNCTION blend{AC_SRC_OVER, 0, alpha, AC_SRC_ALPHA};
  if (!UpdateLayeredWindow(window, nullptr, nullptr, &size, dc.Get(), &source, 0, &blend, ULW_ALPHA))
    throw EError("UpdateLayeredWindow failed with error " + std::to_string(GetLastError()));
}

#include "platform/win/LayeredPicture.h"

#include <string>

#include "platform/rtl/Errors.h"

namespace {

class TOwnedBitmap {
public:
  explicit TOwnedBitmap(HBITMAP bitmap) : FBitmap(bitmap) {}
  ~TOwnedBitmap() {
    if (FBitmap)
      DeleteObject(FBitmap);
  }
  TOwnedBitmap(const TOwnedBitmap&) = delete;
  TOwnedBitmap& operator=(const TOwnedBitmap&) = delete;
  HBITMAP Get() const { return FBitmap; }

private:
  HBITMAP FBitmap;
};

// A memory DC with one bitmap selected into it; the old object goes back before the DC is deleted.
class TMemoryDC {
public:
  explicit TMemoryDC(HBITMAP bitmap) : FDC(CreateCompatibleDC(nullptr)) {
    if (!FDC)
      throw EError("CreateCompatibleDC failed");
    FOld = SelectObject(FDC, bitmap);
  }
  ~TMemoryDC() {
    SelectObject(FDC, FOld);
    DeleteDC(FDC);
  }
  TMemoryDC(const TMemoryDC&) = delete;
  TMemoryDC& operator=(const TMemoryDC&) = delete;
  HDC Get() const { return FDC; }

private:
  HDC FDC;
  HGDIOBJ FOld = nullptr;
};

}  // namespace

void PushLayeredPicture(HWND window, Gdiplus::Bitmap& picture, int width, int height, uint8_t alpha) {
  HBITMAP handle = nullptr;
  // A transparent background keeps the picture's own alpha in the GDI bitmap (premultiplied).
  const Gdiplus::Status status = picture.GetHBITMAP(Gdiplus::Color(0, 0, 0, 0), &handle);
  if (status != Gdiplus::Ok || !handle)
    throw EError("GetHBITMAP failed with status " + std::to_string(status));
  TOwnedBitmap bitmap(handle);
  TMemoryDC dc(bitmap.Get());
  SIZE size{width, height};
  POINT source{0, 0};
  BLENDFUNCTION blend{AC_SRC_OVER, 0, alpha, AC_SRC_ALPHA};
  if (!UpdateLayeredWindow(window, nullptr, nullptr, &size, dc.Get(), &source, 0, &blend, ULW_ALPHA))
    throw EError("UpdateLayeredWindow failed with error " + std::to_string(GetLastError()));
}

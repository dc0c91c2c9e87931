#include "platform/forms/CanvasGraphics.h"

#include "platform/forms/Bitmap.h"

TCanvasGraphics::TCanvasGraphics(TCanvas& canvas) {
  const HDC dc = canvas.Handle();
  TBitmap* bitmap = TBitmap::FromDC(dc);
  if (!bitmap || !bitmap->ScanLine(0)) {
    FGraphics = std::make_unique<Gdiplus::Graphics>(dc);
    return;
  }
  // GDI+ gets only the pixels inside the DC's clip box, so that no clip set or reset on the surface lets
  // it draw outside (a nested child painted with PaintTo would otherwise spill over its parent).
  POINT origin{};
  GetViewportOrgEx(dc, &origin);
  RECT clip{};
  const int clipKind = GetClipBox(dc, &clip);
  RECT pixels{0, 0, bitmap->Width(), bitmap->Height()};
  if (clipKind == SIMPLEREGION || clipKind == COMPLEXREGION) {
    OffsetRect(&clip, origin.x, origin.y);
    IntersectRect(&pixels, &pixels, &clip);
  }
  if (clipKind == NULLREGION || IsRectEmpty(&pixels)) {
    // Nothing may change: GDI+ draws on a pixel of its own.
    FPixels = std::make_unique<Gdiplus::Bitmap>(1, 1, PixelFormat32bppRGB);
    FGraphics = std::make_unique<Gdiplus::Graphics>(FPixels.get());
    return;
  }
  // ScanLine flushes GDI's pending drawing, so GDI+ reads the pixels as they are.
  BYTE* first = reinterpret_cast<BYTE*>(bitmap->ScanLine(pixels.top) + pixels.left);
  FPixels = std::make_unique<Gdiplus::Bitmap>(pixels.right - pixels.left, pixels.bottom - pixels.top,
                                              bitmap->Width() * 4, PixelFormat32bppRGB, first);
  FGraphics = std::make_unique<Gdiplus::Graphics>(FPixels.get());
  FGraphics->TranslateTransform(static_cast<Gdiplus::REAL>(origin.x - pixels.left),
                                static_cast<Gdiplus::REAL>(origin.y - pixels.top));
}

TCanvasGraphics::~TCanvasGraphics() {
  FGraphics.reset();
  FPixels.reset();
}

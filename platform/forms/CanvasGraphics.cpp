#include "platform/forms/CanvasGraphics.h"

#include "platform/forms/Bitmap.h"

TCanvasGraphics::TCanvasGraphics(TCanvas& canvas) {
  const HDC dc = canvas.Handle();
  TBitmap* bitmap = TBitmap::FromDC(dc);
  if (!bitmap || !bitmap->ScanLine(0)) {
    FGraphics = std::make_unique<Gdiplus::Graphics>(dc);
    return;
  }
  POINT origin{};
  GetViewportOrgEx(dc, &origin);
  RECT clip{};
  const int clipKind = GetClipBox(dc, &clip);
  // The surface covers only the pixels inside the DC's clip box: GDI+ has no clip of its own that
  // drawing code cannot reset (text drawing resets it), and a control must never paint over its
  // neighbours or past its parent.
  RECT area{0, 0, bitmap->Width(), bitmap->Height()};
  if (clipKind == SIMPLEREGION || clipKind == COMPLEXREGION) {
    const RECT device{clip.left + origin.x, clip.top + origin.y, clip.right + origin.x, clip.bottom + origin.y};
    IntersectRect(&area, &area, &device);
  }
  if (clipKind == NULLREGION || clipKind == ERROR || IsRectEmpty(&area)) {
    // Nothing shows: the drawing goes to a pixel of our own.
    FPixels = std::make_unique<Gdiplus::Bitmap>(1, 1, 4, PixelFormat32bppRGB, reinterpret_cast<BYTE*>(&FNowhere));
    FGraphics = std::make_unique<Gdiplus::Graphics>(FPixels.get());
    return;
  }
  // ScanLine flushes GDI's pending drawing, so GDI+ reads the pixels as they are.
  BYTE* pixels = reinterpret_cast<BYTE*>(bitmap->ScanLine(0));
  const int stride = bitmap->Width() * 4;
  FPixels = std::make_unique<Gdiplus::Bitmap>(area.right - area.left, area.bottom - area.top, stride,
                                              PixelFormat32bppRGB, pixels + area.top * stride + area.left * 4);
  FGraphics = std::make_unique<Gdiplus::Graphics>(FPixels.get());
  FGraphics->TranslateTransform(static_cast<Gdiplus::REAL>(origin.x - area.left),
                                static_cast<Gdiplus::REAL>(origin.y - area.top));
}

TCanvasGraphics::~TCanvasGraphics() {
  FGraphics.reset();
  FPixels.reset();
}

#include "platform/forms/CanvasGraphics.h"

#include "platform/forms/Bitmap.h"

TCanvasGraphics::TCanvasGraphics(TCanvas& canvas) {
  const HDC dc = canvas.Handle();
  TBitmap* bitmap = TBitmap::FromDC(dc);
  if (!bitmap || !bitmap->ScanLine(0)) {
    FGraphics = std::make_unique<Gdiplus::Graphics>(dc);
    return;
  }
  // ScanLine flushes GDI's pending drawing, so GDI+ reads the pixels as they are.
  FPixels = std::make_unique<Gdiplus::Bitmap>(bitmap->Width(), bitmap->Height(), bitmap->Width() * 4,
                                              PixelFormat32bppRGB, reinterpret_cast<BYTE*>(bitmap->ScanLine(0)));
  FGraphics = std::make_unique<Gdiplus::Graphics>(FPixels.get());
  POINT origin{};
  GetViewportOrgEx(dc, &origin);
  RECT clip{};
  const int clipKind = GetClipBox(dc, &clip);
  FGraphics->TranslateTransform(static_cast<Gdiplus::REAL>(origin.x), static_cast<Gdiplus::REAL>(origin.y));
  if (clipKind == SIMPLEREGION || clipKind == COMPLEXREGION)
    FGraphics->SetClip(Gdiplus::Rect(clip.left, clip.top, clip.right - clip.left, clip.bottom - clip.top));
  else if (clipKind == NULLREGION)
    FGraphics->SetClip(Gdiplus::Rect(0, 0, 0, 0));
}

TCanvasGraphics::~TCanvasGraphics() {
  FGraphics.reset();
  FPixels.reset();
}

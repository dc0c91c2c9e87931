#pragma once
#include <memory>

#include "platform/forms/Canvas.h"
#include "platform/gdiplus/GdiPlus.h"

// A GDI+ surface for painting on a canvas. On a canvas holding a 32-bit DIB section (every back buffer
// and TBitmap) it draws straight into the pixels, which GDI+ anti-aliases wherever it runs; elsewhere it
// draws on the DC. The canvas's origin and clip (a windowless control's place in its parent) carry over.
// Alpha is not kept: for a transparent clear, use a Graphics on the DC.
class TCanvasGraphics {
public:
  explicit TCanvasGraphics(TCanvas& canvas);
  ~TCanvasGraphics();
  TCanvasGraphics(const TCanvasGraphics&) = delete;
  TCanvasGraphics& operator=(const TCanvasGraphics&) = delete;

  Gdiplus::Graphics& Get() { return *FGraphics; }
  Gdiplus::Graphics* operator->() { return FGraphics.get(); }
  Gdiplus::Graphics& operator*() { return *FGraphics; }

private:
  std::unique_ptr<Gdiplus::Bitmap> FPixels;  // over the DIB's memory, not owning it
  std::unique_ptr<Gdiplus::Graphics> FGraphics;
};

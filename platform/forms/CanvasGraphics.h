#pragma once
#include <cstdint>
#include <memory>

#include "platform/forms/Canvas.h"
#include "platform/gdiplus/GdiPlus.h"

// A GDI+ surface for painting on a canvas. On a canvas holding a 32-bit DIB section (every back buffer
// and TBitmap) it draws straight into the pixels, which GDI+ anti-aliases wherever it runs; elsewhere it
// draws on the DC. The canvas's origin carries over, and so does its clip box (a control's place in its
// parent), as the edge of the surface itself: resetting the GDI+ clip cannot draw past it.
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
  uint32_t FNowhere = 0;                     // the pixel drawn into when the clip shows nothing
  std::unique_ptr<Gdiplus::Graphics> FGraphics;
};

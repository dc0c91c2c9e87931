// GDI+ on a canvas over a bitmap draws where the canvas's origin and clip say, whatever it does with its
// own clip.
#include <gtest/gtest.h>

#include "platform/forms/Bitmap.h"
#include "platform/forms/CanvasGraphics.h"

TEST(CanvasGraphics, DrawingStaysInsideTheCanvasClipEvenAfterTheSurfaceResetsItsClip) {
  TBitmap bitmap(100, 100);
  bitmap.Fill(0xFFFFFFFF);
  const HDC dc = bitmap.Canvas().Handle();
  const int saved = SaveDC(dc);
  SetViewportOrgEx(dc, 5, 5, nullptr);
  IntersectClipRect(dc, 10, 10, 50, 50);  // pixels 15 to 54 of the bitmap
  {
    TCanvasGraphics graphics(bitmap.Canvas());
    graphics->ResetClip();
    const Gdiplus::SolidBrush red(Gdiplus::Color(0xFFFF0000));
    graphics->FillRectangle(&red, -100, -100, 1000, 1000);
    const Gdiplus::SolidBrush blue(Gdiplus::Color(0xFF0000FF));
    graphics->FillRectangle(&blue, 20, 20, 1, 1);
  }
  RestoreDC(dc, saved);
  EXPECT_EQ(bitmap.Pixel(15, 15) & 0xFFFFFF, 0xFF0000u);
  EXPECT_EQ(bitmap.Pixel(54, 54) & 0xFFFFFF, 0xFF0000u);
  EXPECT_EQ(bitmap.Pixel(25, 25) & 0xFFFFFF, 0x0000FFu) << "the origin carries over";
  for (POINT outside : {POINT{14, 30}, POINT{55, 30}, POINT{30, 14}, POINT{30, 55}, POINT{0, 0}, POINT{99, 99}})
    EXPECT_EQ(bitmap.Pixel(outside.x, outside.y), 0xFFFFFFFFu) << outside.x << ", " << outside.y;
}

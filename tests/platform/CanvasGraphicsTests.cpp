// GDI+ surfaces on canvases: where they may draw.
#include <gtest/gtest.h>

#include "platform/forms/Bitmap.h"
#include "platform/forms/CanvasGraphics.h"

TEST(CanvasGraphics, DrawingStaysInsideTheCanvasClipEvenWhenTheGdiplusClipIsReset) {
  struct TCase {
    const char* Name;
    RECT Clip;  // null rectangle: the whole canvas is clipped away
    POINT Origin;
  };
  const TCase cases[] = {
      {"a control's place", {10, 10, 30, 20}, {10, 10}},
      {"off the canvas's left", {-5, 0, 5, 40}, {0, 0}},
      {"nothing visible", {0, 0, 0, 0}, {0, 0}},
  };
  for (const TCase& c : cases) {
    TBitmap bitmap(40, 40);
    bitmap.Fill(0xFF000000);
    const HDC dc = bitmap.Canvas().Handle();
    const int saved = SaveDC(dc);
    OffsetViewportOrgEx(dc, c.Origin.x, c.Origin.y, nullptr);
    IntersectClipRect(dc, c.Clip.left - c.Origin.x, c.Clip.top - c.Origin.y, c.Clip.right - c.Origin.x,
                      c.Clip.bottom - c.Origin.y);
    {
      TCanvasGraphics graphics(bitmap.Canvas());
      graphics->ResetClip();  // as text drawing does
      const Gdiplus::SolidBrush white(Gdiplus::Color(0xFFFFFFFF));
      graphics->FillRectangle(&white, -100, -100, 300, 300);
    }
    RestoreDC(dc, saved);
    RECT visible{};
    const RECT canvas{0, 0, 40, 40};
    IntersectRect(&visible, &c.Clip, &canvas);
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 40; ++x) {
        const bool inside = PtInRect(&visible, {x, y});
        ASSERT_EQ(bitmap.Pixel(x, y) & 0xFFFFFF, inside ? 0xFFFFFFu : 0u) << c.Name << " at " << x << ", " << y;
      }
  }
}

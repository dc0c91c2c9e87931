#pragma once
#include <memory>

#include "platform/gdiplus/GdiPlus.h"

// The painter through which the toolkit's controls draw. This part holds the shape builders that the
// key-cap bar uses as well; they read no painter state. Each returns a new path (alternate fill mode)
// that the caller owns; outlines run exactly along the rectangle's edges.
class TPainter {
public:
  virtual ~TPainter() = default;

  std::unique_ptr<Gdiplus::GraphicsPath> GetRectPath(const Gdiplus::RectF& rect) const;
  // Corner box sizes are the sides of the squares holding each quarter arc (twice the visible radius),
  // in the order top left, top right, bottom right, bottom left. A box of 1 gives a square corner.
  std::unique_ptr<Gdiplus::GraphicsPath> GetRoundRectPath(const Gdiplus::RectF& rect, int radTL, int radTR, int radBR,
                                                          int radBL) const;
  // End caps left and right, of diameter Height whatever the width.
  std::unique_ptr<Gdiplus::GraphicsPath> GetPillPath(const Gdiplus::RectF& rect) const;
  // End caps top and bottom, of diameter min(Width, Height), centred horizontally.
  std::unique_ptr<Gdiplus::GraphicsPath> GetVertPillPath(const Gdiplus::RectF& rect) const;
};

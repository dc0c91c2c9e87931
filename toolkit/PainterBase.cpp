#include "toolkit/PainterBase.h"

namespace {

using Gdiplus::GraphicsPath;
using Gdiplus::RectF;
using Gdiplus::REAL;

std::unique_ptr<GraphicsPath> NewPath() { return std::make_unique<GraphicsPath>(Gdiplus::FillModeAlternate); }

// X + Width - size, summed in double precision as the outlines need.
REAL FarEdgeLess(REAL origin, REAL extent, REAL size) {
  return static_cast<REAL>(static_cast<double>(origin) + extent - size);
}

}  // namespace

std::unique_ptr<GraphicsPath> TPainter::GetRectPath(const RectF& rect) const {
  auto path = NewPath();
  path->AddRectangle(rect);
  return path;
}

std::unique_ptr<GraphicsPath> TPainter::GetRoundRectPath(const RectF& rect, int radTL, int radTR, int radBR,
                                                         int radBL) const {
  const auto tl = static_cast<REAL>(radTL), tr = static_cast<REAL>(radTR);
  const auto br = static_cast<REAL>(radBR), bl = static_cast<REAL>(radBL);
  auto path = NewPath();
  path->AddArc(rect.X, rect.Y, tl, tl, 180, 90);
  path->AddArc(FarEdgeLess(rect.X, rect.Width, tr), rect.Y, tr, tr, 270, 90);
  path->AddArc(FarEdgeLess(rect.X, rect.Width, br), FarEdgeLess(rect.Y, rect.Height, br), br, br, 0, 90);
  path->AddArc(rect.X, FarEdgeLess(rect.Y, rect.Height, bl), bl, bl, 90, 90);
  path->CloseFigure();
  return path;
}

std::unique_ptr<GraphicsPath> TPainter::GetPillPath(const RectF& rect) const {
  const REAL d = rect.Height;
  auto path = NewPath();
  path->AddArc(rect.X, rect.Y, d, d, 90, 180);
  path->AddArc(FarEdgeLess(rect.X, rect.Width, d), rect.Y, d, d, 270, 180);
  path->CloseFigure();
  return path;
}

std::unique_ptr<GraphicsPath> TPainter::GetVertPillPath(const RectF& rect) const {
  const REAL d = rect.Width < rect.Height ? rect.Width : rect.Height;
  const auto x0 = static_cast<REAL>(rect.X + (static_cast<double>(rect.Width) - d) / 2);
  auto path = NewPath();
  path->AddArc(x0, rect.Y, d, d, 180, 180);
  path->AddArc(x0, FarEdgeLess(rect.Y, rect.Height, d), d, d, 0, 180);
  path->CloseFigure();
  return path;
}

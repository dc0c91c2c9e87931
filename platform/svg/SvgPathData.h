#pragma once
#include <algorithm>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/gdiplus/GdiPlus.h"

// A shape's outline in user units, as GDI+ path points and point types.
class TSvgPathBuilder {
public:
  static constexpr size_t MaxPoints = 1u << 20;

  // At most `maxPoints` points (and never more than MaxPoints) are kept.
  explicit TSvgPathBuilder(size_t maxPoints = MaxPoints) : FMaxPoints(std::min(maxPoints, MaxPoints)) {}

  void MoveTo(double x, double y);
  void LineTo(double x, double y);
  void CubicTo(double x1, double y1, double x2, double y2, double x, double y);
  void QuadTo(double x1, double y1, double x, double y);
  // An elliptical arc from the current point, as SVG's "A" command takes it.
  void ArcTo(double rx, double ry, double rotation, bool largeArc, bool sweep, double x, double y);
  void Close();

  void AddRect(double x, double y, double width, double height, double rx, double ry);
  void AddEllipse(double cx, double cy, double rx, double ry);

  bool IsEmpty() const { return FPoints.empty(); }
  // False once the outline has reached its size limit; further segments are dropped.
  bool IsFull() const { return FPoints.size() >= FMaxPoints; }
  const std::vector<Gdiplus::PointF>& Points() const { return FPoints; }
  const std::vector<BYTE>& Types() const { return FTypes; }
  double CurrentX() const { return FX; }
  double CurrentY() const { return FY; }
  std::unique_ptr<Gdiplus::GraphicsPath> ToGraphicsPath(Gdiplus::FillMode fillMode) const;

private:
  size_t FMaxPoints;
  std::vector<Gdiplus::PointF> FPoints;
  std::vector<BYTE> FTypes;
  double FX = 0, FY = 0;            // current point
  double FStartX = 0, FStartY = 0;  // start of the open subpath
  bool FOpen = false;               // a subpath has begun and may take segments

  void AddPoint(double x, double y, BYTE type);
  void EnsureStarted();
};

// Builds the outline of path data: every command of the grammar, absolute and relative, implicit
// repeats, compact numbers and flags. A fault ends the path there; what came before it is kept.
void ParseSvgPathData(std::wstring_view data, TSvgPathBuilder& builder);

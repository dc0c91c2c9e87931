/*
 * Turns SVG outlines into the point and type arrays of a GDI+ path. TSvgPathBuilder keeps parallel
 * vectors of float points and type bytes, plus the current point, the start of the open subpath
 * and whether a subpath is open. Quadratics, arcs, rectangles and ellipses are all reduced to
 * lines and cubic beziers. TPathDataReader scans path data, repeats the active command for extra
 * argument groups, remembers the last control point for smooth curves, and feeds the builder until
 * the data ends, a fault occurs or the builder is full.
 */
#include "platform/svg/SvgPathData.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/svg/SvgValues.h"

namespace {

// GDI+ works in floats; coordinates beyond this are not drawable anyway and would overflow it.
constexpr double CoordinateLimit = 1e7;

// Clamped before narrowing, so 1e20 becomes 1e7.
float ToFloat(double v) { return float(std::clamp(v, -CoordinateLimit, CoordinateLimit)); }

// Bezier control-point factor for a quarter circle.
constexpr double Kappa = 0.5522847498307936;

}  // namespace

void TSvgPathBuilder::AddPoint(double x, double y, BYTE type) {
  // Once full, points are dropped; callers still move the current point.
  if (IsFull())
    return;
  FPoints.push_back({ToFloat(x), ToFloat(y)});
  FTypes.push_back(type);
}

void TSvgPathBuilder::MoveTo(double x, double y) {
  // A subpath of a lone point draws nothing; GDI+ would otherwise keep a stray start point.
  if (!FTypes.empty() && FTypes.back() == Gdiplus::PathPointTypeStart) {
    FPoints.pop_back();
    FTypes.pop_back();
  }
  AddPoint(x, y, Gdiplus::PathPointTypeStart);
  // The moveto point becomes both the current point and the point Close returns to.
  FX = FStartX = x;
  FY = FStartY = y;
  FOpen = true;
}

// A segment after "Z" starts a new subpath at the closed one's start.
void TSvgPathBuilder::EnsureStarted() {
  // After Close the current point is the closed subpath's start, so the new start point goes
  // there.
  if (!FOpen)
    MoveTo(FX, FY);
}

void TSvgPathBuilder::LineTo(double x, double y) {
  EnsureStarted();
  AddPoint(x, y, Gdiplus::PathPointTypeLine);
  FX = x;
  FY = y;
}

void TSvgPathBuilder::CubicTo(double x1, double y1, double x2, double y2, double x, double y) {
  // A curve goes in whole or not at all: a cut one would leave GDI+ a bezier without its end points.
  if (FPoints.size() + 4 > FMaxPoints) {
    // Lowering the limit to the present size makes IsFull true, so the reader stops at this curve.
    // Four points are counted because EnsureStarted may add a start point before the three bezier
    // points.
    FMaxPoints = FPoints.size();
    return;
  }
  EnsureStarted();
  AddPoint(x1, y1, Gdiplus::PathPointTypeBezier);
  AddPoint(x2, y2, Gdiplus::PathPointTypeBezier);
  AddPoint(x, y, Gdiplus::PathPointTypeBezier);
  FX = x;
  FY = y;
}

void TSvgPathBuilder::QuadTo(double x1, double y1, double x, double y) {
  // Degree elevation puts each cubic control two thirds of the way from an end to the quadratic
  // control: from (0,0) with control (3,3) to (6,0), the controls are (2,2) and (4,2).
  CubicTo(FX + 2.0 / 3.0 * (x1 - FX), FY + 2.0 / 3.0 * (y1 - FY), x + 2.0 / 3.0 * (x1 - x), y + 2.0 / 3.0 * (y1 - y), x,
          y);
}

void TSvgPathBuilder::Close() {
  // Without an open subpath nothing happens, so "ZZ" closes once.
  if (!FOpen)
    return;
  // A lone start point gets no close flag; otherwise the flag goes on the last point's type.
  if (!FTypes.empty() && FTypes.back() != Gdiplus::PathPointTypeStart)
    FTypes.back() |= Gdiplus::PathPointTypeCloseSubpath;
  FX = FStartX;
  FY = FStartY;
  FOpen = false;
}

// Endpoint to centre parameterisation, then one cubic per quarter turn at most.
void TSvgPathBuilder::ArcTo(double rx, double ry, double rotation, bool largeArc, bool sweep, double x, double y) {
  const double x0 = FX, y0 = FY;
  // An arc to its own start point draws nothing.
  if (x0 == x && y0 == y)
    return;
  rx = std::fabs(rx);
  ry = std::fabs(ry);
  if (rx == 0 || ry == 0) {
    LineTo(x, y);
    return;
  }
  // The rotation is in degrees; fmod keeps it within one turn either way.
  const double phi = std::fmod(rotation, 360.0) * std::numbers::pi / 180.0;
  const double cosPhi = std::cos(phi), sinPhi = std::sin(phi);
  const double dx = (x0 - x) / 2, dy = (y0 - y) / 2;
  const double x1p = cosPhi * dx + sinPhi * dy;
  const double y1p = -sinPhi * dx + cosPhi * dy;
  const double lambda = (x1p * x1p) / (rx * rx) + (y1p * y1p) / (ry * ry);
  // Radii too small to reach the endpoint are scaled up just enough. With rx = ry = 1 from (0,0)
  // to (4,0): x1p = -2, lambda = 4, the radii become 2 and num is 0, so the centre is the midpoint
  // (2,0) and the arc is a half circle.
  if (lambda > 1) {
    const double s = std::sqrt(lambda);
    rx *= s;
    ry *= s;
  }
  const double num = rx * rx * ry * ry - rx * rx * y1p * y1p - ry * ry * x1p * x1p;
  const double den = rx * rx * y1p * y1p + ry * ry * x1p * x1p;
  // max keeps a rounding-negative ratio out of sqrt; den is zero only when the rotated half-chord
  // is zero.
  double coef = den > 0 ? std::sqrt(std::max(0.0, num / den)) : 0;
  // The sign chooses which of the two possible centres the flags ask for.
  if (largeArc == sweep)
    coef = -coef;
  const double cxp = coef * rx * y1p / ry;
  const double cyp = -coef * ry * x1p / rx;
  const double cx = cosPhi * cxp - sinPhi * cyp + (x0 + x) / 2;
  const double cy = sinPhi * cxp + cosPhi * cyp + (y0 + y) / 2;
  auto angle = [](double ux, double uy, double vx, double vy) {
    return std::atan2(ux * vy - uy * vx, ux * vx + uy * vy);
  };
  const double theta1 = angle(1, 0, (x1p - cxp) / rx, (y1p - cyp) / ry);
  double delta = angle((x1p - cxp) / rx, (y1p - cyp) / ry, (-x1p - cxp) / rx, (-y1p - cyp) / ry);
  // The sweep is pushed into the direction the sweep flag asks for.
  if (!sweep && delta > 0)
    delta -= 2 * std::numbers::pi;
  if (sweep && delta < 0)
    delta += 2 * std::numbers::pi;
  // Non-finite results fall back to a straight line to the endpoint.
  if (!std::isfinite(delta) || !std::isfinite(cx) || !std::isfinite(cy)) {
    LineTo(x, y);
    return;
  }
  // At most a quarter turn per cubic: a half turn (pi) gives 2 segments, and the 1e-9 keeps an
  // exact quarter turn from counting as two.
  const int segments = std::clamp(int(std::ceil(std::fabs(delta) / (std::numbers::pi / 2) - 1e-9)), 1, 4);
  const double step = delta / segments;
  // Control-arm factor for an arc of `step`; for a quarter turn it is 4/3 * tan(pi/8), about
  // 0.5523, the same as Kappa.
  const double t = 4.0 / 3.0 * std::tan(step / 4);
  auto point = [&](double a, double& px, double& py) {
    const double ex = rx * std::cos(a), ey = ry * std::sin(a);
    px = cosPhi * ex - sinPhi * ey + cx;
    py = sinPhi * ex + cosPhi * ey + cy;
  };
  auto derivative = [&](double a, double& px, double& py) {
    const double ex = -rx * std::sin(a), ey = ry * std::cos(a);
    px = cosPhi * ex - sinPhi * ey;
    py = sinPhi * ex + cosPhi * ey;
  };
  double a = theta1;
  for (int i = 0; i < segments; ++i) {
    const double b = a + step;
    double ax, ay, bx, by, dax, day, dbx, dby;
    point(a, ax, ay);
    point(b, bx, by);
    derivative(a, dax, day);
    derivative(b, dbx, dby);
    // The last segment ends exactly on the requested endpoint, so rounding in cos and sin leaves
    // no gap.
    if (i == segments - 1) {
      bx = x;
      by = y;
    }
    CubicTo(ax + t * dax, ay + t * day, bx - t * dbx, by - t * dby, bx, by);
    a = b;
  }
}

void TSvgPathBuilder::AddRect(double x, double y, double w, double h, double rx, double ry) {
  // Without rounding the four corners are joined by lines; with it, each corner is a quarter
  // ellipse from the end of one edge to the start of the next, going clockwise from the top edge.
  if (rx <= 0 || ry <= 0) {
    MoveTo(x, y);
    LineTo(x + w, y);
    LineTo(x + w, y + h);
    LineTo(x, y + h);
    Close();
    return;
  }
  const double kx = rx * Kappa, ky = ry * Kappa;
  MoveTo(x + rx, y);
  LineTo(x + w - rx, y);
  CubicTo(x + w - rx + kx, y, x + w, y + ry - ky, x + w, y + ry);
  LineTo(x + w, y + h - ry);
  CubicTo(x + w, y + h - ry + ky, x + w - rx + kx, y + h, x + w - rx, y + h);
  LineTo(x + rx, y + h);
  CubicTo(x + rx - kx, y + h, x, y + h - ry + ky, x, y + h - ry);
  LineTo(x, y + ry);
  CubicTo(x, y + ry - ky, x + rx - kx, y, x + rx, y);
  Close();
}

void TSvgPathBuilder::AddEllipse(double cx, double cy, double rx, double ry) {
  const double kx = rx * Kappa, ky = ry * Kappa;
  // Starts at the rightmost point and reaches the bottom point (cy + ry) first.
  MoveTo(cx + rx, cy);
  CubicTo(cx + rx, cy + ky, cx + kx, cy + ry, cx, cy + ry);
  CubicTo(cx - kx, cy + ry, cx - rx, cy + ky, cx - rx, cy);
  CubicTo(cx - rx, cy - ky, cx - kx, cy - ry, cx, cy - ry);
  CubicTo(cx + kx, cy - ry, cx + rx, cy - ky, cx + rx, cy);
  Close();
}

std::unique_ptr<Gdiplus::GraphicsPath> TSvgPathBuilder::ToGraphicsPath(Gdiplus::FillMode fillMode) const {
  size_t count = FPoints.size();
  // A trailing lone start point draws nothing.
  if (count > 0 && FTypes.back() == Gdiplus::PathPointTypeStart)
    --count;
  if (count == 0)
    return std::make_unique<Gdiplus::GraphicsPath>(fillMode);
  return std::make_unique<Gdiplus::GraphicsPath>(FPoints.data(), FTypes.data(), INT(count), fillMode);
}

namespace {

int ArgumentCount(wchar_t command) {
  // OR with 0x20 maps the upper-case command letter to lower case, so "M" and "m" share a case; -1
  // means the character is no command.
  switch (command | 0x20) {
    case L'm':
    case L'l':
    case L't':
      return 2;
    case L'h':
    case L'v':
      return 1;
    case L'c':
      return 6;
    case L's':
    case L'q':
      return 4;
    case L'a':
      return 7;
    case L'z':
      return 0;
    default:
      return -1;
  }
}

bool ReadArguments(TSvgScanner& scanner, wchar_t command, double* args) {
  const int count = ArgumentCount(command);
  for (int i = 0; i < count; ++i) {
    if (i > 0)
      scanner.SkipSeparator();
    // The large-arc and sweep flags (arguments 3 and 4 of an arc) are read as flags, not numbers.
    if ((command | 0x20) == L'a' && (i == 3 || i == 4)) {
      bool flag;
      if (!scanner.ReadFlag(flag))
        return false;
      args[i] = flag ? 1 : 0;
    } else if (!scanner.ReadNumber(args[i])) {
      return false;
    }
  }
  return true;
}

class TPathDataReader {
public:
  explicit TPathDataReader(TSvgPathBuilder& builder) : FBuilder(builder) {}

  void Run(std::wstring_view data) {
    TSvgScanner scanner(data);
    scanner.SkipSpaces();
    wchar_t command = 0;
    bool first = true;
    while (!scanner.AtEnd() && !FBuilder.IsFull()) {
      const wchar_t c = scanner.Peek();
      // A command letter switches the command; otherwise the previous command repeats with the
      // next argument group.
      if (ArgumentCount(c) >= 0) {
        command = c;
        scanner.Skip();
        scanner.SkipSpaces();
      } else if (command == 0 || (command | 0x20) == L'z') {
        return;  // numbers with no command before them
      }
      // Path data must begin with a moveto.
      if (first && (command | 0x20) != L'm')
        return;
      first = false;
      // Seven is the most any command takes (an arc).
      double args[7];
      if (!ReadArguments(scanner, command, args))
        return;
      Execute(command, args);
      // Skips the separator between argument groups.
      scanner.SkipSeparator();
      // Coordinates after a moveto are implicit linetos.
      if (command == L'm')
        command = L'l';
      else if (command == L'M')
        command = L'L';
    }
  }

private:
  TSvgPathBuilder& FBuilder;
  wchar_t FPrevious = 0;
  double FControlX = 0, FControlY = 0;  // last control point, for S and T

  void Execute(wchar_t command, const double* a) {
    // Lower-case commands are relative, so their positions are offset from the current point;
    // absolute ones use an offset of 0.
    const bool rel = command >= L'a';
    const double ox = rel ? FBuilder.CurrentX() : 0, oy = rel ? FBuilder.CurrentY() : 0;
    const double cx = FBuilder.CurrentX(), cy = FBuilder.CurrentY();
    const wchar_t lower = command | 0x20;
    switch (lower) {
      case L'm':
        FBuilder.MoveTo(ox + a[0], oy + a[1]);
        break;
      case L'l':
        FBuilder.LineTo(ox + a[0], oy + a[1]);
        break;
      case L'h':
        FBuilder.LineTo(ox + a[0], cy);
        break;
      case L'v':
        FBuilder.LineTo(cx, oy + a[0]);
        break;
      case L'c':
        FBuilder.CubicTo(ox + a[0], oy + a[1], ox + a[2], oy + a[3], ox + a[4], oy + a[5]);
        // The second control point is kept for an S that follows.
        FControlX = ox + a[2];
        FControlY = oy + a[3];
        break;
      case L's': {
        double x1 = cx, y1 = cy;
        // Reflection only after c or s. For example, after a curve ending at (10,0) with second
        // control (8,2), the first control becomes (12,-2); otherwise it is the current point.
        if (FPrevious == L'c' || FPrevious == L's') {
          x1 = 2 * cx - FControlX;
          y1 = 2 * cy - FControlY;
        }
        FBuilder.CubicTo(x1, y1, ox + a[0], oy + a[1], ox + a[2], oy + a[3]);
        FControlX = ox + a[0];
        FControlY = oy + a[1];
        break;
      }
      case L'q':
        FBuilder.QuadTo(ox + a[0], oy + a[1], ox + a[2], oy + a[3]);
        FControlX = ox + a[0];
        FControlY = oy + a[1];
        break;
      case L't': {
        double x1 = cx, y1 = cy;
        if (FPrevious == L'q' || FPrevious == L't') {
          x1 = 2 * cx - FControlX;
          y1 = 2 * cy - FControlY;
        }
        FBuilder.QuadTo(x1, y1, ox + a[0], oy + a[1]);
        // The control actually used is stored, so a chain of T commands keeps reflecting.
        FControlX = x1;
        FControlY = y1;
        break;
      }
      case L'a':
        // Only the endpoint is relative; radii, rotation and flags are not positions.
        FBuilder.ArcTo(a[0], a[1], a[2], a[3] != 0, a[4] != 0, ox + a[5], oy + a[6]);
        break;
      case L'z':
        FBuilder.Close();
        break;
    }
    // Stored in lower case, so absolute and relative commands count alike for S and T.
    FPrevious = lower;
  }
};

}  // namespace

// A fresh reader per call, so S and T never reflect a control point from earlier data.
void ParseSvgPathData(std::wstring_view data, TSvgPathBuilder& builder) { TPathDataReader(builder).Run(data); }

#include "platform/svg/SvgRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <functional>
#include <map>
#include <optional>
#include <unordered_map>

#include "platform/gdiplus/BitmapLock.h"
#include "platform/rtl/Errors.h"
#include "platform/svg/SvgCanvas.h"
#include "platform/svg/SvgPathData.h"
#include "platform/svg/SvgStyle.h"
#include "platform/svg/SvgValues.h"

namespace {

// Bounds that keep hostile documents finite: recursion through groups and use, layers in use at once,
// elements drawn per picture, href chains of gradients and clip paths in use at once (each cut by the
// next, or holding a child cut by another).
constexpr int MaxDepth = 200;
constexpr int MaxLayers = 24;
constexpr size_t MaxVisits = 50000;
constexpr int MaxHrefChain = 16;
constexpr size_t MaxDashesPerPath = 1000;

// The work one render may do, whatever the document holds: beyond it the rest is skipped. A wrong
// picture is acceptable, a GUI thread held for seconds is not. The shipped themes use a small part.
struct TWorkBudget {
  size_t PathPoints = 200000;  // outline points of all shapes, clip paths and bounding boxes
  size_t DashSegments = 20000;
  int FilterPrimitives = 64;
  double FilterWork = 0;     // passes over a pixel of a filter region, see TRenderer::FilterWork
  int Layers = 256;          // group opacity, clip paths and filters each draw through a layer
  double PaintedPixels = 0;  // the device boxes of all fills and strokes
  int Paints = 2000;         // fills and strokes handed to GDI+, each a call of its own

  TWorkBudget(int width, int height) {
    const double picture = double(width) * double(height);
    // Three blurs of the whole picture: a shipped theme's glow takes under a third of it, and the
    // three halo pictures at halo size 100 and 144 dpi spend all of it in well under 100 ms.
    FilterWork = 32 * picture;
    PaintedPixels = 256 * picture;
  }
};

struct TViewport {
  double Width = 100, Height = 100;
  double Diagonal() const { return std::sqrt((Width * Width + Height * Height) / 2); }
};

struct TState {
  TSvgMatrix Ctm;
  TSvgStyle Style;
  TViewport Viewport;
  int Depth = 0;
};

struct TBox {
  double Left = 0, Top = 0, Right = 0, Bottom = 0;
  bool Valid = false;

  void Add(double x, double y) {
    if (!Valid) {
      Left = Right = x;
      Top = Bottom = y;
      Valid = true;
      return;
    }
    Left = std::min(Left, x);
    Right = std::max(Right, x);
    Top = std::min(Top, y);
    Bottom = std::max(Bottom, y);
  }
  void Add(const TBox& other) {
    if (!other.Valid)
      return;
    Add(other.Left, other.Top);
    Add(other.Right, other.Bottom);
  }
  double Width() const { return Right - Left; }
  double Height() const { return Bottom - Top; }
};

enum class TAxis { X, Y, Other };

double Resolve(const TSvgLength& length, TAxis axis, const TViewport& viewport, double fontSize) {
  const double reference = axis == TAxis::X ? viewport.Width : axis == TAxis::Y ? viewport.Height : viewport.Diagonal();
  return length.Resolve(reference, fontSize);
}

double LengthAttribute(const TSvgElement& element, std::wstring_view name, TAxis axis, const TState& state,
                       double absent) {
  const std::wstring* text = element.FindAttribute(name);
  if (!text)
    return absent;
  const auto length = ParseSvgLength(*text);
  return length ? Resolve(*length, axis, state.Viewport, state.Style.FontSize) : absent;
}

bool IsShape(std::wstring_view name) {
  return name == L"rect" || name == L"circle" || name == L"ellipse" || name == L"line" || name == L"polyline" ||
         name == L"polygon" || name == L"path";
}

bool IsRendered(std::wstring_view name) {
  return IsShape(name) || name == L"g" || name == L"svg" || name == L"use" || name == L"a" || name == L"switch";
}

bool IsGradient(std::wstring_view name) { return name == L"linearGradient" || name == L"radialGradient"; }

Gdiplus::Matrix ToGdiMatrix(const TSvgMatrix& m) {
  auto f = [](double v) { return float(std::clamp(v, -1e9, 1e9)); };
  return Gdiplus::Matrix(f(m.A), f(m.B), f(m.C), f(m.D), f(m.E), f(m.F));
}

bool IsDrawable(const TSvgMatrix& m) {
  const double det = m.Determinant();
  return std::isfinite(det) && std::fabs(det) > 1e-12 && std::isfinite(m.E) && std::isfinite(m.F);
}

TSvgPixelRect DeviceRect(const TBox& box, const TSvgMatrix& m, int margin) {
  TBox device;
  const double xs[] = {box.Left, box.Right}, ys[] = {box.Top, box.Bottom};
  for (double x : xs)
    for (double y : ys) {
      double px = x, py = y;
      m.Apply(px, py);
      device.Add(px, py);
    }
  auto clampInt = [](double v) { return int(std::clamp(v, -1e6, 1e6)); };
  return {clampInt(std::floor(device.Left)) - margin, clampInt(std::floor(device.Top)) - margin,
          clampInt(std::ceil(device.Right)) + margin, clampInt(std::ceil(device.Bottom)) + margin};
}

// The mapping of a viewBox into a viewport of w x h by preserveAspectRatio.
TSvgMatrix ViewBoxTransform(const TSvgViewBox& box, std::wstring_view aspect, double w, double h) {
  if (box.IsUndefined())
    return {};
  TSvgScanner scanner(aspect);
  scanner.SkipSpaces();
  std::wstring_view align = scanner.ReadIdentifier();
  if (align == L"defer") {
    scanner.SkipSpaces();
    align = scanner.ReadIdentifier();
  }
  scanner.SkipSpaces();
  const bool slice = scanner.ReadIdentifier() == L"slice";
  const double sx = w / box.Width, sy = h / box.Height;
  if (align == L"none")
    return TSvgMatrix::Scale(sx, sy) * TSvgMatrix::Translate(-box.X, -box.Y);
  if (align.size() != 8)
    align = L"xMidYMid";
  const double s = slice ? std::max(sx, sy) : std::min(sx, sy);
  auto offset = [&](std::wstring_view part, double room) {
    if (part == L"Min")
      return 0.0;
    if (part == L"Max")
      return room;
    return room / 2;
  };
  const double tx = offset(align.substr(1, 3), w - box.Width * s);
  const double ty = offset(align.substr(5, 3), h - box.Height * s);
  return TSvgMatrix::Translate(tx, ty) * TSvgMatrix::Scale(s, s) * TSvgMatrix::Translate(-box.X, -box.Y);
}

uint32_t Premultiplied(uint32_t rgb, double alpha) {
  const uint32_t a = uint32_t(std::lround(std::clamp(alpha, 0.0, 1.0) * 255));
  auto channel = [&](int shift) { return ((((rgb >> shift) & 0xFF) * a + 127) / 255) << shift; };
  return (a << 24) | channel(16) | channel(8) | channel(0);
}

struct TGradientStop {
  double Offset;
  uint32_t Rgb;
  double Opacity;
};

struct TGradient {
  bool Radial = false;
  bool BoundingBoxUnits = true;
  TSvgMatrix Transform;
  double X1 = 0, Y1 = 0, X2 = 1, Y2 = 0;                   // linear
  double Cx = 0.5, Cy = 0.5, R = 0.5, Fx = 0.5, Fy = 0.5;  // radial
  int Spread = 0;                                          // pad, reflect, repeat
  std::vector<TGradientStop> Stops;
};

class TRenderer {
public:
  TRenderer(const TSvgDocument& document, int width, int height)
      : FWidth(width),
        FHeight(height),
        FReach(16.0 * std::max(width, height) + 4096),
        FMain(width, height),
        FBudget(width, height) {
    if (document.Root()) {
      FSheet.Load(*document.Root());
      IndexIds(*document.Root(), 0);
    }
    FCurrent = &FMain;
  }

  void RenderOuter(const TSvgElement& outer) {
    TState state;
    state.Style = ComputeSvgStyle(outer, TSvgStyle{}, FSheet);
    if (state.Style.DisplayNone)
      return;
    const TViewport target{double(FWidth), double(FHeight)};
    TState sizing;
    sizing.Viewport = target;
    const double w = LengthAttribute(outer, L"width", TAxis::X, sizing, FWidth);
    const double h = LengthAttribute(outer, L"height", TAxis::Y, sizing, FHeight);
    if (!(w > 0 && h > 0) || !std::isfinite(w) || !std::isfinite(h))
      return;
    // The whole viewport fits the bitmap, centred.
    const double s = std::min(FWidth / w, FHeight / h);
    const TSvgMatrix fit = TSvgMatrix::Translate((FWidth - w * s) / 2, (FHeight - h * s) / 2) * TSvgMatrix::Scale(s, s);
    const TSvgViewBox box = outer.ViewBox();
    state.Ctm = fit * ViewBoxTransform(box, outer.Attribute(L"preserveAspectRatio"), w, h);
    state.Viewport = box.IsUndefined() ? TViewport{w, h} : TViewport{box.Width, box.Height};
    state.Depth = 1;
    RenderWithEffects(outer, state, [&] { RenderChildren(outer, state); });
  }

  TSvgCanvas& Result() { return FMain; }

private:
  int FWidth, FHeight;
  // How far beyond the picture, in pixels, a shape may reach and still go to GDI+: its curve flattening
  // recurses without end on far-off or non-finite coordinates (a stack overflow), and such a shape
  // could not show anyway.
  double FReach;
  TSvgCanvas FMain;
  TWorkBudget FBudget;
  TSvgCanvas* FCurrent;
  std::vector<std::unique_ptr<TSvgCanvas>> FLayers;  // reused by nesting level
  int FLayerDepth = 0;
  std::unique_ptr<TSvgCanvas> FPaintMask;  // coverage of one gradient-painted shape
  // Coverage of clip paths, reused by nesting level: two levels for each clip path in FClipStack.
  std::vector<std::unique_ptr<TSvgCanvas>> FClipMasks;
  std::vector<const TSvgElement*> FClipStack;  // clip paths being applied
  TSvgStyleSheet FSheet;
  std::unordered_map<std::wstring, const TSvgElement*> FIds;
  std::vector<const TSvgElement*> FUseStack;
  size_t FVisits = 0;

  void IndexIds(const TSvgElement& element, int depth) {
    if (const std::wstring* id = element.FindAttribute(L"id"))
      FIds.emplace(*id, &element);
    if (depth < 1000)
      for (const auto& child : element.Children()) IndexIds(*child, depth + 1);
  }

  const TSvgElement* Find(const std::wstring& id) const {
    const auto found = FIds.find(id);
    return found == FIds.end() ? nullptr : found->second;
  }

  const TSvgElement* FindNamed(const std::wstring& id, std::wstring_view name) const {
    const TSvgElement* element = id.empty() ? nullptr : Find(id);
    return element && element->Name() == name ? element : nullptr;
  }

  const TSvgElement* HrefTarget(const TSvgElement& element) const {
    const std::wstring href = element.Href();
    if (href.size() < 2 || href.front() != L'#')
      return nullptr;
    return Find(href.substr(1));
  }

  TSvgCanvas& Scratch(std::unique_ptr<TSvgCanvas>& canvas) {
    if (!canvas)
      canvas = std::make_unique<TSvgCanvas>(FWidth, FHeight);
    return *canvas;
  }

  TSvgCanvas& ClipMask(int level) {
    if (FClipMasks.size() <= size_t(level))
      FClipMasks.resize(size_t(level) + 1);
    return Scratch(FClipMasks[size_t(level)]);
  }

  bool TakeLayer() {
    if (FBudget.Layers <= 0)
      return false;
    --FBudget.Layers;
    return true;
  }

  // --- elements -------------------------------------------------------------------------------

  void RenderChildren(const TSvgElement& element, const TState& state) {
    for (const auto& child : element.Children()) RenderElement(*child, state);
  }

  void RenderElement(const TSvgElement& element, const TState& parent) {
    if (++FVisits > MaxVisits || parent.Depth > MaxDepth)
      return;
    const std::wstring& name = element.Name();
    if (!IsRendered(name))
      return;
    TState state;
    state.Style = ComputeSvgStyle(element, parent.Style, FSheet);
    if (state.Style.DisplayNone)
      return;
    state.Ctm = parent.Ctm;
    if (const std::wstring* transform = element.FindAttribute(L"transform"))
      state.Ctm = state.Ctm * ParseSvgTransform(*transform);
    state.Viewport = parent.Viewport;
    state.Depth = parent.Depth + 1;
    RenderWithEffects(element, state, [&] { RenderContent(element, state); });
  }

  void RenderContent(const TSvgElement& element, const TState& state) {
    const std::wstring& name = element.Name();
    if (IsShape(name)) {
      if (FBudget.Paints > 0)
        PaintShape(Outline(element, state), state);
    } else if (name == L"g" || name == L"a") {
      RenderChildren(element, state);
    } else if (name == L"switch") {
      for (const auto& child : element.Children())
        if (IsRendered(child->Name())) {
          RenderElement(*child, state);
          break;
        }
    } else if (name == L"svg") {
      RenderViewport(element, state, LengthAttribute(element, L"x", TAxis::X, state, 0),
                     LengthAttribute(element, L"y", TAxis::Y, state, 0),
                     LengthAttribute(element, L"width", TAxis::X, state, state.Viewport.Width),
                     LengthAttribute(element, L"height", TAxis::Y, state, state.Viewport.Height));
    } else if (name == L"use") {
      RenderUse(element, state);
    }
  }

  void RenderUse(const TSvgElement& use, const TState& state) {
    const TSvgElement* target = HrefTarget(use);
    if (!target || std::find(FUseStack.begin(), FUseStack.end(), target) != FUseStack.end())
      return;
    // A use inside its own target would draw itself for ever.
    for (const TSvgElement* p = use.Parent(); p; p = p->Parent())
      if (p == target)
        return;
    FUseStack.push_back(target);
    TState inner = state;
    inner.Ctm = state.Ctm * TSvgMatrix::Translate(LengthAttribute(use, L"x", TAxis::X, state, 0),
                                                  LengthAttribute(use, L"y", TAxis::Y, state, 0));
    if (target->Name() == L"symbol" || target->Name() == L"svg") {
      TState symbol = inner;
      symbol.Style = ComputeSvgStyle(*target, state.Style, FSheet);
      symbol.Depth = state.Depth + 1;
      if (!symbol.Style.DisplayNone && symbol.Depth <= MaxDepth) {
        const TSvgElement& sizing = use.HasAttribute(L"width") ? use : *target;
        const TSvgElement& sizingH = use.HasAttribute(L"height") ? use : *target;
        const double w = LengthAttribute(sizing, L"width", TAxis::X, state, state.Viewport.Width);
        const double h = LengthAttribute(sizingH, L"height", TAxis::Y, state, state.Viewport.Height);
        const double x = target->Name() == L"svg" ? LengthAttribute(*target, L"x", TAxis::X, state, 0) : 0;
        const double y = target->Name() == L"svg" ? LengthAttribute(*target, L"y", TAxis::Y, state, 0) : 0;
        RenderWithEffects(*target, symbol, [&] { RenderViewport(*target, symbol, x, y, w, h); });
      }
    } else {
      RenderElement(*target, inner);
    }
    FUseStack.pop_back();
  }

  // The children of an svg or symbol in a viewport of its own, cut to the viewport.
  void RenderViewport(const TSvgElement& element, const TState& state, double x, double y, double w, double h) {
    if (!(w > 0 && h > 0))
      return;
    const TSvgViewBox box = element.ViewBox();
    TState inner = state;
    inner.Ctm = state.Ctm * TSvgMatrix::Translate(x, y) *
                ViewBoxTransform(box, element.Attribute(L"preserveAspectRatio"), w, h);
    inner.Viewport = box.IsUndefined() ? TViewport{w, h} : TViewport{box.Width, box.Height};
    const std::wstring overflow = element.Attribute(L"overflow");
    // A viewport far beyond the picture is no clip GDI+ could draw: its content is left unclipped.
    TSvgPathBuilder frame(5);
    frame.AddRect(x, y, w, h, 0, 0);
    if (overflow == L"visible" || overflow == L"auto" || !IsDrawable(state.Ctm) || !DeviceReach(frame, state.Ctm, 0)) {
      RenderChildren(element, inner);
      return;
    }
    InLayer(
        1, [&] { RenderChildren(element, inner); },
        [&](TSvgCanvas& layer) {
          TSvgCanvas& mask = ClipMask(0);
          mask.Clear();
          Gdiplus::Matrix m = ToGdiMatrix(state.Ctm);
          mask.Graphics().SetTransform(&m);
          Gdiplus::SolidBrush white(Gdiplus::Color(255, 255, 255, 255));
          mask.Graphics().FillRectangle(&white, Gdiplus::RectF(float(x), float(y), float(w), float(h)));
          MultiplyByMask(layer.Pixels(), mask.Pixels(), FWidth, FHeight);
        });
  }

  // Draws through a layer when the element has opacity below 1, a clip path or a filter.
  void RenderWithEffects(const TSvgElement& element, const TState& state, const std::function<void()>& draw) {
    const TSvgStyle& style = state.Style;
    if (style.Opacity <= 0)
      return;
    const TSvgElement* clip = FindNamed(style.ClipPath, L"clipPath");
    const TSvgElement* filter = FindNamed(style.Filter, L"filter");
    if (style.Opacity >= 1 && !clip && !filter) {
      draw();
      return;
    }
    if (!clip && !filter && FoldsOpacity(element, style)) {
      // One paint of one shape: its opacity goes into the paint, no layer needed.
      TState folded = state;
      folded.Style.FillOpacity *= style.Opacity;
      folded.Style.StrokeOpacity *= style.Opacity;
      folded.Style.Opacity = 1;
      RenderContent(element, folded);
      return;
    }
    std::optional<TFilterArea> area;
    if (filter) {
      // A filter is run whole or not at all; an element whose filter cannot run would show unfiltered,
      // a hard shape where a soft one was meant, and is left out instead.
      area = FilterArea(*filter, element, state);
      if (!area || !TakeFilterWork(*filter, area->Rect))
        return;
    }
    InLayer(style.Opacity, draw, [&](TSvgCanvas& layer) {
      if (filter)
        ApplyFilter(*filter, layer, *area, state);
      if (clip)
        ApplyClip(*clip, layer, element, state, 0);
    });
  }

  static bool FoldsOpacity(const TSvgElement& element, const TSvgStyle& style) {
    const bool fill = style.Fill.Kind != TSvgPaintKind::None;
    const bool stroke = style.Stroke.Kind != TSvgPaintKind::None;
    return IsShape(element.Name()) && !(fill && stroke);
  }

  // Runs `draw` into a fresh layer, lets `finish` work on it, then lays it over the current canvas.
  // Beyond the nesting limit or once the layer budget is spent the content is left out: drawn without
  // its effect it would show where it was not meant to (a blurred shape hard, a clipped one outside
  // its clip, a translucent group opaque).
  void InLayer(double opacity, const std::function<void()>& draw, const std::function<void(TSvgCanvas&)>& finish) {
    if (FLayerDepth >= MaxLayers || !TakeLayer())
      return;
    if (FLayers.size() <= size_t(FLayerDepth))
      FLayers.push_back(std::make_unique<TSvgCanvas>(FWidth, FHeight));
    TSvgCanvas& layer = *FLayers[size_t(FLayerDepth)];
    layer.Clear();
    TSvgCanvas* parent = FCurrent;
    FCurrent = &layer;
    ++FLayerDepth;
    draw();
    --FLayerDepth;
    FCurrent = parent;
    finish(layer);
    CompositeOver(parent->Pixels(), layer.Pixels(), FWidth, layer.Bounds(), opacity);
  }

  // --- shapes ---------------------------------------------------------------------------------

  // The outline of a shape, its points taken from the budget.
  TSvgPathBuilder Outline(const TSvgElement& e, const TState& s) {
    TSvgPathBuilder builder(FBudget.PathPoints);
    if (FBudget.PathPoints > 0)
      BuildShape(e, s, builder);
    FBudget.PathPoints -= std::min(FBudget.PathPoints, builder.Points().size());
    return builder;
  }

  // The device box of the outline with a stroke of `strokeWidth` user units, or nothing when a point
  // lies beyond FReach or is not finite.
  std::optional<TBox> DeviceReach(const TSvgPathBuilder& b, const TSvgMatrix& m, double strokeWidth) const {
    TBox box;
    const double lowX = -FReach, highX = FWidth + FReach, lowY = -FReach, highY = FHeight + FReach;
    for (const Gdiplus::PointF& p : b.Points()) {
      double x = p.X, y = p.Y;
      m.Apply(x, y);
      if (!(x >= lowX && x <= highX && y >= lowY && y <= highY))
        return std::nullopt;  // NaN fails too
      box.Add(x, y);
    }
    const double pen = strokeWidth * std::sqrt(std::fabs(m.Determinant()));
    if (!(pen <= FReach))
      return std::nullopt;
    box.Left -= pen;
    box.Top -= pen;
    box.Right += pen;
    box.Bottom += pen;
    return box;
  }

  // Takes one paint and the part of the box on the picture from the budget; false when it is spent.
  bool TakePaint(const TBox& box) {
    if (FBudget.Paints <= 0)
      return false;
    --FBudget.Paints;
    const double w = std::min(box.Right, double(FWidth)) - std::max(box.Left, 0.0);
    const double h = std::min(box.Bottom, double(FHeight)) - std::max(box.Top, 0.0);
    const double area = std::max(w, 0.0) * std::max(h, 0.0);
    if (area > FBudget.PaintedPixels) {
      FBudget.PaintedPixels = 0;
      return false;
    }
    FBudget.PaintedPixels -= area;
    return true;
  }

  void BuildShape(const TSvgElement& e, const TState& s, TSvgPathBuilder& b) {
    const std::wstring& name = e.Name();
    auto len = [&](std::wstring_view attr, TAxis axis) { return LengthAttribute(e, attr, axis, s, 0); };
    if (name == L"path") {
      if (const std::wstring* d = e.FindAttribute(L"d"))
        ParseSvgPathData(*d, b);
    } else if (name == L"rect") {
      const double w = len(L"width", TAxis::X), h = len(L"height", TAxis::Y);
      if (!(w > 0 && h > 0))
        return;
      double rx = LengthAttribute(e, L"rx", TAxis::X, s, -1);
      double ry = LengthAttribute(e, L"ry", TAxis::Y, s, -1);
      if (rx < 0)
        rx = ry;
      if (ry < 0)
        ry = rx;
      rx = std::clamp(rx, 0.0, w / 2);
      ry = std::clamp(ry, 0.0, h / 2);
      b.AddRect(len(L"x", TAxis::X), len(L"y", TAxis::Y), w, h, rx, ry);
    } else if (name == L"circle") {
      const double r = len(L"r", TAxis::Other);
      if (r > 0)
        b.AddEllipse(len(L"cx", TAxis::X), len(L"cy", TAxis::Y), r, r);
    } else if (name == L"ellipse") {
      double rx = LengthAttribute(e, L"rx", TAxis::X, s, -1);
      double ry = LengthAttribute(e, L"ry", TAxis::Y, s, -1);
      if (rx < 0)
        rx = ry;
      if (ry < 0)
        ry = rx;
      if (rx > 0 && ry > 0)
        b.AddEllipse(len(L"cx", TAxis::X), len(L"cy", TAxis::Y), rx, ry);
    } else if (name == L"line") {
      b.MoveTo(len(L"x1", TAxis::X), len(L"y1", TAxis::Y));
      b.LineTo(len(L"x2", TAxis::X), len(L"y2", TAxis::Y));
    } else if (name == L"polyline" || name == L"polygon") {
      const std::wstring points = e.Attribute(L"points");
      TSvgScanner scanner(points);
      scanner.SkipSpaces();
      double x, y;
      bool first = true;
      while (scanner.ReadNumber(x)) {
        scanner.SkipSeparator();
        if (!scanner.ReadNumber(y))
          break;
        scanner.SkipSeparator();
        if (first)
          b.MoveTo(x, y);
        else
          b.LineTo(x, y);
        first = false;
      }
      if (name == L"polygon" && !first)
        b.Close();
    }
  }

  static TBox PathBounds(const TSvgPathBuilder& b, const TSvgMatrix& m) {
    TBox box;
    const auto& points = b.Points();
    const auto& types = b.Types();
    auto at = [&](size_t i, double& x, double& y) {
      x = points[i].X;
      y = points[i].Y;
      m.Apply(x, y);
    };
    for (size_t i = 0; i < points.size(); ++i) {
      const BYTE type = types[i] & Gdiplus::PathPointTypePathTypeMask;
      if (type == Gdiplus::PathPointTypeBezier && i >= 1 && i + 2 < points.size()) {
        double p[4][2];
        at(i - 1, p[0][0], p[0][1]);
        at(i, p[1][0], p[1][1]);
        at(i + 1, p[2][0], p[2][1]);
        at(i + 2, p[3][0], p[3][1]);
        // Sampled: the control points would overstate the box of a curve.
        for (int k = 1; k <= 16; ++k) {
          const double t = k / 16.0, u = 1 - t;
          const double w0 = u * u * u, w1 = 3 * u * u * t, w2 = 3 * u * t * t, w3 = t * t * t;
          box.Add(w0 * p[0][0] + w1 * p[1][0] + w2 * p[2][0] + w3 * p[3][0],
                  w0 * p[0][1] + w1 * p[1][1] + w2 * p[2][1] + w3 * p[3][1]);
        }
        i += 2;
        continue;
      }
      double x, y;
      at(i, x, y);
      box.Add(x, y);
    }
    return box;
  }

  // The element's bounding box in the space `m` maps its user space to.
  TBox BoundingBox(const TSvgElement& element, const TState& state, const TSvgMatrix& m, int depth) {
    TBox box;
    if (depth > 64 || ++FVisits > MaxVisits)
      return box;
    const std::wstring& name = element.Name();
    if (IsShape(name))
      return PathBounds(Outline(element, state), m);
    if (name == L"g" || name == L"a" || name == L"svg" || name == L"switch" || name == L"clipPath" ||
        name == L"symbol") {
      for (const auto& child : element.Children()) {
        if (!IsRendered(child->Name()))
          continue;
        TSvgMatrix childMatrix = m;
        if (const std::wstring* t = child->FindAttribute(L"transform"))
          childMatrix = m * ParseSvgTransform(*t);
        box.Add(BoundingBox(*child, state, childMatrix, depth + 1));
      }
    } else if (name == L"use") {
      const TSvgElement* target = HrefTarget(element);
      if (target && std::find(FUseStack.begin(), FUseStack.end(), target) == FUseStack.end()) {
        FUseStack.push_back(target);
        TSvgMatrix inner = m * TSvgMatrix::Translate(LengthAttribute(element, L"x", TAxis::X, state, 0),
                                                     LengthAttribute(element, L"y", TAxis::Y, state, 0));
        if (const std::wstring* t = target->FindAttribute(L"transform"))
          inner = inner * ParseSvgTransform(*t);
        box = BoundingBox(*target, state, inner, depth + 1);
        FUseStack.pop_back();
      }
    }
    return box;
  }

  // --- painting -------------------------------------------------------------------------------

  void PaintShape(const TSvgPathBuilder& builder, const TState& state) {
    const TSvgStyle& style = state.Style;
    if (!style.Visible || builder.IsEmpty() || !IsDrawable(state.Ctm))
      return;
    const bool fill = style.Fill.Kind != TSvgPaintKind::None;
    double width = 0;
    if (style.Stroke.Kind != TSvgPaintKind::None) {
      width = Resolve(style.StrokeWidth, TAxis::Other, state.Viewport, style.FontSize);
      if (!(width > 0 && std::isfinite(width)))
        width = 0;
    }
    if (!fill && width == 0)
      return;
    const auto reach = DeviceReach(builder, state.Ctm, width);
    if (!reach || !TakePaint(*reach))
      return;
    auto path = builder.ToGraphicsPath(style.FillEvenOdd ? Gdiplus::FillModeAlternate : Gdiplus::FillModeWinding);
    std::optional<TBox> bounds;
    auto userBounds = [&]() -> const TBox& {
      if (!bounds)
        bounds = PathBounds(builder, TSvgMatrix{});
      return *bounds;
    };
    if (fill)
      Paint(style.Fill, style.FillOpacity, *path, nullptr, state, userBounds);
    if (width > 0) {
      if (auto pen = MakePen(style, width, state, PathLength(builder)))
        Paint(style.Stroke, style.StrokeOpacity, *path, pen.get(), state, userBounds);
    }
  }

  // Null when the stroke is dashed and the dash budget is spent.
  std::unique_ptr<Gdiplus::Pen> MakePen(const TSvgStyle& style, double width, const TState& state, double pathLength) {
    auto pen = std::make_unique<Gdiplus::Pen>(Gdiplus::Color(255, 255, 255, 255), float(std::min(width, 1e6)));
    const Gdiplus::LineCap cap = style.LineCap == TSvgLineCap::Round    ? Gdiplus::LineCapRound
                                 : style.LineCap == TSvgLineCap::Square ? Gdiplus::LineCapSquare
                                                                        : Gdiplus::LineCapFlat;
    pen->SetLineCap(cap, cap, style.LineCap == TSvgLineCap::Round ? Gdiplus::DashCapRound : Gdiplus::DashCapFlat);
    pen->SetLineJoin(style.LineJoin == TSvgLineJoin::Round   ? Gdiplus::LineJoinRound
                     : style.LineJoin == TSvgLineJoin::Bevel ? Gdiplus::LineJoinBevel
                                                             : Gdiplus::LineJoinMiterClipped);
    pen->SetMiterLimit(float(style.MiterLimit));
    std::vector<double> lengths;
    double total = 0;
    bool valid = true;  // a negative length turns dashing off
    for (const auto& d : style.DashArray) {
      lengths.push_back(Resolve(d, TAxis::Other, state.Viewport, style.FontSize));
      total += lengths.back();
      valid = valid && lengths.back() >= 0;
    }
    if (lengths.size() % 2 == 1)
      lengths.insert(lengths.end(), lengths.begin(), lengths.end());
    if (valid && total > 0 && std::isfinite(total) && lengths.size() <= 1000) {
      const size_t limit = std::min(MaxDashesPerPath, FBudget.DashSegments);
      if (limit == 0)
        return nullptr;
      const double offset = Resolve(style.DashOffset, TAxis::Other, state.Viewport, style.FontSize);
      const auto dashes = DashPattern(lengths, std::isfinite(offset) ? offset : 0, width, pathLength, limit);
      FBudget.DashSegments -= std::min(FBudget.DashSegments, dashes.size());
      pen->SetDashPattern(dashes.data(), INT(dashes.size()));
    }
    return pen;
  }

  // The dash lengths in pen widths (GDI+ measures them so), `offset` into the pattern. The offset is
  // written out as a pattern that starts part-way and runs the whole path, since not every GDI+ honours
  // a dash offset; one long gap at the end keeps it from repeating. At most `maxDashes` entries: a
  // pattern too fine for that leaves the rest of the path undrawn rather than making GDI+ draw
  // millions of dashes.
  static std::vector<float> DashPattern(const std::vector<double>& lengths, double offset, double width,
                                        double pathLength, size_t maxDashes) {
    constexpr double MinDash = 1e-3;  // in pen widths; GDI+ refuses zeros
    double period = 0;
    for (double l : lengths) period += l;
    offset = std::fmod(offset, period);
    if (offset < 0)
      offset += period;
    size_t i = 0;
    for (size_t steps = 0; offset >= lengths[i] && steps < lengths.size(); ++steps) {
      offset -= lengths[i];
      i = (i + 1) % lengths.size();
    }
    std::vector<double> stream;
    if (i % 2 == 1)
      stream.push_back(0);  // a pattern begins with a dash
    stream.push_back(std::max(lengths[i] - offset, 0.0));
    // What GDI+ will cover: every entry is at least the smallest dash it takes.
    const auto drawn = [&](double l) { return std::max(l, MinDash * width); };
    double covered = drawn(stream.back());
    for (size_t k = i + 1; covered < pathLength && stream.size() + 1 < maxDashes; ++k) {
      stream.push_back(lengths[k % lengths.size()]);
      covered += drawn(stream.back());
    }
    const double end = pathLength + width;  // a closing gap longer than the whole path
    if (stream.size() % 2 == 1)
      stream.push_back(end);
    else
      stream.back() += end;
    std::vector<float> dashes;
    for (double l : stream) dashes.push_back(float(std::clamp(l / width, MinDash, 1e30)));
    return dashes;
  }

  static double PathLength(const TSvgPathBuilder& b) {
    const auto& points = b.Points();
    const auto& types = b.Types();
    double length = 0;
    size_t start = 0;
    for (size_t i = 0; i < points.size(); ++i) {
      if ((types[i] & Gdiplus::PathPointTypePathTypeMask) == Gdiplus::PathPointTypeStart)
        start = i;
      else
        length += std::hypot(points[i].X - points[i - 1].X, points[i].Y - points[i - 1].Y);
      if (types[i] & Gdiplus::PathPointTypeCloseSubpath)
        length += std::hypot(points[i].X - points[start].X, points[i].Y - points[start].Y);
    }
    return length;  // control polygons are never shorter than their curves
  }

  void Paint(const TSvgPaint& paint, double opacity, Gdiplus::GraphicsPath& path, Gdiplus::Pen* pen,
             const TState& state, const std::function<const TBox&()>& userBounds) {
    TSvgPaintKind kind = paint.Kind;
    uint32_t rgb = paint.Rgb;
    if (kind == TSvgPaintKind::Url) {
      const TSvgElement* server = paint.Id.empty() ? nullptr : Find(paint.Id);
      if (server && IsGradient(server->Name())) {
        if (auto gradient = ResolveGradient(*server, state, userBounds()))
          PaintGradient(*gradient, opacity, path, pen, state, userBounds());
        return;
      }
      kind = paint.FallbackKind;
      rgb = paint.FallbackRgb;
    }
    if (kind == TSvgPaintKind::CurrentColor)
      rgb = state.Style.Color;
    else if (kind != TSvgPaintKind::Color)
      return;
    FillSolid(Premultiplied(rgb, opacity), path, pen, state.Ctm, *FCurrent);
  }

  static void FillSolid(uint32_t premultiplied, Gdiplus::GraphicsPath& path, Gdiplus::Pen* pen, const TSvgMatrix& ctm,
                        TSvgCanvas& canvas) {
    const uint32_t a = premultiplied >> 24;
    if (a == 0)
      return;
    auto straight = [&](int shift) {
      return BYTE(std::min(255u, (((premultiplied >> shift) & 0xFF) * 255 + a / 2) / a));
    };
    const Gdiplus::Color color(BYTE(a), straight(16), straight(8), straight(0));
    Gdiplus::Graphics& g = canvas.Graphics();
    Gdiplus::Matrix m = ToGdiMatrix(ctm);
    g.SetTransform(&m);
    if (pen) {
      pen->SetColor(color);
      g.DrawPath(pen, &path);
    } else {
      Gdiplus::SolidBrush brush(color);
      g.FillPath(&brush, &path);
    }
  }

  // --- gradients ------------------------------------------------------------------------------

  std::optional<TGradient> ResolveGradient(const TSvgElement& server, const TState& state, const TBox& bbox) {
    std::vector<const TSvgElement*> chain{&server};
    for (const TSvgElement* next = HrefTarget(server); next && IsGradient(next->Name()) && chain.size() < MaxHrefChain;
         next = HrefTarget(*next)) {
      if (std::find(chain.begin(), chain.end(), next) != chain.end())
        break;
      chain.push_back(next);
    }
    auto attribute = [&](std::wstring_view name) -> const std::wstring* {
      for (const TSvgElement* e : chain)
        if (const std::wstring* v = e->FindAttribute(name))
          return v;
      return nullptr;
    };
    TGradient g;
    g.Radial = server.Name() == L"radialGradient";
    if (const std::wstring* units = attribute(L"gradientUnits"))
      g.BoundingBoxUnits = *units != L"userSpaceOnUse";
    if (const std::wstring* t = attribute(L"gradientTransform"))
      g.Transform = ParseSvgTransform(*t);
    if (const std::wstring* spread = attribute(L"spreadMethod"))
      g.Spread = *spread == L"reflect" ? 1 : *spread == L"repeat" ? 2 : 0;
    auto coordinate = [&](std::wstring_view name, TAxis axis, double fallback) {
      const std::wstring* text = attribute(name);
      const auto length = text ? ParseSvgLength(*text) : std::nullopt;
      if (!length)
        return fallback;
      if (g.BoundingBoxUnits)
        return length->IsPercent() ? length->Value / 100 : length->Value;
      return Resolve(*length, axis, state.Viewport, state.Style.FontSize);
    };
    const double fullX = g.BoundingBoxUnits ? 1 : state.Viewport.Width;
    const double halfX = g.BoundingBoxUnits ? 0.5 : state.Viewport.Width / 2;
    const double halfY = g.BoundingBoxUnits ? 0.5 : state.Viewport.Height / 2;
    const double halfD = g.BoundingBoxUnits ? 0.5 : state.Viewport.Diagonal() / 2;
    if (g.Radial) {
      g.Cx = coordinate(L"cx", TAxis::X, halfX);
      g.Cy = coordinate(L"cy", TAxis::Y, halfY);
      g.R = coordinate(L"r", TAxis::Other, halfD);
      g.Fx = coordinate(L"fx", TAxis::X, g.Cx);
      g.Fy = coordinate(L"fy", TAxis::Y, g.Cy);
    } else {
      g.X1 = coordinate(L"x1", TAxis::X, 0);
      g.Y1 = coordinate(L"y1", TAxis::Y, 0);
      g.X2 = coordinate(L"x2", TAxis::X, fullX);
      g.Y2 = coordinate(L"y2", TAxis::Y, 0);
    }
    for (const TSvgElement* e : chain) {
      for (const auto& child : e->Children()) {
        if (child->Name() != L"stop")
          continue;
        const TSvgStyle stopStyle = ComputeSvgStyle(*child, TSvgStyle{}, FSheet);
        const auto offset = ParseSvgLength(child->Attribute(L"offset"));
        double value = offset ? (offset->IsPercent() ? offset->Value / 100 : offset->Value) : 0;
        value = std::clamp(value, 0.0, 1.0);
        if (!g.Stops.empty())
          value = std::max(value, g.Stops.back().Offset);
        g.Stops.push_back({value, stopStyle.StopColor, stopStyle.StopOpacity});
      }
      if (!g.Stops.empty())
        break;
    }
    if (g.Stops.empty())
      return std::nullopt;
    // A box of no width or height gives a bounding-box gradient nothing to span.
    if (g.BoundingBoxUnits && (!bbox.Valid || bbox.Width() <= 0 || bbox.Height() <= 0))
      return std::nullopt;
    return g;
  }

  static std::array<uint32_t, 256> GradientTable(const TGradient& g, double opacity) {
    std::array<uint32_t, 256> table{};
    for (int i = 0; i < 256; ++i) {
      const double t = i / 255.0;
      size_t k = 0;
      while (k < g.Stops.size() && g.Stops[k].Offset < t) ++k;
      uint32_t rgb;
      double alpha;
      if (k == 0 || k == g.Stops.size()) {
        const TGradientStop& s = g.Stops[k == 0 ? 0 : g.Stops.size() - 1];
        rgb = s.Rgb;
        alpha = s.Opacity;
      } else {
        const TGradientStop& a = g.Stops[k - 1];
        const TGradientStop& b = g.Stops[k];
        const double span = b.Offset - a.Offset;
        const double f = span > 0 ? (t - a.Offset) / span : 1;
        rgb = 0;
        for (int shift = 16; shift >= 0; shift -= 8) {
          const double ca = (a.Rgb >> shift) & 0xFF, cb = (b.Rgb >> shift) & 0xFF;
          rgb |= uint32_t(std::lround(ca + (cb - ca) * f)) << shift;
        }
        alpha = a.Opacity + (b.Opacity - a.Opacity) * f;
      }
      table[size_t(i)] = Premultiplied(rgb, alpha * opacity);
    }
    return table;
  }

  static double SpreadOffset(double t, int spread) {
    if (!std::isfinite(t))
      return 1;
    if (spread == 2)
      return t - std::floor(t);
    if (spread == 1) {
      t = std::fabs(std::fmod(t, 2.0));
      return t > 1 ? 2 - t : t;
    }
    return std::clamp(t, 0.0, 1.0);
  }

  // The shape's coverage goes to a mask first; the gradient is then laid through it pixel by pixel.
  void PaintGradient(const TGradient& g, double opacity, Gdiplus::GraphicsPath& path, Gdiplus::Pen* pen,
                     const TState& state, const TBox& bbox) {
    if (g.Stops.size() == 1) {
      FillSolid(Premultiplied(g.Stops[0].Rgb, g.Stops[0].Opacity * opacity), path, pen, state.Ctm, *FCurrent);
      return;
    }
    TSvgMatrix space = state.Ctm;
    if (g.BoundingBoxUnits)
      space = space * TSvgMatrix{bbox.Width(), 0, 0, bbox.Height(), bbox.Left, bbox.Top};
    space = space * g.Transform;
    const auto inverse = space.Inverted();
    if (!inverse)
      return;
    TSvgPixelRect rect = FCurrent->Bounds();
    if (!pen && bbox.Valid)
      rect = DeviceRect(bbox, state.Ctm, 2).Intersect(rect);
    if (rect.IsEmpty())
      return;
    TSvgCanvas& mask = Scratch(FPaintMask);
    FillSolid(0xFFFFFFFF, path, pen, state.Ctm, mask);
    const auto table = GradientTable(g, opacity);
    uint32_t* coverage = mask.Pixels();
    uint32_t* target = FCurrent->Pixels();
    // Radial: the focus is pulled inside the circle, where the gradient is defined.
    double fx = g.Fx - g.Cx, fy = g.Fy - g.Cy;
    const double fd = std::hypot(fx, fy);
    if (fd > g.R * 0.999 && fd > 0) {
      fx *= g.R * 0.999 / fd;
      fy *= g.R * 0.999 / fd;
    }
    const double dx = g.X2 - g.X1, dy = g.Y2 - g.Y1, lengthSquared = dx * dx + dy * dy;
    const double a = fx * fx + fy * fy - g.R * g.R;  // for the focus-to-circle quadratic
    for (int y = rect.Top; y < rect.Bottom; ++y) {
      const size_t row = size_t(y) * size_t(FWidth);
      for (int x = rect.Left; x < rect.Right; ++x) {
        const uint32_t cover = coverage[row + x] >> 24;
        if (cover == 0)
          continue;
        double px = x + 0.5, py = y + 0.5;
        inverse->Apply(px, py);
        double t;
        if (g.Radial) {
          if (g.R <= 0) {
            t = 1;
          } else {
            // The circle through the point, centred between focus and centre: t = its share of R.
            const double ex = px - (g.Cx + fx), ey = py - (g.Cy + fy);
            const double b = -(ex * -fx + ey * -fy);
            const double c = ex * ex + ey * ey;
            const double disc = b * b - a * c;
            t = (-b - std::sqrt(std::max(0.0, disc))) / a;
          }
        } else {
          t = lengthSquared > 0 ? ((px - g.X1) * dx + (py - g.Y1) * dy) / lengthSquared : 1;
        }
        uint32_t color = table[size_t(std::lround(SpreadOffset(t, g.Spread) * 255))];
        if (cover < 255)
          color = ScalePixel(color, cover + (cover >> 7));
        target[row + x] = PixelOver(target[row + x], color);
      }
    }
    mask.ClearRect(rect);
  }

  // --- clip paths -----------------------------------------------------------------------------

  // Cuts `target` to the clip path and to each clip path it names in turn, all in the user space and
  // box of `element`; their masks are drawn one after the other at `level`. A clip path that comes back
  // to itself, nests deeper than MaxHrefChain or outruns the layer budget is in error: `target` is
  // cleared, as an element drawn without its clip would show where it was not meant to.
  bool ApplyClip(const TSvgElement& clip, TSvgCanvas& target, const TSvgElement& element, const TState& state,
                 int level) {
    const size_t outer = FClipStack.size();
    bool valid = true;
    for (const TSvgElement* link = &clip; link && valid;) {
      // The first mask is paid for by the layer or mask it cuts; each further one costs about as much.
      valid = FClipStack.size() < size_t(MaxHrefChain) &&
              std::find(FClipStack.begin(), FClipStack.end(), link) == FClipStack.end() &&
              (link == &clip || TakeLayer());
      if (!valid)
        break;
      FClipStack.push_back(link);
      TState clipState = state;
      clipState.Style = ComputeSvgStyle(*link, state.Style, FSheet);
      valid = CutToClip(*link, clipState, target, element, state, level);
      link = FindNamed(clipState.Style.ClipPath, L"clipPath");
    }
    FClipStack.resize(outer);
    if (!valid)
      target.Clear();
    return valid;
  }

  // Cuts `target` to the children of one clip path.
  bool CutToClip(const TSvgElement& clip, const TState& clipState, TSvgCanvas& target, const TSvgElement& element,
                 const TState& state, int level) {
    TSvgMatrix m = state.Ctm;
    if (const std::wstring* t = clip.FindAttribute(L"transform"))
      m = m * ParseSvgTransform(*t);
    if (clip.Attribute(L"clipPathUnits") == L"objectBoundingBox") {
      const TBox box = BoundingBox(element, state, TSvgMatrix{}, 0);
      if (!box.Valid) {
        target.Clear();
        return true;
      }
      m = m * TSvgMatrix{box.Width(), 0, 0, box.Height(), box.Left, box.Top};
    }
    TSvgCanvas& mask = ClipMask(level);
    mask.Clear();
    for (const auto& child : clip.Children())
      if (!DrawClipChild(*child, clipState, m, mask, 0, level))
        return false;
    MultiplyByMask(target.Pixels(), mask.Pixels(), FWidth, FHeight);
    return true;
  }

  // Adds the child's coverage to `mask`, which is at `level`; false when a clip path the child names is
  // in error.
  bool DrawClipChild(const TSvgElement& child, const TState& parent, const TSvgMatrix& m, TSvgCanvas& mask, int depth,
                     int level) {
    if (depth > 8 || ++FVisits > MaxVisits)
      return true;
    TState state = parent;
    state.Style = ComputeSvgStyle(child, parent.Style, FSheet);
    if (state.Style.DisplayNone || !state.Style.Visible)
      return true;
    state.Ctm = m;
    if (const std::wstring* t = child.FindAttribute(L"transform"))
      state.Ctm = m * ParseSvgTransform(*t);
    const TSvgElement* clip = FindNamed(state.Style.ClipPath, L"clipPath");
    if (!clip)
      return DrawClipShape(child, state, mask, depth, level);
    // A clip path of its own cuts this child alone: drawn apart, cut, then added to the others.
    if (!TakeLayer())
      return false;
    TSvgCanvas& own = ClipMask(level + 1);
    own.Clear();
    if (!DrawClipShape(child, state, own, depth, level + 1) || !ApplyClip(*clip, own, child, state, level + 2))
      return false;
    CompositeOver(mask.Pixels(), own.Pixels(), FWidth, own.Bounds(), 1);
    return true;
  }

  bool DrawClipShape(const TSvgElement& child, const TState& state, TSvgCanvas& mask, int depth, int level) {
    if (child.Name() == L"use") {
      const TSvgElement* target = HrefTarget(child);
      if (target && IsShape(target->Name())) {
        const TSvgMatrix at = state.Ctm * TSvgMatrix::Translate(LengthAttribute(child, L"x", TAxis::X, state, 0),
                                                                LengthAttribute(child, L"y", TAxis::Y, state, 0));
        return DrawClipChild(*target, state, at, mask, depth + 1, level);
      }
      return true;
    }
    if (!IsShape(child.Name()) || !IsDrawable(state.Ctm))
      return true;
    const TSvgPathBuilder builder = Outline(child, state);
    const auto reach = builder.IsEmpty() ? std::nullopt : DeviceReach(builder, state.Ctm, 0);
    if (!reach || !TakePaint(*reach))
      return true;
    auto path = builder.ToGraphicsPath(state.Style.ClipEvenOdd ? Gdiplus::FillModeAlternate : Gdiplus::FillModeWinding);
    FillSolid(0xFFFFFFFF, *path, nullptr, state.Ctm, mask);
    return true;
  }

  // --- filters --------------------------------------------------------------------------------

  // The part of the picture a filter works on and the element's box its bounding-box units refer to.
  struct TFilterArea {
    TSvgPixelRect Rect;
    TBox Box;
  };

  // None when the filter leaves nothing of the element to show.
  std::optional<TFilterArea> FilterArea(const TSvgElement& filter, const TSvgElement& element, const TState& state) {
    const TBox box = BoundingBox(element, state, TSvgMatrix{}, 0);
    const bool boxUnits = filter.Attribute(L"filterUnits") != L"userSpaceOnUse";
    if (boxUnits && (!box.Valid || box.Width() <= 0 || box.Height() <= 0))
      return std::nullopt;
    auto region = [&](std::wstring_view name, TAxis axis, double fallback, double origin, double size) {
      const auto length = ParseSvgLength(filter.Attribute(name));
      if (!boxUnits)
        return length ? Resolve(*length, axis, state.Viewport, state.Style.FontSize) : origin + fallback * size;
      const double fraction = length ? (length->IsPercent() ? length->Value / 100 : length->Value) : fallback;
      return origin + fraction * size;
    };
    TBox user;
    const double x = region(L"x", TAxis::X, -0.1, box.Left, box.Width());
    const double y = region(L"y", TAxis::Y, -0.1, box.Top, box.Height());
    const double w = region(L"width", TAxis::X, 1.2, 0, box.Width());
    const double h = region(L"height", TAxis::Y, 1.2, 0, box.Height());
    if (!(w > 0 && h > 0))
      return std::nullopt;
    user.Add(x, y);
    user.Add(x + w, y + h);
    const TSvgPixelRect rect = DeviceRect(user, state.Ctm, 0).Intersect(FMain.Bounds());
    if (rect.IsEmpty())
      return std::nullopt;
    return TFilterArea{rect, box};
  }

  // What running the filter over `rect` costs, in passes over a pixel: the region taken out and put
  // back, each primitive's input, three box passes per axis of a blur, one pass for any other
  // primitive or merged layer, and the picture-sized layer the element is drawn through, cleared and
  // laid over the picture.
  double FilterWork(const TSvgElement& filter, const TSvgPixelRect& rect) const {
    double passes = 2;
    for (const auto& primitive : filter.Children()) {
      const std::wstring& name = primitive->Name();
      passes += 1;
      if (name == L"feGaussianBlur")
        passes += 6;
      else if (name == L"feMerge")
        passes += double(primitive->Children().size());
      else
        passes += 1;
    }
    const double region = double(rect.Right - rect.Left) * double(rect.Bottom - rect.Top);
    return passes * region + double(FWidth) * double(FHeight) / 4;
  }

  // Takes the whole filter from the budget; false when it does not fit, and then no later filter runs
  // either: what is left out is the rest of the document, not a pick of the cheaper filters in it.
  bool TakeFilterWork(const TSvgElement& filter, const TSvgPixelRect& rect) {
    const int primitives = int(std::min<size_t>(filter.Children().size(), size_t(FBudget.FilterPrimitives) + 1));
    const double work = FilterWork(filter, rect);
    if (primitives > FBudget.FilterPrimitives || work > FBudget.FilterWork) {
      FBudget.FilterPrimitives = 0;
      FBudget.FilterWork = 0;
      return false;
    }
    FBudget.FilterPrimitives -= primitives;
    FBudget.FilterWork -= work;
    return true;
  }

  // The filter works on buffers of its region only; the layer keeps nothing outside it.
  void ApplyFilter(const TSvgElement& filter, TSvgCanvas& layer, const TFilterArea& area, const TState& state) {
    const TSvgPixelRect& rect = area.Rect;
    const int width = rect.Right - rect.Left, height = rect.Bottom - rect.Top;
    uint32_t* pixels = layer.Pixels();
    std::vector<uint32_t> source(size_t(width) * size_t(height));
    for (int y = 0; y < height; ++y)
      std::copy_n(pixels + size_t(rect.Top + y) * FWidth + rect.Left, width, source.begin() + ptrdiff_t(y) * width);
    const bool boxPrimitives = filter.Attribute(L"primitiveUnits") == L"objectBoundingBox";
    TFilterRun run{source, {}, source, width, height};
    for (const auto& primitive : filter.Children()) RunPrimitive(*primitive, run, state, area.Box, boxPrimitives);
    ClearOutside(pixels, FWidth, FHeight, rect);
    for (int y = 0; y < height; ++y)
      std::copy_n(run.Last.begin() + ptrdiff_t(y) * width, width, pixels + size_t(rect.Top + y) * FWidth + rect.Left);
  }

  // Buffers of the filter region, `Width` pixels a row.
  struct TFilterRun {
    std::vector<uint32_t> Source;
    std::map<std::wstring, std::vector<uint32_t>> Results;
    std::vector<uint32_t> Last;
    int Width, Height;

    TSvgPixelRect Bounds() const { return {0, 0, Width, Height}; }
  };

  std::vector<uint32_t> FilterInput(const TFilterRun& run, const std::wstring& in) const {
    if (in == L"SourceGraphic")
      return run.Source;
    if (in == L"SourceAlpha") {
      std::vector<uint32_t> alpha(run.Source);
      for (uint32_t& p : alpha) p &= 0xFF000000;
      return alpha;
    }
    if (const auto found = run.Results.find(in); found != run.Results.end())
      return found->second;
    return run.Last;
  }

  void RunPrimitive(const TSvgElement& p, TFilterRun& run, const TState& state, const TBox& box, bool boxUnits) {
    const std::wstring& name = p.Name();
    std::vector<uint32_t> out = FilterInput(run, p.Attribute(L"in"));
    const TSvgPixelRect rect = run.Bounds();
    if (name == L"feGaussianBlur") {
      auto values = ParseSvgNumberList(p.Attribute(L"stdDeviation"));
      if (values && (values->size() == 1 || values->size() == 2)) {
        double sx = (*values)[0], sy = values->size() == 2 ? (*values)[1] : sx;
        if (boxUnits) {
          sx *= box.Width();
          sy *= box.Height();
        }
        // The deviation is in user units; the bitmap sees it through the current transform.
        GaussianBlur(out.data(), run.Width, rect, std::max(sx, 0.0) * state.Ctm.ScaleX(),
                     std::max(sy, 0.0) * state.Ctm.ScaleY());
      }
    } else if (name == L"feOffset") {
      double dx = ParseSvgNumber(p.Attribute(L"dx")).value_or(0);
      double dy = ParseSvgNumber(p.Attribute(L"dy")).value_or(0);
      if (boxUnits) {
        dx *= box.Width();
        dy *= box.Height();
      }
      const double deviceX = state.Ctm.A * dx + state.Ctm.C * dy;
      const double deviceY = state.Ctm.B * dx + state.Ctm.D * dy;
      OffsetPixels(out, run.Width, rect, int(std::lround(std::clamp(deviceX, -1e5, 1e5))),
                   int(std::lround(std::clamp(deviceY, -1e5, 1e5))));
    } else if (name == L"feFlood") {
      const TSvgStyle style = ComputeSvgStyle(p, state.Style, FSheet);
      const auto color = ParseSvgColor(p.Attribute(L"flood-color"));
      const double opacity = ParseSvgNumber(p.Attribute(L"flood-opacity")).value_or(1);
      const uint32_t pixel = Premultiplied(color.value_or(style.Color), std::clamp(opacity, 0.0, 1.0));
      std::fill(out.begin(), out.end(), pixel);
    } else if (name == L"feMerge") {
      std::fill(out.begin(), out.end(), 0u);
      for (const auto& node : p.Children()) {
        if (node->Name() != L"feMergeNode")
          continue;
        const std::vector<uint32_t> layer = FilterInput(run, node->Attribute(L"in"));
        CompositeOver(out.data(), layer.data(), run.Width, rect, 1);
      }
    } else if (name == L"feComposite") {
      const std::vector<uint32_t> second = FilterInput(run, p.Attribute(L"in2"));
      const std::wstring op = p.Attribute(L"operator");
      if (op.empty() || op == L"over") {
        std::vector<uint32_t> under = second;
        CompositeOver(under.data(), out.data(), run.Width, rect, 1);
        out.swap(under);
      } else if (op == L"in" || op == L"out") {
        for (size_t i = 0; i < out.size(); ++i) {
          uint32_t a = second[i] >> 24;
          if (op == L"out")
            a = 255 - a;
          out[i] = ScalePixel(out[i], a + (a >> 7));
        }
      }
    }
    // Other primitives pass their input through.
    if (const std::wstring* result = p.FindAttribute(L"result"))
      run.Results[*result] = out;
    run.Last = std::move(out);
  }
};

}  // namespace

bool RenderSvg(const TSvgDocument& document, Gdiplus::Bitmap& target) {
  const int width = int(target.GetWidth()), height = int(target.GetHeight());
  if (width <= 0 || height <= 0)
    return document.OuterSvg() != nullptr;
  std::optional<TRenderer> renderer;
  const TSvgElement* outer = document.OuterSvg();
  try {
    renderer.emplace(document, width, height);
    if (outer)
      renderer->RenderOuter(*outer);
  } catch (const std::bad_alloc&) {
    throw EError("not enough memory to render a picture of " + std::to_string(width) + " x " + std::to_string(height) +
                 " pixels");
  }
  const uint32_t* pixels = renderer->Result().Pixels();
  const Gdiplus::Rect rect(0, 0, width, height);
  if (const TBitmapLock lock = LockBitmapBits(target, rect, Gdiplus::ImageLockModeWrite, PixelFormat32bppPARGB))
    for (int y = 0; y < height; ++y) std::memcpy(LockedRow(lock, y), pixels + size_t(y) * width, size_t(width) * 4);
  return outer != nullptr;
}

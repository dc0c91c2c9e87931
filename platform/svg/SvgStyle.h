#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/svg/SvgDocument.h"
#include "platform/svg/SvgValues.h"

enum class TSvgPaintKind { None, Color, CurrentColor, Url };

// A fill or stroke: none, a colour, currentColor, or a paint server by id with what to use when the id
// names nothing usable.
struct TSvgPaint {
  TSvgPaintKind Kind = TSvgPaintKind::None;
  uint32_t Rgb = 0;
  std::wstring Id;
  TSvgPaintKind FallbackKind = TSvgPaintKind::None;
  uint32_t FallbackRgb = 0;
};

enum class TSvgLineCap { Butt, Round, Square };
enum class TSvgLineJoin { Miter, Round, Bevel };

// The computed style of one element. The first group inherits to children; the second starts anew on
// every element.
struct TSvgStyle {
  TSvgPaint Fill{TSvgPaintKind::Color, 0, {}, TSvgPaintKind::None, 0};
  TSvgPaint Stroke;
  double FillOpacity = 1;
  double StrokeOpacity = 1;
  TSvgLength StrokeWidth{1, TSvgUnit::None};
  TSvgLineCap LineCap = TSvgLineCap::Butt;
  TSvgLineJoin LineJoin = TSvgLineJoin::Miter;
  double MiterLimit = 4;
  std::vector<TSvgLength> DashArray;
  TSvgLength DashOffset;
  bool FillEvenOdd = false;
  bool ClipEvenOdd = false;
  bool Visible = true;
  uint32_t Color = 0;
  double FontSize = 16;

  double Opacity = 1;
  bool DisplayNone = false;
  std::wstring ClipPath;  // ids, empty for none
  std::wstring Filter;
  uint32_t StopColor = 0;
  double StopOpacity = 1;

  void ResetUninherited();
};

// The style sheets of the document's style elements: rules with type, class, id and universal
// selectors (compound and grouped). Other selectors never match.
class TSvgStyleSheet {
public:
  void Load(const TSvgElement& root);
  // Declarations that apply to the element, in cascade order (lowest first).
  void CollectDeclarations(const TSvgElement& element, std::vector<std::pair<std::wstring, std::wstring>>& out) const;
  bool IsEmpty() const { return FRules.empty(); }

private:
  struct TRule {
    std::wstring Type;  // empty for any
    std::wstring Id;
    std::vector<std::wstring> Classes;
    int Specificity = 0;
    size_t Order = 0;
    std::vector<std::pair<std::wstring, std::wstring>> Declarations;
  };
  std::vector<TRule> FRules;

  void ParseSheet(std::wstring_view text);
};

// The element's style: presentation attributes, then matching sheet rules, then its style attribute,
// over what it inherits from `parent`.
TSvgStyle ComputeSvgStyle(const TSvgElement& element, const TSvgStyle& parent, const TSvgStyleSheet& sheet);

// "a: b; c: d" into pairs, names trimmed and lower-cased.
void ParseSvgDeclarations(std::wstring_view text, std::vector<std::pair<std::wstring, std::wstring>>& out);

/*
 * Computes an element's style by gathering declarations from three sources in rising priority: its
 * presentation attributes, the matching style-sheet rules, and its style attribute. It then
 * applies them one by one over a copy of the parent's style, so a later declaration overwrites an
 * earlier one. TSvgStyleSheet::Load walks the tree for style elements, ParseSheet turns each rule
 * into simple selectors with a specificity, and a stable sort puts the rules in cascade order.
 * CollectDeclarations then appends the declarations of the rules that match. A value that fails to
 * parse leaves the field as it was, and inherit copies the parent's value.
 */
#include "platform/svg/SvgStyle.h"

#include <algorithm>
#include <cwctype>

namespace {

using TDeclarations = std::vector<std::pair<std::wstring, std::wstring>>;

// Only these names are taken from plain attributes; declarations from the sheet or the style
// attribute are not filtered here, and ApplyProperty ignores unknown names.
constexpr const wchar_t* PropertyNames[] = {L"fill",
                                            L"stroke",
                                            L"fill-opacity",
                                            L"stroke-opacity",
                                            L"stroke-width",
                                            L"stroke-linecap",
                                            L"stroke-linejoin",
                                            L"stroke-miterlimit",
                                            L"stroke-dasharray",
                                            L"stroke-dashoffset",
                                            L"fill-rule",
                                            L"clip-rule",
                                            L"visibility",
                                            L"color",
                                            L"font-size",
                                            L"opacity",
                                            L"display",
                                            L"clip-path",
                                            L"filter",
                                            L"stop-color",
                                            L"stop-opacity"};

bool IsProperty(std::wstring_view name) {
  for (const wchar_t* p : PropertyNames)
    if (name == p)
      return true;
  return false;
}

// Takes a plain number or a percentage and clamps it to 0..1: "50%" gives 0.5, "2" gives 1, and
// any other unit such as "3px" is rejected.
std::optional<double> ParseOpacity(std::wstring_view text) {
  auto length = ParseSvgLength(text);
  if (!length)
    return std::nullopt;
  double v = length->Value;
  if (length->IsPercent())
    v /= 100;
  else if (length->Unit != TSvgUnit::None)
    return std::nullopt;
  return std::clamp(v, 0.0, 1.0);
}

// A colour, or currentColor as the given colour.
std::optional<uint32_t> ParseColorValue(std::wstring_view text, uint32_t currentColor) {
  if (EqualsIgnoringCase(TrimSvgSpaces(text), L"currentColor"))
    return currentColor;
  return ParseSvgColor(text);
}

// Sets rgb only for a colour; on false neither output is touched.
bool ParsePaintKeyword(std::wstring_view text, TSvgPaintKind& kind, uint32_t& rgb) {
  text = TrimSvgSpaces(text);
  if (EqualsIgnoringCase(text, L"none")) {
    kind = TSvgPaintKind::None;
    return true;
  }
  if (EqualsIgnoringCase(text, L"currentColor")) {
    kind = TSvgPaintKind::CurrentColor;
    return true;
  }
  if (const auto color = ParseSvgColor(text)) {
    kind = TSvgPaintKind::Color;
    rgb = *color;
    return true;
  }
  return false;
}

// "url(#g) red" gives Url with a Color fallback. A fallback text that is not a keyword or colour
// becomes None. Anything that is neither a url nor a keyword returns nullopt, so the caller keeps
// its previous paint.
std::optional<TSvgPaint> ParsePaint(std::wstring_view text) {
  TSvgPaint paint;
  std::wstring_view rest;
  if (ParseSvgUrl(text, paint.Id, rest)) {
    paint.Kind = TSvgPaintKind::Url;
    if (!rest.empty() && !ParsePaintKeyword(rest, paint.FallbackKind, paint.FallbackRgb))
      paint.FallbackKind = TSvgPaintKind::None;
    return paint;
  }
  if (ParsePaintKeyword(text, paint.Kind, paint.Rgb))
    return paint;
  return std::nullopt;
}

// "none" gives an empty list, which differs from nullopt (invalid). Commas and spaces both
// separate items, and runs of them give empty items that are skipped, so "5, 3" is [5, 3]. One bad
// or negative item, as in "5,-1", rejects the whole list.
std::optional<std::vector<TSvgLength>> ParseDashArray(std::wstring_view text) {
  if (EqualsIgnoringCase(TrimSvgSpaces(text), L"none"))
    return std::vector<TSvgLength>();
  std::vector<TSvgLength> dashes;
  std::wstring item;
  auto flush = [&]() -> bool {
    if (item.empty())
      return true;
    const auto length = ParseSvgLength(item);
    item.clear();
    if (!length || length->Value < 0)
      return false;
    dashes.push_back(*length);
    return true;
  };
  for (wchar_t c : text) {
    if (c == L',' || IsSvgSpace(c)) {
      if (!flush())
        return std::nullopt;
    } else {
      item += c;
    }
  }
  if (!flush())
    return std::nullopt;
  return dashes;
}

// Any text that is not a url, including "none", gives an empty id, meaning no clip path or filter.
std::wstring UrlId(std::wstring_view text) {
  std::wstring id;
  std::wstring_view rest;
  return ParseSvgUrl(text, id, rest) ? id : std::wstring();
}

// Unknown names do nothing; each branch changes only its own field, and a value it cannot parse
// leaves that field untouched.
void ApplyProperty(std::wstring_view name, std::wstring_view value, TSvgStyle& style, const TSvgStyle& parent) {
  value = TrimSvgSpaces(value);
  if (value.ends_with(L"!important"))
    value = TrimSvgSpaces(value.substr(0, value.size() - 10));
  // Compared exactly, so "Inherit" is treated as an ordinary value.
  const bool inherit = value == L"inherit";
  auto opacity = [&](double& target, double inherited) {
    if (inherit)
      target = inherited;
    else if (auto v = ParseOpacity(value))
      target = *v;
  };
  if (name == L"fill" || name == L"stroke") {
    // A reference to the chosen field lets one branch serve both fill and stroke.
    TSvgPaint& target = name == L"fill" ? style.Fill : style.Stroke;
    if (inherit)
      target = name == L"fill" ? parent.Fill : parent.Stroke;
    else if (auto paint = ParsePaint(value))
      target = *paint;
  } else if (name == L"fill-opacity") {
    opacity(style.FillOpacity, parent.FillOpacity);
  } else if (name == L"stroke-opacity") {
    opacity(style.StrokeOpacity, parent.StrokeOpacity);
  } else if (name == L"opacity") {
    opacity(style.Opacity, parent.Opacity);
  } else if (name == L"stop-opacity") {
    opacity(style.StopOpacity, parent.StopOpacity);
  } else if (name == L"stroke-width") {
    // Negative widths are ignored.
    if (inherit)
      style.StrokeWidth = parent.StrokeWidth;
    else if (auto w = ParseSvgLength(value); w && w->Value >= 0)
      style.StrokeWidth = *w;
  } else if (name == L"stroke-linecap") {
    if (inherit)
      style.LineCap = parent.LineCap;
    else if (value == L"butt")
      style.LineCap = TSvgLineCap::Butt;
    else if (value == L"round")
      style.LineCap = TSvgLineCap::Round;
    else if (value == L"square")
      style.LineCap = TSvgLineCap::Square;
  } else if (name == L"stroke-linejoin") {
    if (inherit)
      style.LineJoin = parent.LineJoin;
    else if (value == L"miter" || value == L"miter-clip")
      style.LineJoin = TSvgLineJoin::Miter;
    else if (value == L"round")
      style.LineJoin = TSvgLineJoin::Round;
    else if (value == L"bevel")
      style.LineJoin = TSvgLineJoin::Bevel;
  } else if (name == L"stroke-miterlimit") {
    if (inherit)
      style.MiterLimit = parent.MiterLimit;
    else if (auto v = ParseSvgNumber(value); v && *v >= 1)
      style.MiterLimit = *v;
  } else if (name == L"stroke-dasharray") {
    if (inherit)
      style.DashArray = parent.DashArray;
    else if (auto dashes = ParseDashArray(value))
      style.DashArray = std::move(*dashes);
  } else if (name == L"stroke-dashoffset") {
    if (inherit)
      style.DashOffset = parent.DashOffset;
    else if (auto v = ParseSvgLength(value))
      style.DashOffset = *v;
  } else if (name == L"fill-rule" || name == L"clip-rule") {
    bool& target = name == L"fill-rule" ? style.FillEvenOdd : style.ClipEvenOdd;
    if (inherit)
      target = name == L"fill-rule" ? parent.FillEvenOdd : parent.ClipEvenOdd;
    else if (value == L"evenodd")
      target = true;
    else if (value == L"nonzero")
      target = false;
  } else if (name == L"visibility") {
    if (inherit)
      style.Visible = parent.Visible;
    else if (value == L"visible")
      style.Visible = true;
    else if (value == L"hidden" || value == L"collapse")
      style.Visible = false;
  } else if (name == L"display") {
    // Any value other than "none", even an invalid one, clears DisplayNone.
    style.DisplayNone = inherit ? parent.DisplayNone : value == L"none";
  } else if (name == L"color") {
    if (inherit)
      style.Color = parent.Color;
    else if (auto c = ParseColorValue(value, parent.Color))
      style.Color = *c;
  } else if (name == L"font-size") {
    if (inherit)
      style.FontSize = parent.FontSize;
    else if (auto s = ParseSvgLength(value); s && s->Value > 0)
      style.FontSize = s->Resolve(parent.FontSize, parent.FontSize);
  } else if (name == L"clip-path") {
    // A value that is not a url clears the id, rather than keeping an earlier declaration's id.
    style.ClipPath = inherit ? parent.ClipPath : UrlId(value);
  } else if (name == L"filter") {
    style.Filter = inherit ? parent.Filter : UrlId(value);
  } else if (name == L"stop-color") {
    if (inherit)
      style.StopColor = parent.StopColor;
    else if (auto c = ParseColorValue(value, style.Color))
      style.StopColor = *c;
  }
}

std::wstring LowerTrimmed(std::wstring_view text) {
  std::wstring out(TrimSvgSpaces(text));
  for (wchar_t& c : out) c = wchar_t(std::towlower(c));
  return out;
}

// Class tokens are whitespace-separated and matched exactly, with case kept: class="a  b" matches
// "b" but not "B".
bool HasClass(const TSvgElement& element, std::wstring_view cls) {
  const std::wstring* classes = element.FindAttribute(L"class");
  if (!classes)
    return false;
  std::wstring_view text = *classes;
  size_t pos = 0;
  while (pos < text.size()) {
    while (pos < text.size() && IsSvgSpace(text[pos])) ++pos;
    size_t end = pos;
    while (end < text.size() && !IsSvgSpace(text[end])) ++end;
    if (end > pos && text.substr(pos, end - pos) == cls)
      return true;
    pos = end;
  }
  return false;
}

}  // namespace

// Runs on the copy of the parent's style before an element's declarations are applied, so these
// properties never pass from parent to child.
void TSvgStyle::ResetUninherited() {
  Opacity = 1;
  DisplayNone = false;
  ClipPath.clear();
  Filter.clear();
  StopColor = 0;
  StopOpacity = 1;
}

// Items without a colon, or with an empty name, are dropped. Values are trimmed but keep their
// case. Pairs are appended in text order, which is the order ApplyProperty later sees them.
void ParseSvgDeclarations(std::wstring_view text, TDeclarations& out) {
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find(L';', pos);
    if (end == std::wstring_view::npos)
      end = text.size();
    const std::wstring_view item = text.substr(pos, end - pos);
    const size_t colon = item.find(L':');
    if (colon != std::wstring_view::npos) {
      std::wstring name = LowerTrimmed(item.substr(0, colon));
      if (!name.empty())
        out.emplace_back(std::move(name), std::wstring(TrimSvgSpaces(item.substr(colon + 1))));
    }
    pos = end + 1;
  }
}

// Style elements are collected from the whole tree, in document order.
void TSvgStyleSheet::Load(const TSvgElement& root) {
  FRules.clear();
  auto visit = [&](auto& self, const TSvgElement& element, int depth) -> void {
    if (element.Name() == L"style")
      ParseSheet(element.Text());
    // Recursion stops below depth 512, so style elements nested deeper are not read.
    if (depth < 512)
      for (const auto& child : element.Children()) self(self, *child, depth + 1);
  };
  visit(visit, root, 0);
  // Stable sorting keeps sheet order among rules of equal specificity, so the later rule's
  // declarations come last and win.
  std::stable_sort(FRules.begin(), FRules.end(),
                   [](const TRule& a, const TRule& b) { return a.Specificity < b.Specificity; });
}

void TSvgStyleSheet::ParseSheet(std::wstring_view text) {
  size_t pos = 0;
  while (pos < text.size()) {
    // Comments and at-rules are not ours; a rule is "selectors { declarations }".
    const size_t open = text.find(L'{', pos);
    if (open == std::wstring_view::npos)
      return;
    const size_t close = text.find(L'}', open);
    if (close == std::wstring_view::npos)
      return;
    std::wstring selectors(text.substr(pos, open - pos));
    // Removes comments from the selector text; an unterminated comment erases everything after it.
    for (size_t c = selectors.find(L"/*"); c != std::wstring::npos; c = selectors.find(L"/*")) {
      const size_t e = selectors.find(L"*/", c + 2);
      selectors.erase(c, e == std::wstring::npos ? std::wstring::npos : e + 2 - c);
    }
    TDeclarations declarations;
    ParseSvgDeclarations(text.substr(open + 1, close - open - 1), declarations);
    size_t start = 0;
    // Using <= lets the segment after the last comma, or an empty list, be handled; start = comma
    // + 1 then ends the loop.
    while (start <= selectors.size()) {
      size_t comma = selectors.find(L',', start);
      if (comma == std::wstring::npos)
        comma = selectors.size();
      const std::wstring_view selector = TrimSvgSpaces(std::wstring_view(selectors).substr(start, comma - start));
      TRule rule;
      // Selectors starting with '@' are at-rules and are rejected.
      bool valid = !selector.empty() && selector.front() != L'@';
      size_t i = 0;
      while (valid && i < selector.size()) {
        const wchar_t lead = selector[i];
        size_t j = i + (lead == L'.' || lead == L'#' ? 1 : 0);
        // '*' is allowed only as the first character; elsewhere it yields an empty name and
        // rejects the selector.
        if (lead == L'*' && i == 0) {
          ++i;
          continue;
        }
        size_t k = j;
        while (k < selector.size() && (std::iswalnum(selector[k]) || selector[k] == L'-' || selector[k] == L'_')) ++k;
        if (k == j)
          valid = false;
        const std::wstring name(selector.substr(j, k - j));
        // Specificity adds 100 per id, 10 per class and 1 for a type, so "rect.a#b" scores 111.
        if (lead == L'.')
          rule.Classes.push_back(name), rule.Specificity += 10;
        else if (lead == L'#')
          rule.Id = name, rule.Specificity += 100;
        else if (i == 0)
          rule.Type = name, rule.Specificity += 1;
        else
          valid = false;
        i = k;
      }
      if (valid) {
        rule.Order = FRules.size();
        // Each selector in a group gets its own copy of the shared declarations.
        rule.Declarations = declarations;
        FRules.push_back(std::move(rule));
      }
      start = comma + 1;
    }
    pos = close + 1;
  }
}

// Every present part of the rule must match; a rule with none, such as "*", matches any element.
// Rules are already in cascade order, so appending keeps that order.
void TSvgStyleSheet::CollectDeclarations(const TSvgElement& element, TDeclarations& out) const {
  for (const TRule& rule : FRules) {
    if (!rule.Type.empty() && rule.Type != element.Name())
      continue;
    if (!rule.Id.empty() && element.Attribute(L"id") != rule.Id)
      continue;
    bool classes = true;
    for (const auto& cls : rule.Classes) classes = classes && HasClass(element, cls);
    if (!classes)
      continue;
    out.insert(out.end(), rule.Declarations.begin(), rule.Declarations.end());
  }
}

TSvgStyle ComputeSvgStyle(const TSvgElement& element, const TSvgStyle& parent, const TSvgStyleSheet& sheet) {
  // Starting from the parent's style gives the inherited group; ResetUninherited then restores
  // defaults for the rest.
  TSvgStyle style = parent;
  style.ResetUninherited();
  TDeclarations declarations;
  // Attributes come first, so both sheet rules and the style attribute override them.
  for (const auto& a : element.Attributes())
    if (IsProperty(a.Name))
      declarations.emplace_back(a.Name, a.Value);
  if (!sheet.IsEmpty())
    sheet.CollectDeclarations(element, declarations);
  if (const std::wstring* inlineStyle = element.FindAttribute(L"style"))
    ParseSvgDeclarations(*inlineStyle, declarations);
  // color first: currentColor in the other properties refers to this element's colour.
  for (const auto& [name, value] : declarations)
    if (name == L"color")
      ApplyProperty(name, value, style, parent);
  // Every other property in a second pass, in gathered order, so the last declaration of a name
  // wins.
  for (const auto& [name, value] : declarations)
    if (name != L"color")
      ApplyProperty(name, value, style, parent);
  return style;
}

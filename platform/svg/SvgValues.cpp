/*
 * Parses SVG attribute value strings (numbers, lengths, colours, transform lists and url()
 * references) and does the 2D affine matrix arithmetic that transforms need. TSvgScanner walks one
 * wstring_view with a single cursor, and its readers move the cursor only over what they accept,
 * so a caller can try a read and fall back. Each Parse* function runs a scanner over its text,
 * reads the pieces in order, and on anything unexpected returns nullopt or false, or for
 * transforms the product read so far. Colour names resolve by binary search, so the sorted order
 * of the name table is a precondition of lookup.
 */
#include "platform/svg/SvgValues.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cwctype>
#include <numbers>

namespace {

// One entry of the colour table: a lower-case name and its colour packed as 0xRRGGBB, the form
// ParseSvgColor returns.
struct TNamedColor {
  const wchar_t* Name;
  uint32_t Rgb;
};

// The named colours of CSS, sorted by name for a binary search.
constexpr TNamedColor NamedColors[] = {
    {L"aliceblue", 0xF0F8FF},
    {L"antiquewhite", 0xFAEBD7},
    {L"aqua", 0x00FFFF},
    {L"aquamarine", 0x7FFFD4},
    {L"azure", 0xF0FFFF},
    {L"beige", 0xF5F5DC},
    {L"bisque", 0xFFE4C4},
    {L"black", 0x000000},
    {L"blanchedalmond", 0xFFEBCD},
    {L"blue", 0x0000FF},
    {L"blueviolet", 0x8A2BE2},
    {L"brown", 0xA52A2A},
    {L"burlywood", 0xDEB887},
    {L"cadetblue", 0x5F9EA0},
    {L"chartreuse", 0x7FFF00},
    {L"chocolate", 0xD2691E},
    {L"coral", 0xFF7F50},
    {L"cornflowerblue", 0x6495ED},
    {L"cornsilk", 0xFFF8DC},
    {L"crimson", 0xDC143C},
    {L"cyan", 0x00FFFF},
    {L"darkblue", 0x00008B},
    {L"darkcyan", 0x008B8B},
    {L"darkgoldenrod", 0xB8860B},
    {L"darkgray", 0xA9A9A9},
    {L"darkgreen", 0x006400},
    {L"darkgrey", 0xA9A9A9},
    {L"darkkhaki", 0xBDB76B},
    {L"darkmagenta", 0x8B008B},
    {L"darkolivegreen", 0x556B2F},
    {L"darkorange", 0xFF8C00},
    {L"darkorchid", 0x9932CC},
    {L"darkred", 0x8B0000},
    {L"darksalmon", 0xE9967A},
    {L"darkseagreen", 0x8FBC8F},
    {L"darkslateblue", 0x483D8B},
    {L"darkslategray", 0x2F4F4F},
    {L"darkslategrey", 0x2F4F4F},
    {L"darkturquoise", 0x00CED1},
    {L"darkviolet", 0x9400D3},
    {L"deeppink", 0xFF1493},
    {L"deepskyblue", 0x00BFFF},
    {L"dimgray", 0x696969},
    {L"dimgrey", 0x696969},
    {L"dodgerblue", 0x1E90FF},
    {L"firebrick", 0xB22222},
    {L"floralwhite", 0xFFFAF0},
    {L"forestgreen", 0x228B22},
    {L"fuchsia", 0xFF00FF},
    {L"gainsboro", 0xDCDCDC},
    {L"ghostwhite", 0xF8F8FF},
    {L"gold", 0xFFD700},
    {L"goldenrod", 0xDAA520},
    {L"gray", 0x808080},
    {L"green", 0x008000},
    {L"greenyellow", 0xADFF2F},
    {L"grey", 0x808080},
    {L"honeydew", 0xF0FFF0},
    {L"hotpink", 0xFF69B4},
    {L"indianred", 0xCD5C5C},
    {L"indigo", 0x4B0082},
    {L"ivory", 0xFFFFF0},
    {L"khaki", 0xF0E68C},
    {L"lavender", 0xE6E6FA},
    {L"lavenderblush", 0xFFF0F5},
    {L"lawngreen", 0x7CFC00},
    {L"lemonchiffon", 0xFFFACD},
    {L"lightblue", 0xADD8E6},
    {L"lightcoral", 0xF08080},
    {L"lightcyan", 0xE0FFFF},
    {L"lightgoldenrodyellow", 0xFAFAD2},
    {L"lightgray", 0xD3D3D3},
    {L"lightgreen", 0x90EE90},
    {L"lightgrey", 0xD3D3D3},
    {L"lightpink", 0xFFB6C1},
    {L"lightsalmon", 0xFFA07A},
    {L"lightseagreen", 0x20B2AA},
    {L"lightskyblue", 0x87CEFA},
    {L"lightslategray", 0x778899},
    {L"lightslategrey", 0x778899},
    {L"lightsteelblue", 0xB0C4DE},
    {L"lightyellow", 0xFFFFE0},
    {L"lime", 0x00FF00},
    {L"limegreen", 0x32CD32},
    {L"linen", 0xFAF0E6},
    {L"magenta", 0xFF00FF},
    {L"maroon", 0x800000},
    {L"mediumaquamarine", 0x66CDAA},
    {L"mediumblue", 0x0000CD},
    {L"mediumorchid", 0xBA55D3},
    {L"mediumpurple", 0x9370DB},
    {L"mediumseagreen", 0x3CB371},
    {L"mediumslateblue", 0x7B68EE},
    {L"mediumspringgreen", 0x00FA9A},
    {L"mediumturquoise", 0x48D1CC},
    {L"mediumvioletred", 0xC71585},
    {L"midnightblue", 0x191970},
    {L"mintcream", 0xF5FFFA},
    {L"mistyrose", 0xFFE4E1},
    {L"moccasin", 0xFFE4B5},
    {L"navajowhite", 0xFFDEAD},
    {L"navy", 0x000080},
    {L"oldlace", 0xFDF5E6},
    {L"olive", 0x808000},
    {L"olivedrab", 0x6B8E23},
    {L"orange", 0xFFA500},
    {L"orangered", 0xFF4500},
    {L"orchid", 0xDA70D6},
    {L"palegoldenrod", 0xEEE8AA},
    {L"palegreen", 0x98FB98},
    {L"paleturquoise", 0xAFEEEE},
    {L"palevioletred", 0xDB7093},
    {L"papayawhip", 0xFFEFD5},
    {L"peachpuff", 0xFFDAB9},
    {L"peru", 0xCD853F},
    {L"pink", 0xFFC0CB},
    {L"plum", 0xDDA0DD},
    {L"powderblue", 0xB0E0E6},
    {L"purple", 0x800080},
    {L"rebeccapurple", 0x663399},
    {L"red", 0xFF0000},
    {L"rosybrown", 0xBC8F8F},
    {L"royalblue", 0x4169E1},
    {L"saddlebrown", 0x8B4513},
    {L"salmon", 0xFA8072},
    {L"sandybrown", 0xF4A460},
    {L"seagreen", 0x2E8B57},
    {L"seashell", 0xFFF5EE},
    {L"sienna", 0xA0522D},
    {L"silver", 0xC0C0C0},
    {L"skyblue", 0x87CEEB},
    {L"slateblue", 0x6A5ACD},
    {L"slategray", 0x708090},
    {L"slategrey", 0x708090},
    {L"snow", 0xFFFAFA},
    {L"springgreen", 0x00FF7F},
    {L"steelblue", 0x4682B4},
    {L"tan", 0xD2B48C},
    {L"teal", 0x008080},
    {L"thistle", 0xD8BFD8},
    {L"tomato", 0xFF6347},
    {L"turquoise", 0x40E0D0},
    {L"violet", 0xEE82EE},
    {L"wheat", 0xF5DEB3},
    {L"white", 0xFFFFFF},
    {L"whitesmoke", 0xF5F5F5},
    {L"yellow", 0xFFFF00},
    {L"yellowgreen", 0x9ACD32},
};

// Folds only ASCII A to Z and passes every other character through, so case-insensitive matching
// here never depends on locale rules.
wchar_t LowerAscii(wchar_t c) { return (c >= L'A' && c <= L'Z') ? wchar_t(c - L'A' + L'a') : c; }

bool IsDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

// Value of one hex digit in either case, e.g. 'B' gives 11; -1 marks a non-hex character, which
// callers treat as rejection.
int HexValue(wchar_t c) {
  if (IsDigit(c))
    return c - L'0';
  c = LowerAscii(c);
  if (c >= L'a' && c <= L'f')
    return c - L'a' + 10;
  return -1;
}

// Takes the digits after '#'. Each digit shifts four bits in, and in the three-digit form it is
// shifted in twice, so "f0a" becomes 0xFF00AA. Any other length or any non-hex digit yields
// nullopt.
std::optional<uint32_t> ParseHexColor(std::wstring_view hex) {
  if (hex.size() != 3 && hex.size() != 6)
    return std::nullopt;
  uint32_t rgb = 0;
  for (wchar_t c : hex) {
    const int v = HexValue(c);
    if (v < 0)
      return std::nullopt;
    rgb = (rgb << 4) | uint32_t(v);
    if (hex.size() == 3)
      rgb = (rgb << 4) | uint32_t(v);
  }
  return rgb;
}

// rgb(r, g, b) and rgba(r, g, b, a); the alpha of rgba is dropped, as SVG 1.1 viewers without CSS 3
// colours would reject it otherwise.
std::optional<uint32_t> ParseRgbFunction(std::wstring_view text) {
  // Reads exactly three channels separated by SkipSeparator. A percentage is scaled to the 0 to
  // 255 range before rounding, so 50% gives 127.5 and then 128.
  TSvgScanner scanner(text);
  uint32_t rgb = 0;
  for (int i = 0; i < 3; ++i) {
    scanner.SkipSpaces();
    double v;
    if (!scanner.ReadNumber(v))
      return std::nullopt;
    if (scanner.Peek() == L'%') {
      scanner.Skip();
      v = v * 255.0 / 100.0;
    }
    // Rounds, then clamps each channel into a byte, so "rgb(300,-5,0)" becomes 0xFF0000; the cast
    // on the next line is in range only because of this clamp.
    const double clamped = std::clamp(std::round(v), 0.0, 255.0);
    // Channels shift in eight bits at a time in red, green, blue order, leaving 0xRRGGBB.
    rgb = (rgb << 8) | uint32_t(clamped);
    scanner.SkipSeparator();
  }
  return rgb;
}

}  // namespace

// The first column (A, B) is the image of the x axis, (cos r, sin r); on SVG's downward y axis a
// positive angle turns clockwise on screen.
TSvgMatrix TSvgMatrix::Rotate(double degrees) {
  const double r = degrees * std::numbers::pi / 180.0;
  const double c = std::cos(r), s = std::sin(r);
  return {c, s, -s, c, 0, 0};
}

// Composes so that m acts first: applying the product to a point equals applying m and then this
// map. The translation part is this map applied to m's offset (E, F).
TSvgMatrix TSvgMatrix::operator*(const TSvgMatrix& m) const {
  return {A * m.A + C * m.B, B * m.A + D * m.B,     A * m.C + C * m.D,
          B * m.C + D * m.D, A * m.E + C * m.F + E, B * m.E + D * m.F + F};
}

// nx is held in a temporary because y's formula still needs the original x.
void TSvgMatrix::Apply(double& x, double& y) const {
  const double nx = A * x + C * y + E;
  y = B * x + D * y + F;
  x = nx;
}

// Uses the closed-form 2x2 inverse for the linear part and maps the translation back through it. A
// determinant that is not finite, or whose magnitude is under 1e-12, counts as singular and yields
// nullopt.
std::optional<TSvgMatrix> TSvgMatrix::Inverted() const {
  const double det = Determinant();
  if (!std::isfinite(det) || std::fabs(det) < 1e-12)
    return std::nullopt;
  const double ia = D / det, ib = -B / det, ic = -C / det, id = A / det;
  return TSvgMatrix{ia, ib, ic, id, -(ia * E + ic * F), -(ib * E + id * F)};
}

// Length of the image of the unit x vector (A, B): Scale(3, 2) followed by any rotation still
// gives 3. ScaleY does the same with the y column (C, D).
double TSvgMatrix::ScaleX() const { return std::hypot(A, B); }
double TSvgMatrix::ScaleY() const { return std::hypot(C, D); }

bool IsSvgSpace(wchar_t c) { return c == L' ' || c == L'\t' || c == L'\r' || c == L'\n'; }

// Strips only the four SVG white-space characters from both ends; an all-space text becomes empty.
std::wstring_view TrimSvgSpaces(std::wstring_view text) {
  while (!text.empty() && IsSvgSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsSvgSpace(text.back())) text.remove_suffix(1);
  return text;
}

// Lengths must match exactly, and characters compare after ASCII-only lower-casing.
bool EqualsIgnoringCase(std::wstring_view a, std::wstring_view b) {
  if (a.size() != b.size())
    return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (LowerAscii(a[i]) != LowerAscii(b[i]))
      return false;
  return true;
}

void TSvgScanner::SkipSpaces() {
  while (!AtEnd() && IsSvgSpace(FText[FPos])) ++FPos;
}

// Consumes at most one comma, so "1,,2" leaves the scanner on the second comma and the next
// ReadNumber fails.
void TSvgScanner::SkipSeparator() {
  SkipSpaces();
  if (Peek() == L',') {
    ++FPos;
    SkipSpaces();
  }
}

// Copies the accepted characters into a narrow buffer for std::from_chars, which takes narrow
// chars and rejects a leading '+'; that is why only '-' is copied. FPos moves only on success, so
// a failed read leaves the scanner where it was.
bool TSvgScanner::ReadNumber(double& value) {
  size_t p = FPos;
  const size_t n = FText.size();
  char buffer[64];
  size_t used = 0;
  // Characters past 63 are dropped; the length check after the scan turns such overflow into
  // failure, so a truncated number is never parsed.
  auto put = [&](wchar_t c) {
    if (used < sizeof buffer - 1)
      buffer[used++] = char(c);
  };
  if (p < n && (FText[p] == L'+' || FText[p] == L'-')) {
    if (FText[p] == L'-')
      put(L'-');
    ++p;
  }
  size_t digits = 0;
  while (p < n && IsDigit(FText[p])) put(FText[p++]), ++digits;
  // A '.' starts a fraction only when a digit follows, so "1.5.5" stops after "1.5" and the next
  // read begins at ".5".
  if (p < n && FText[p] == L'.' && p + 1 < n && IsDigit(FText[p + 1])) {
    put(FText[p++]);
    while (p < n && IsDigit(FText[p])) put(FText[p++]), ++digits;
  } else if (p < n && FText[p] == L'.' && digits > 0) {
    ++p;  // "1." is a whole number
  }
  // A lone sign or '.' has no digits and is not a number.
  if (digits == 0)
    return false;
  // The exponent is taken only if a digit follows 'e' and its optional sign; in "2em" the 'e' is
  // left for the unit reader.
  if (p < n && (FText[p] == L'e' || FText[p] == L'E')) {
    size_t q = p + 1;
    if (q < n && (FText[q] == L'+' || FText[q] == L'-'))
      ++q;
    if (q < n && IsDigit(FText[q])) {
      put(L'e');
      for (size_t i = p + 1; i < q; ++i) put(FText[i]);
      p = q;
      while (p < n && IsDigit(FText[p])) put(FText[p++]);
    }
  }
  if (used >= sizeof buffer - 1)
    return false;  // absurdly long: not a number we take
  double parsed = 0;
  const auto result = std::from_chars(buffer, buffer + used, parsed);
  // Values that from_chars reports as out of range, or that are not finite, are rejected rather
  // than clamped.
  if (result.ec != std::errc() || !std::isfinite(parsed))
    return false;
  value = parsed;
  FPos = p;
  return true;
}

// Reads one character only, so "11" yields two flags on successive calls.
bool TSvgScanner::ReadFlag(bool& value) {
  const wchar_t c = Peek();
  if (c != L'0' && c != L'1')
    return false;
  value = c == L'1';
  ++FPos;
  return true;
}

// The first character must be a letter, '%' or '-', and digits are accepted only after it. A name
// such as "h1" is read whole, while a leading digit yields an empty view and consumes nothing.
std::wstring_view TSvgScanner::ReadIdentifier() {
  const size_t start = FPos;
  while (!AtEnd() && (std::iswalpha(FText[FPos]) || FText[FPos] == L'%' || FText[FPos] == L'-' ||
                      (FPos > start && IsDigit(FText[FPos]))))
    ++FPos;
  return FText.substr(start, FPos - start);
}

// The trimmed text must be one number and nothing else: " 2.5 " gives 2.5, "2.5px" gives nullopt.
std::optional<double> ParseSvgNumber(std::wstring_view text) {
  TSvgScanner scanner(TrimSvgSpaces(text));
  double value;
  if (!scanner.ReadNumber(value) || !scanner.AtEnd())
    return std::nullopt;
  return value;
}

// Empty or all-space text yields an empty list, not nullopt. A trailing comma is consumed by
// SkipSeparator and accepted, e.g. "1,2," gives {1, 2}, but any token that is not a number fails
// the whole list.
std::optional<std::vector<double>> ParseSvgNumberList(std::wstring_view text) {
  TSvgScanner scanner(text);
  std::vector<double> values;
  scanner.SkipSpaces();
  while (!scanner.AtEnd()) {
    double v;
    if (!scanner.ReadNumber(v))
      return std::nullopt;
    values.push_back(v);
    scanner.SkipSeparator();
  }
  return values;
}

// Absolute units use 96 user units per inch: 12pt gives 16, 1in gives 96 and 1pc gives 16. An ex
// is taken as half the font size, and percentages scale reference, so 50% of 300 is 150.
double TSvgLength::Resolve(double reference, double fontSize) const {
  switch (Unit) {
    case TSvgUnit::None:
    case TSvgUnit::Px:
      return Value;
    case TSvgUnit::Pt:
      return Value * 96.0 / 72.0;
    case TSvgUnit::Pc:
      return Value * 16.0;
    case TSvgUnit::Mm:
      return Value * 96.0 / 25.4;
    case TSvgUnit::Cm:
      return Value * 96.0 / 2.54;
    case TSvgUnit::In:
      return Value * 96.0;
    case TSvgUnit::Em:
      return Value * fontSize;
    case TSvgUnit::Ex:
      return Value * fontSize / 2.0;
    case TSvgUnit::Percent:
      return Value * reference / 100.0;
  }
  // Reached only for an enumerator value outside the cases above; the number is then returned
  // unscaled.
  return Value;
}

// The unit must follow the number directly: "10mm" gives {10, Mm}, while "10 mm" fails because the
// space stops the identifier and the scanner is not at the end. Unit names compare without ASCII
// case, so "10PX" is accepted.
std::optional<TSvgLength> ParseSvgLength(std::wstring_view text) {
  TSvgScanner scanner(TrimSvgSpaces(text));
  TSvgLength length;
  if (!scanner.ReadNumber(length.Value))
    return std::nullopt;
  const std::wstring_view unit = scanner.ReadIdentifier();
  if (!scanner.AtEnd())
    return std::nullopt;
  static constexpr struct {
    const wchar_t* Name;
    TSvgUnit Unit;
  } units[] = {{L"", TSvgUnit::None}, {L"px", TSvgUnit::Px},    {L"pt", TSvgUnit::Pt}, {L"pc", TSvgUnit::Pc},
               {L"mm", TSvgUnit::Mm}, {L"cm", TSvgUnit::Cm},    {L"in", TSvgUnit::In}, {L"em", TSvgUnit::Em},
               {L"ex", TSvgUnit::Ex}, {L"%", TSvgUnit::Percent}};
  for (const auto& u : units)
    if (EqualsIgnoringCase(unit, u.Name)) {
      length.Unit = u.Unit;
      return length;
    }
  return std::nullopt;
}

// Dispatches on form: a leading '#' goes to the hex reader, a '(' anywhere goes to the
// rgb()/rgba() reader, and anything else is looked up by name.
std::optional<uint32_t> ParseSvgColor(std::wstring_view text) {
  text = TrimSvgSpaces(text);
  if (text.empty())
    return std::nullopt;
  if (text.front() == L'#')
    return ParseHexColor(text.substr(1));
  const size_t open = text.find(L'(');
  if (open != std::wstring_view::npos) {
    const std::wstring_view name = TrimSvgSpaces(text.substr(0, open));
    // The function form needs ')' as the last character and a name of rgb or rgba in any ASCII
    // case; only the text between the parentheses is passed on.
    if (text.back() != L')' || !(EqualsIgnoringCase(name, L"rgb") || EqualsIgnoringCase(name, L"rgba")))
      return std::nullopt;
    return ParseRgbFunction(text.substr(open + 1, text.size() - open - 2));
  }
  // Names match case-insensitively by lower-casing a copy and comparing it against the lower-case
  // table.
  std::wstring lower(text);
  for (wchar_t& c : lower) c = LowerAscii(c);
  // The comparator answers 'table entry sorts before name', which lets lower_bound find the first
  // entry not less than the name; the equality test below rejects that entry when it is only the
  // nearest neighbour.
  const auto found =
      std::lower_bound(std::begin(NamedColors), std::end(NamedColors), lower,
                       [](const TNamedColor& color, const std::wstring& name) { return name.compare(color.Name) > 0; });
  if (found != std::end(NamedColors) && lower == found->Name)
    return found->Rgb;
  return std::nullopt;
}

namespace {

// Maps one transform function and its argument count to a matrix. A known name with the wrong
// number of arguments yields nullopt, and so does any unknown name; names compare
// case-sensitively.
std::optional<TSvgMatrix> TransformFunction(std::wstring_view name, const std::vector<double>& v) {
  const size_t n = v.size();
  if (name == L"matrix" && n == 6)
    return TSvgMatrix{v[0], v[1], v[2], v[3], v[4], v[5]};
  // translate(x) leaves y at 0, and scale(s) with one argument scales both axes by s.
  if (name == L"translate" && (n == 1 || n == 2))
    return TSvgMatrix::Translate(v[0], n == 2 ? v[1] : 0);
  if (name == L"scale" && (n == 1 || n == 2))
    return TSvgMatrix::Scale(v[0], n == 2 ? v[1] : v[0]);
  if (name == L"rotate" && n == 1)
    return TSvgMatrix::Rotate(v[0]);
  // rotate(a, cx, cy) turns about (cx, cy): the rightmost factor moves the centre to the origin,
  // the rotation acts, and the leftmost factor moves it back.
  if (name == L"rotate" && n == 3)
    return TSvgMatrix::Translate(v[1], v[2]) * TSvgMatrix::Rotate(v[0]) * TSvgMatrix::Translate(-v[1], -v[2]);
  // The skew tangent is computed once for both skew forms; for other argument counts it is unused.
  const double t = n == 1 ? std::tan(v[0] * std::numbers::pi / 180.0) : 0;
  if (name == L"skewX" && n == 1)
    return TSvgMatrix{1, 0, t, 1, 0, 0};
  if (name == L"skewY" && n == 1)
    return TSvgMatrix{1, t, 0, 1, 0, 0};
  return std::nullopt;
}

}  // namespace

// Each function's matrix is multiplied on the right, so functions act on points from the last to
// the first: "translate(10) scale(2)" maps x to 2x + 10. Reading stops at the first malformed
// function and returns the product of those before it; an empty text gives the identity.
TSvgMatrix ParseSvgTransform(std::wstring_view text) {
  TSvgScanner scanner(text);
  TSvgMatrix result;
  scanner.SkipSpaces();
  while (!scanner.AtEnd()) {
    const std::wstring_view name = scanner.ReadIdentifier();
    scanner.SkipSpaces();
    if (name.empty() || scanner.Peek() != L'(')
      break;
    scanner.Skip();
    std::vector<double> values;
    scanner.SkipSpaces();
    double v;
    // Arguments are capped at seven, one more than matrix() takes, so an over-long list fails in
    // TransformFunction instead of growing without bound.
    while (values.size() < 7 && scanner.ReadNumber(v)) {
      values.push_back(v);
      scanner.SkipSeparator();
    }
    if (scanner.Peek() != L')')
      break;
    scanner.Skip();
    const auto m = TransformFunction(name, values);
    if (!m)
      break;
    result = result * *m;
    scanner.SkipSeparator();
  }
  return result;
}

// On success id receives the text after '#' and rest the trimmed text after the first ')', e.g.
// "url(#g) red" gives "g" and "red". Quotes around the reference are removed only when both ends
// use the same quote. Anything not starting with '#' is refused, and the outputs are left
// untouched.
bool ParseSvgUrl(std::wstring_view text, std::wstring& id, std::wstring_view& rest) {
  text = TrimSvgSpaces(text);
  if (text.size() < 5 || !EqualsIgnoringCase(text.substr(0, 4), L"url("))
    return false;
  const size_t close = text.find(L')');
  if (close == std::wstring_view::npos)
    return false;
  std::wstring_view inner = TrimSvgSpaces(text.substr(4, close - 4));
  if (inner.size() >= 2 && (inner.front() == L'"' || inner.front() == L'\'') && inner.back() == inner.front())
    inner = TrimSvgSpaces(inner.substr(1, inner.size() - 2));
  if (inner.empty() || inner.front() != L'#')
    return false;
  id = std::wstring(inner.substr(1));
  rest = TrimSvgSpaces(text.substr(close + 1));
  return true;
}

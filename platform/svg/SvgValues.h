#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The value syntax of SVG attributes: numbers, lengths, colours and transform lists. Numbers always use
// "." as the decimal separator, whatever the locale.

// An affine map x' = A x + C y + E, y' = B x + D y + F.
struct TSvgMatrix {
  double A = 1, B = 0, C = 0, D = 1, E = 0, F = 0;

  static TSvgMatrix Translate(double x, double y) { return {1, 0, 0, 1, x, y}; }
  static TSvgMatrix Scale(double x, double y) { return {x, 0, 0, y, 0, 0}; }
  static TSvgMatrix Rotate(double degrees);
  // This map applied after `inner`.
  TSvgMatrix operator*(const TSvgMatrix& inner) const;
  void Apply(double& x, double& y) const;
  std::optional<TSvgMatrix> Inverted() const;
  double Determinant() const { return A * D - B * C; }
  // How much the map stretches lengths along x and y (for blur radii and stroke hairlines).
  double ScaleX() const;
  double ScaleY() const;
};

// A reader of one attribute value: numbers separated by white space and at most one comma.
class TSvgScanner {
public:
  explicit TSvgScanner(std::wstring_view text) : FText(text) {}

  bool AtEnd() const { return FPos >= FText.size(); }
  size_t Position() const { return FPos; }
  wchar_t Peek() const { return AtEnd() ? L'\0' : FText[FPos]; }
  void Skip() { ++FPos; }
  void SkipSpaces();
  // Spaces, then an optional comma with spaces around it.
  void SkipSeparator();
  // A number in the SVG grammar ("-1.5e3", ".5", "1." ...); compact runs such as "1.5.5" read as two
  // numbers. False, with nothing consumed, when none starts here or it is out of range.
  bool ReadNumber(double& value);
  // An arc flag: a single "0" or "1", which may be followed directly by the next number.
  bool ReadFlag(bool& value);
  // A run of letters (units, keywords, function names).
  std::wstring_view ReadIdentifier();

private:
  std::wstring_view FText;
  size_t FPos = 0;
};

bool IsSvgSpace(wchar_t c);
std::wstring_view TrimSvgSpaces(std::wstring_view text);
bool EqualsIgnoringCase(std::wstring_view a, std::wstring_view b);

// The whole text as one number (spaces around allowed).
std::optional<double> ParseSvgNumber(std::wstring_view text);
// Numbers separated by spaces or commas; nullopt when anything else is in the text.
std::optional<std::vector<double>> ParseSvgNumberList(std::wstring_view text);

enum class TSvgUnit { None, Px, Pt, Pc, Mm, Cm, In, Em, Ex, Percent };

struct TSvgLength {
  double Value = 0;
  TSvgUnit Unit = TSvgUnit::None;

  bool IsPercent() const { return Unit == TSvgUnit::Percent; }
  // User units; percentages are of `reference`, em and ex of `fontSize`.
  double Resolve(double reference, double fontSize = 16) const;
};

std::optional<TSvgLength> ParseSvgLength(std::wstring_view text);

// A colour as 0xRRGGBB: "#rgb", "#rrggbb", "rgb(r, g, b)" with numbers or percentages, and the named
// colours of CSS. The keywords none, currentColor and url() are the caller's.
std::optional<uint32_t> ParseSvgColor(std::wstring_view text);

// A transform list; a fault stops the list there and what came before it holds (as browsers do).
TSvgMatrix ParseSvgTransform(std::wstring_view text);

// The id inside "url(#id)" (quotes allowed), and the rest of the text after the closing parenthesis.
bool ParseSvgUrl(std::wstring_view text, std::wstring& id, std::wstring_view& rest);

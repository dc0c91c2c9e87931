#include "core/KeyThemeFile.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cwchar>
#include <optional>

#include "core/ThemeFileLimit.h"
#include "platform/rtl/Errors.h"
#include "platform/rtl/TextFile.h"
#include "platform/svg/SvgBitmap.h"
#include "platform/svg/SvgDocument.h"
#include "platform/svg/SvgRenderer.h"
#include "toolkit/PainterBase.h"

using Gdiplus::Bitmap;
using Gdiplus::REAL;
using Gdiplus::RectF;

namespace {

constexpr wchar_t ColorPlaceholder[] = L"0e6bb5";
// Far above any bar or cap; GDI+ must never be asked for more, since its size arithmetic overflows there
// and it hands back a bitmap too small for what it then draws.
constexpr int MaxBitmapSide = 32767;
constexpr int64_t MaxBitmapPixels = 64 * 1024 * 1024;

std::wstring Trimmed(const std::wstring& text) {
  const size_t first = text.find_first_not_of(L" \t\r\n");
  if (first == std::wstring::npos)
    return {};
  const size_t last = text.find_last_not_of(L" \t\r\n");
  return text.substr(first, last - first + 1);
}

// Numbers in the theme are ASCII; anything else does not convert.
std::optional<std::string> AsciiNumberText(const std::wstring& text) {
  std::wstring trimmed = Trimmed(text);
  if (!trimmed.empty() && trimmed.front() == L'+')
    trimmed.erase(0, 1);
  if (trimmed.empty())
    return std::nullopt;
  std::string ascii;
  for (wchar_t c : trimmed) {
    if (c > 0x7F)
      return std::nullopt;
    ascii += static_cast<char>(c);
  }
  return ascii;
}

int ParseInteger(const std::wstring& text, const char* name) {
  const auto ascii = AsciiNumberText(text);
  int value = 0;
  if (ascii) {
    const auto [end, error] = std::from_chars(ascii->data(), ascii->data() + ascii->size(), value);
    if (error == std::errc() && end == ascii->data() + ascii->size())
      return value;
  }
  throw EInvalidCast(std::string("theme metric ") + name + " is not an integer");
}

// "." is the decimal separator whatever the locale; from_chars ignores the locale.
double ParseTextSize(const std::wstring& text) {
  const auto ascii = AsciiNumberText(text);
  double value = 0;
  if (ascii) {
    const auto [end, error] = std::from_chars(ascii->data(), ascii->data() + ascii->size(), value);
    // The font size is the bar size divided by it: zero, negative or infinite sizes make no font.
    if (error == std::errc() && end == ascii->data() + ascii->size() && std::isfinite(value) && value > 0)
      return value;
  }
  throw EInvalidCast("theme metric textsize is not a positive number");
}

void ReplaceAll(std::wstring& text, std::wstring_view what, std::wstring_view with) {
  for (size_t at = text.find(what); at != std::wstring::npos; at = text.find(what, at + with.size()))
    text.replace(at, what.size(), with);
}

TKeyThemeMetrics ReadMetrics(const TSvgElement& element) {
  const auto attribute = [&](const wchar_t* name) { return element.Attribute(name); };
  TKeyThemeMetrics metrics;
  metrics.Found = true;
  const std::wstring textColor = attribute(L"textcolor");
  if (textColor == L"BG")
    metrics.TextColor = TTextColor::tcBackground;
  else if (textColor == L"FG")
    metrics.TextColor = TTextColor::tcForeground;
  metrics.BGRadius = ParseInteger(attribute(L"bgradius"), "bgradius");
  metrics.TextSize = ParseTextSize(attribute(L"textsize"));
  metrics.TextOffset.X = ParseInteger(attribute(L"textoffsetx"), "textoffsetx");
  metrics.TextOffset.Y = ParseInteger(attribute(L"textoffsety"), "textoffsety");
  metrics.TextMargin = ParseInteger(attribute(L"textmargin"), "textmargin");
  return metrics;
}

std::unique_ptr<Bitmap> RenderSvgToBitmap(TSvgDocument& root, int width, int height) {
  TSvgElement* outer = root.OuterSvg();
  if (!outer)
    return nullptr;
  if (outer->ViewBox().IsUndefined())
    outer->SetViewBox({outer->X(), outer->Y(), outer->Width(), outer->Height(), true});
  outer->SetWidthPercent(100);
  outer->SetHeightPercent(100);
  const auto rendered = CreateSvgRenderBitmap(width, height);
  if (!RenderSvg(root, *rendered))
    return nullptr;
  auto bitmap = NewArgbBitmap(width, height);
  CopyBitmapUnpremultiplied(*rendered, *bitmap);
  return bitmap;
}

}  // namespace

std::unique_ptr<Bitmap> NewArgbBitmap(int width, int height) {
  if (width < 1 || height < 1 || width > MaxBitmapSide || height > MaxBitmapSide ||
      int64_t{width} * height > MaxBitmapPixels)
    throw EError("a " + std::to_string(width) + " x " + std::to_string(height) + " bitmap is too large");
  auto bitmap = std::make_unique<Bitmap>(width, height, PixelFormat32bppARGB);
  if (bitmap->GetLastStatus() != Gdiplus::Ok)
    throw EError("cannot create a " + std::to_string(width) + " x " + std::to_string(height) + " bitmap");
  return bitmap;
}

// A theme is a file from anywhere: its metrics are held to what suits a cap of `capSide` pixels at 96
// DPI, so that no value makes caps, bars or bitmaps of tens of thousands of pixels or no font at all.
TKeyThemeMetrics ClampKeyThemeMetrics(TKeyThemeMetrics metrics, int capSide) {
  // Percent of the bar height; a radius below 0 draws as 0.
  metrics.BGRadius = std::min(metrics.BGRadius, 100);
  metrics.TextSize = std::clamp(metrics.TextSize, 1.0, 1000.0);  // a caption no taller than the bar
  metrics.TextOffset.X = std::clamp(metrics.TextOffset.X, -capSide, capSide);
  metrics.TextOffset.Y = std::clamp(metrics.TextOffset.Y, -capSide, capSide);
  metrics.TextMargin = std::clamp(metrics.TextMargin, 0, capSide);
  return metrics;
}

std::wstring ColorToHexDigits(uint32_t color) {
  wchar_t digits[7] = {};
  swprintf(digits, 7, L"%.2X%.2X%.2X", (color >> 16) & 0xFF, (color >> 8) & 0xFF, color & 0xFF);
  return digits;
}

TKeyThemeCap RenderKeyThemeCap(const std::wstring& fileName, const std::wstring& colorHex, int side) {
  std::wstring svg = ReadAllText(fileName, TNoMarkEncoding::AnsiCodePage, MaxThemeFileSize);
  // Only the exact lowercase placeholder is the cap colour; other spellings are the theme's own colour.
  ReplaceAll(svg, ColorPlaceholder, colorHex);
  TSvgDocument root;
  root.ParseText(svg, fileName);
  TKeyThemeCap cap;
  if (const TSvgElement* element = root.FindById(L"svg"))
    cap.Metrics = ReadMetrics(*element);
  cap.Picture = RenderSvgToBitmap(root, side, side);
  return cap;
}

std::unique_ptr<Bitmap> DrawFallbackCap(const TPainter& paths, const std::wstring& colorHex, int side) {
  auto bitmap = NewArgbBitmap(side, side);
  Gdiplus::Graphics graphics(bitmap.get());
  graphics.SetSmoothingMode(Gdiplus::SmoothingModeHighQuality);
  graphics.SetPixelOffsetMode(Gdiplus::PixelOffsetModeHalf);
  // Corners well inside the quarter that the three-slice drawing keeps unstretched.
  const int corner = std::max(1, side / 4);
  const auto side_ = static_cast<REAL>(side);
  auto path = paths.GetRoundRectPath(RectF(0, 0, side_, side_), corner, corner, corner, corner);
  const auto rgb = static_cast<uint32_t>(std::wcstoul(colorHex.c_str(), nullptr, 16));
  Gdiplus::SolidBrush brush(Gdiplus::Color(0xFF000000 | rgb));
  graphics.FillPath(&brush, path.get());
  return bitmap;
}

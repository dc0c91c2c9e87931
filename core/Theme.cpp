#include "core/Theme.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cwchar>
#include <optional>

#include "core/AppData.h"
#include "platform/gdiplus/BitmapLock.h"
#include "platform/rtl/Errors.h"
#include "platform/rtl/Rounding.h"
#include "platform/rtl/TextFile.h"
#include "toolkit/Win11Painter.h"
#include "platform/svg/SvgBitmap.h"
#include "platform/svg/SvgRenderer.h"
#include "toolkit/ZelFontUtils.h"
#include "toolkit/ZelGDIUtils.h"

using Gdiplus::Bitmap;
using Gdiplus::Font;
using Gdiplus::FontFamily;
using Gdiplus::Graphics;
using Gdiplus::REAL;
using Gdiplus::RectF;

namespace {

constexpr wchar_t ColorPlaceholder[] = L"0e6bb5";
constexpr wchar_t SymbolFontFile[] = L"keysymbols.ttf";
// Far more than a bar shows; a long session of varied keys starts the caches afresh at these sizes.
constexpr size_t MaxCachedMeasures = 1024;
constexpr size_t MaxDrawnKeys = 256;

// Far above any bar or cap; GDI+ must never be asked for more, since its size arithmetic overflows there
// and it hands back a bitmap too small for what it then draws.
constexpr int MaxBitmapSide = 32767;
constexpr int64_t MaxBitmapPixels = 64 * 1024 * 1024;

std::unique_ptr<Bitmap> NewBitmap(int width, int height) {
  if (width < 1 || height < 1 || width > MaxBitmapSide || height > MaxBitmapSide ||
      int64_t{width} * height > MaxBitmapPixels)
    throw EError("a " + std::to_string(width) + " x " + std::to_string(height) + " bitmap is too large");
  auto bitmap = std::make_unique<Bitmap>(width, height, PixelFormat32bppARGB);
  if (bitmap->GetLastStatus() != Gdiplus::Ok)
    throw EError("cannot create a " + std::to_string(width) + " x " + std::to_string(height) + " bitmap");
  return bitmap;
}

void SetUpGraphics(Graphics& graphics) {
  graphics.SetInterpolationMode(Gdiplus::InterpolationModeHighQualityBicubic);
  graphics.SetPixelOffsetMode(Gdiplus::PixelOffsetModeHighQuality);
  graphics.SetSmoothingMode(Gdiplus::SmoothingModeHighQuality);
}

// A family that exists whatever the system has installed, so that a caption is never drawn in
// nothing: the one asked for (in the collection when one is given), else GDI+'s generic sans-serif
// family, else an installed one.
std::unique_ptr<FontFamily> ResolveFamily(const wchar_t* name, const Gdiplus::FontCollection* collection = nullptr) {
  auto family = std::make_unique<FontFamily>(name, collection);
  if (family->GetLastStatus() == Gdiplus::Ok)
    return family;
  if (auto generic = TryCreateGenericSansSerif())
    return generic;
  if (auto installed = TryCreateInstalledFontFamily())
    return installed;
  throw EError("no font family is installed");
}

std::unique_ptr<Font> NewFont(const FontFamily& family, double size) {
  // A font of size 0 is invalid in GDI+; the smallest bars still get a valid one.
  const auto pixels = static_cast<REAL>(std::max<int64_t>(1, Round(size)));
  return std::make_unique<Font>(&family, pixels, Gdiplus::FontStyleRegular, Gdiplus::UnitPixel);
}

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

}  // namespace

TKeyTheme::TKeyTheme(TSettings& settings)
    : FSettings(settings), FFontCollection(std::make_unique<Gdiplus::PrivateFontCollection>()) {
  // A missing symbol font is no error: its letters then show in the fallback family.
  FFontCollection->AddFontFile((GetProgramFolder() + SymbolFontFile).c_str());
  FontMeasureImg = NewBitmap(1, 1);
  FontMeasureGr = std::make_unique<Graphics>(FontMeasureImg.get());
}

TKeyTheme::~TKeyTheme() = default;

void TKeyTheme::RecreateImages() { ClearImageCache(); }

void TKeyTheme::ClearImageCache() {
  FImages.clear();
  FDrawnKeys.clear();
  FMeasures.clear();
  FThemeFailed = false;
}

std::wstring TKeyTheme::ColorToHexDigits(uint32_t color) {
  wchar_t digits[7] = {};
  swprintf(digits, 7, L"%.2X%.2X%.2X", (color >> 16) & 0xFF, (color >> 8) & 0xFF, color & 0xFF);
  return digits;
}

// ---- Cap pictures

Bitmap& TKeyTheme::GetKeyImage(const std::wstring& colorHex, int size) {
  if (const auto found = FImages.find(colorHex); found != FImages.end())
    return *found->second;
  const int side = size - 2 * (size / 8);
  auto bitmap = RenderCap(colorHex, side);
  Bitmap& cap = *bitmap;
  FImages.emplace(colorHex, std::move(bitmap));
  return cap;
}

// The theme's cap picture, or a plain one when the theme cannot be used. A failing theme is reported
// by the plain caps and ThemeFailed only: this runs on the keyboard-hook path, where nothing may raise.
std::unique_ptr<Bitmap> TKeyTheme::RenderCap(const std::wstring& colorHex, int side) {
  if (!FThemeFailed) {
    try {
      FColor = colorHex;
      if (auto bitmap = RenderThemeCap(side))
        return bitmap;
    } catch (const std::exception&) {
    }
    FThemeFailed = true;
  }
  return DrawFallbackCap(colorHex, side);
}

// The metrics take effect only with a picture made from the same theme.
std::unique_ptr<Bitmap> TKeyTheme::RenderThemeCap(int side) {
  TSvgDocument root;
  const TThemeMetrics metrics = LoadTheme(FSettings.KeyTheme, root);
  auto bitmap = RenderSvgToBitmap(root, side, side);
  if (bitmap)
    ApplyMetrics(ClampMetrics(metrics, MulDiv(side, 96, std::max(1, FDpi))));
  return bitmap;
}

TKeyTheme::TThemeMetrics TKeyTheme::LoadTheme(const std::wstring& fileName, TSvgDocument& root) {
  FSvg = ReadAllText(fileName, TNoMarkEncoding::AnsiCodePage);
  // Only the exact lowercase placeholder is the cap colour; other spellings are the theme's own colour.
  ReplaceAll(FSvg, ColorPlaceholder, FColor);
  root.ParseText(FSvg, fileName);
  const TSvgElement* element = root.FindById(L"svg");
  return element ? ReadMetrics(*element) : TThemeMetrics{};
}

std::unique_ptr<Bitmap> TKeyTheme::RenderSvgToBitmap(TSvgDocument& root, int width, int height) {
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
  auto bitmap = NewBitmap(width, height);
  CopyBitmapUnpremultiplied(*rendered, *bitmap);
  return bitmap;
}

std::unique_ptr<Bitmap> TKeyTheme::DrawFallbackCap(const std::wstring& colorHex, int side) const {
  auto bitmap = NewBitmap(side, side);
  Graphics graphics(bitmap.get());
  graphics.SetSmoothingMode(Gdiplus::SmoothingModeHighQuality);
  graphics.SetPixelOffsetMode(Gdiplus::PixelOffsetModeHalf);
  // Corners well inside the quarter that the three-slice drawing keeps unstretched.
  const int corner = std::max(1, side / 4);
  const auto side_ = static_cast<REAL>(side);
  auto path = GetPathBuilder().GetRoundRectPath(RectF(0, 0, side_, side_), corner, corner, corner, corner);
  const auto rgb = static_cast<uint32_t>(std::wcstoul(colorHex.c_str(), nullptr, 16));
  Gdiplus::SolidBrush brush(Gdiplus::Color(0xFF000000 | rgb));
  graphics.FillPath(&brush, path.get());
  return bitmap;
}

TKeyTheme::TThemeMetrics TKeyTheme::ReadMetrics(const TSvgElement& element) {
  const auto attribute = [&](const wchar_t* name) { return element.Attribute(name); };
  TThemeMetrics metrics;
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

// A theme is a file from anywhere: its metrics are held to what suits a cap of `capSide` pixels at 96
// DPI, so that no value makes caps, bars or bitmaps of tens of thousands of pixels or no font at all.
TKeyTheme::TThemeMetrics TKeyTheme::ClampMetrics(TThemeMetrics metrics, int capSide) {
  // Percent of the bar height; a radius below 0 draws as 0.
  metrics.BGRadius = std::min(metrics.BGRadius, 100);
  metrics.TextSize = std::clamp(metrics.TextSize, 1.0, 1000.0);  // a caption no taller than the bar
  metrics.TextOffset.X = std::clamp(metrics.TextOffset.X, -capSide, capSide);
  metrics.TextOffset.Y = std::clamp(metrics.TextOffset.Y, -capSide, capSide);
  metrics.TextMargin = std::clamp(metrics.TextMargin, 0, capSide);
  return metrics;
}

void TKeyTheme::ApplyMetrics(const TThemeMetrics& metrics) {
  FTextColor = metrics.TextColor;
  if (!metrics.Found)
    return;
  FBGRadius = metrics.BGRadius;
  FTextSize = metrics.TextSize;
  FTextOffset = metrics.TextOffset;
  FTextMargin = metrics.TextMargin;
}

// ---- Fonts and layout

void TKeyTheme::CreateFonts(int size) {
  if (!FKeyFamily) {
    FKeyFamily = ResolveFamily(L"Segoe UI");
    FHalfKeyFamily = ResolveFamily(L"Segoe UI Regular");
    FSymbolFamily = ResolveFamily(L"keysymbols", FFontCollection.get());
  }
  const double textSize = size / FTextSize;
  // The fonts of the last request serve as long as the text size is the same (every key of a session).
  if (KeyFont && textSize == FFontTextSize)
    return;
  FFontTextSize = textSize;
  KeyFont = NewFont(*FKeyFamily, textSize);
  HalfKeyFont = NewFont(*FHalfKeyFamily, textSize / 2);
  HalfSymbolFont = NewFont(*FSymbolFamily, textSize / 2.3);
  SymbolFont = NewFont(*FSymbolFamily, textSize / 1.2);
}

// The measuring surface is slow to ask: the same text in the same font is measured once.
RectF TKeyTheme::MeasureString(const std::wstring& text, const Font& font) {
  // Only the request's own fonts are measured; each is of one of the families resolved once.
  const FontFamily* family = &font == KeyFont.get()       ? FKeyFamily.get()
                             : &font == HalfKeyFont.get() ? FHalfKeyFamily.get()
                                                          : FSymbolFamily.get();
  TMeasureKey key{family, font.GetSize(), text};
  if (const auto found = FMeasures.find(key); found != FMeasures.end())
    return found->second;
  RectF box;
  FontMeasureGr->MeasureString(text.c_str(), static_cast<INT>(text.size()), &font, Gdiplus::PointF(0, 0), &box);
  if (FMeasures.size() >= MaxCachedMeasures)
    FMeasures.clear();
  FMeasures.emplace(std::move(key), box);
  return box;
}

TKeyTheme::TTextExtent TKeyTheme::MeasureKeyText(const std::wstring& text, const Font& font) {
  const RectF box = MeasureString(text, font);
  // The theme's margin grows with the bar size above the default KeySize of 70.
  const double grown = FTextMargin / 2.0 * ((FSettings.KeySize - 40) / 15.0);
  const auto margin = static_cast<int>(std::max<int64_t>(FTextMargin, Round(grown)));
  return {static_cast<int>(Round(box.Width + 2.0 * MulDiv(margin, FDpi, 96))), static_cast<int>(Round(box.Height))};
}

void TKeyTheme::CalcKeySize(TKey& key, int capHeight) {
  const int pad6 = capHeight / 6;
  const std::wstring* text = &key.Caption;
  const Font* font = KeyFont.get();
  int pad = 0;
  if (FSettings.KeyShowSymbol && !key.Data.Symbol.empty()) {
    if (key.Data.SymbolOnly) {
      text = &key.Data.Symbol;
      font = SymbolFont.get();
      pad = pad6;
    } else {
      font = HalfKeyFont.get();
      pad = pad6 + (key.Data.HasMargin ? capHeight / 3 : 0);
    }
  }
  const int textWidth = MeasureKeyText(*text, *font).Width;
  // No cap is narrower than the letter W with its margins.
  const int minimumWidth = MeasureKeyText(L"W", *font).Width + (pad > 0 ? pad6 : 0);
  key.Width = static_cast<float>(std::max(pad + textWidth, minimumWidth));
  key.Height = static_cast<float>(capHeight);
}

namespace {

// A modifier cap stands closer to the key that follows it.
int GapAfter(const TKey& key, int distance) { return key.IsModifier ? distance / 2 : distance; }

}  // namespace

float TKeyTheme::GetKeysWidth(const TKeyList& keys, int distance) {
  float width = 0;
  for (size_t i = 0; i < keys.size(); ++i) {
    width += keys[i]->Width;
    if (i + 1 < keys.size())
      width += static_cast<float>(GapAfter(*keys[i], distance));
  }
  return width;
}

void TKeyTheme::PositionKeys(int distance, TKeyList& keys, int totalWidth) const {
  float x = static_cast<float>(IsBarMode() ? (FMonitorWidth - totalWidth) / 2 : distance);
  for (auto& key : keys) {
    key->Top = static_cast<float>(distance);
    key->Left = x;
    x += key->Width + static_cast<float>(GapAfter(*key, distance));
  }
}

// Returns the width of the bar: the caps with the key distance on either side.
int TKeyTheme::LayoutKeys(TKeyList& keys, int size) {
  const int distance = size / 8;
  FKeyDistance = distance;
  for (auto& key : keys) CalcKeySize(*key, size - 2 * distance);
  const auto totalWidth = static_cast<int>(Round(GetKeysWidth(keys, distance)));
  PositionKeys(distance, keys, totalWidth);
  return totalWidth + 2 * distance;
}

size_t TKeyTheme::GetLastGroupStart(const TKeyList& keys) {
  for (size_t i = keys.size() >= 2 ? keys.size() - 1 : 0; i-- > 0;)
    if (!keys[i]->IsModifier)
      return i + 1;
  return 0;
}

// ---- Drawing

std::unique_ptr<Bitmap> TKeyTheme::GetBGImage(TKeyList& keys, int size, int dpi) {
  return GetImage(keys, size, dpi, TImageKind::Background);
}

std::unique_ptr<Bitmap> TKeyTheme::GetKeysImage(TKeyList& keys, int size, int dpi) {
  return GetImage(keys, size, dpi, TImageKind::LastGroup);
}

std::unique_ptr<Bitmap> TKeyTheme::GetFullImage(TKeyList& keys, int size, int dpi) {
  return GetImage(keys, size, dpi, TImageKind::Full);
}

// The overlay asks on the keyboard-hook path, where nothing may raise: a request that fails (no bitmap
// of that size can be made, no font) gives a transparent pixel.
std::unique_ptr<Bitmap> TKeyTheme::GetImage(TKeyList& keys, int size, int dpi, TImageKind kind) {
  try {
    return MakeImage(keys, size, dpi, kind);
  } catch (const std::exception&) {
    return std::make_unique<Bitmap>(1, 1, PixelFormat32bppARGB);
  }
}

std::unique_ptr<Bitmap> TKeyTheme::MakeImage(TKeyList& keys, int size, int dpi, TImageKind kind) {
  const TMonitor& monitor = GetKeyMonitor();
  FMonitorWidth = monitor.Width();
  FDpi = dpi != 0 ? dpi : monitor.PixelsPerInch;
  // A bar needs at least one pixel: a size of 0 or less makes no bitmap at all.
  const int barSize = std::max(1, size != 0 ? size : MulDiv(FSettings.KeySize, FDpi, 96));
  // Emptied before the theme is loaded below, so that one size change renders the theme once.
  if (barSize != FSize) {
    RecreateImages();
    FSize = barSize;
  }
  // Loads the theme, so that the fonts are made with its text size.
  GetKeyImage(ColorToHexDigits(FSettings.KeyKeyColor), barSize);
  CreateFonts(barSize);
  const int width = LayoutKeys(keys, barSize);

  int bitmapWidth = width;
  if (IsBarMode()) {
    bitmapWidth = std::max(1, FMonitorWidth);
    if (width > FMonitorWidth)
      keys.clear();  // the caller starts a new bar with its next key
  }
  auto bitmap = kind == TImageKind::LastGroup ? NewBitmap(bitmapWidth, barSize) : MakeBackground(bitmapWidth, barSize);
  Graphics graphics(bitmap.get());
  SetUpGraphics(graphics);
  // The background leaves this mode behind for the caps drawn on it.
  if (kind != TImageKind::LastGroup)
    graphics.SetPixelOffsetMode(Gdiplus::PixelOffsetModeHalf);

  const size_t groupStart = GetLastGroupStart(keys);
  switch (kind) {
    case TImageKind::Background:
      DrawKeys(graphics, keys, 0, groupStart, barSize);
      break;
    case TImageKind::LastGroup:
      DrawKeys(graphics, keys, groupStart, keys.size(), barSize);
      break;
    case TImageKind::Full:
      DrawKeys(graphics, keys, 0, keys.size(), barSize);
      break;
  }
  return bitmap;
}

// A setting that names no monitor (one was unplugged) means the first, as the main form treats it.
const TMonitor& TKeyTheme::GetKeyMonitor() const {
  const int index = FSettings.KeyMonitor;
  return Screen.Monitors(index >= 0 && index < Screen.MonitorCount() ? index : 0);
}

// The program's painter when it exists; the builders read no painter state, so our own serves as well
// where there is none (tests, tools).
const TPainter& TKeyTheme::GetPathBuilder() const {
  if (Painter)
    return *Painter;
  if (!FOwnPainter)
    FOwnPainter = std::make_unique<TPainter>();
  return *FOwnPainter;
}

int TKeyTheme::GetCornerBoxSize(int height) const {
  return static_cast<int>(std::max<int64_t>(1, Round(FBGRadius * height / 100.0)));
}

// Drawing the rounded background costs a software fill of every pixel of it on every key press.
// Its columns between the corners are all alike, so it is drawn once narrow, and each request copies
// the two ends of that and repeats its middle column in between: the same pixels, copied.
std::unique_ptr<Bitmap> TKeyTheme::MakeBackground(int width, int height) {
  // The corners with a margin for their anti-aliased edge and the outline.
  const int ends = IsBarMode() ? 2 : (GetCornerBoxSize(height) + 1) / 2 + 2;
  const int templateWidth = 2 * ends + 1;
  const TBackgroundKey key{height, FSettings.KeyBGColor, FBGRadius, IsBarMode()};
  if (width > templateWidth && (!FBackground || !(FBackgroundKey == key))) {
    FBackground = NewBitmap(templateWidth, height);
    Graphics graphics(FBackground.get());
    SetUpGraphics(graphics);
    DrawBackground(graphics, RectF(0, 0, static_cast<REAL>(templateWidth), static_cast<REAL>(height)));
    FBackgroundKey = key;
  }

  auto bitmap = NewBitmap(width, height);
  if (width > templateWidth) {
    const TBitmapLock source = LockWholeBitmap(*FBackground, Gdiplus::ImageLockModeRead, PixelFormat32bppARGB);
    const TBitmapLock target = LockWholeBitmap(*bitmap, Gdiplus::ImageLockModeWrite, PixelFormat32bppARGB);
    if (source && target) {
      for (int y = 0; y < height; ++y) {
        const uint32_t* from = LockedRow<uint32_t>(source, y);
        uint32_t* to = LockedRow<uint32_t>(target, y);
        std::copy(from, from + ends, to);
        std::fill(to + ends, to + width - ends, from[ends]);
        std::copy(from + templateWidth - ends, from + templateWidth, to + width - ends);
      }
      return bitmap;
    }
  }
  Graphics graphics(bitmap.get());
  SetUpGraphics(graphics);
  DrawBackground(graphics, RectF(0, 0, static_cast<REAL>(width), static_cast<REAL>(height)));
  return bitmap;
}

void TKeyTheme::DrawBackground(Graphics& graphics, const RectF& rect) const {
  // A box size, as the path builder takes it: the visible radius is half of it.
  const int corner = GetCornerBoxSize(static_cast<int>(rect.Height));
  graphics.Clear(Gdiplus::Color(0x00FFFFFF));
  graphics.SetPixelOffsetMode(Gdiplus::PixelOffsetModeHalf);
  const auto path = IsBarMode() ? GetPathBuilder().GetRectPath(rect)
                                : GetPathBuilder().GetRoundRectPath(rect, corner, corner, corner, corner);
  Gdiplus::SolidBrush brush(Gdiplus::Color(FSettings.KeyBGColor));
  graphics.FillPath(&brush, path.get());
  Gdiplus::Pen pen(Gdiplus::Color(IsLightColor(FSettings.KeyBGColor) ? 0x32000000 : 0x32FFFFFF), 1);
  graphics.DrawPath(&pen, path.get());
}

void TKeyTheme::DrawKeys(Graphics& graphics, const TKeyList& keys, size_t first, size_t last, int size) {
  for (size_t i = first; i < last; ++i) DrawKey(graphics, *keys[i], size);
}

uint32_t TKeyTheme::GetCapColor(const TKey& key) const {
  return key.IsModifier ? FSettings.KeyModifierKeyColor : FSettings.KeyKeyColor;
}

uint32_t TKeyTheme::GetTextColor(uint32_t capColor) const {
  switch (FTextColor) {
    case TTextColor::tcBackground:
      return FSettings.KeyBGColor;
    case TTextColor::tcForeground:
      return capColor;
    case TTextColor::tcAuto:
      break;
  }
  return IsLightColor(capColor) ? 0xB4000000 : 0xC8FFFFFF;
}

void TKeyTheme::DrawKey(Graphics& graphics, const TKey& key, int size) {
  const uint32_t capColor = GetCapColor(key);
  TDrawnKey drawnKey{ColorToHexDigits(capColor),
                     key.Caption,
                     key.Data.Symbol,
                     key.Data.SymbolOnly,
                     FSettings.KeyShowSymbol,
                     GetTextColor(capColor),
                     static_cast<int>(key.Width),
                     static_cast<int>(key.Height),
                     FDpi};
  auto found = FDrawnKeys.find(drawnKey);
  if (found == FDrawnKeys.end()) {
    if (FDrawnKeys.size() >= MaxDrawnKeys)
      FDrawnKeys.clear();
    found = FDrawnKeys.emplace(std::move(drawnKey), RenderKey(key, size)).first;
  }
  Bitmap& drawn = *found->second;
  const auto width = static_cast<REAL>(drawn.GetWidth()), height = static_cast<REAL>(drawn.GetHeight());
  graphics.DrawImage(&drawn, RectF(key.Left, key.Top, width, height), 0, 0, width, height, Gdiplus::UnitPixel);
}

// The cap at the origin of a bitmap of its own, large enough for its text rectangle, which the text
// offsets can widen and heighten and a symbol-only cap moves down by 3 pixels.
std::unique_ptr<Bitmap> TKeyTheme::RenderKey(const TKey& key, int size) {
  TKey atOrigin = key;
  atOrigin.Left = 0;
  atOrigin.Top = 0;
  const int width = static_cast<int>(std::ceil(key.Width)) + std::max(0, MulDiv(FTextOffset.X, FDpi, 96));
  const int height = static_cast<int>(std::ceil(key.Height)) + std::max(0, MulDiv(FTextOffset.Y, FDpi, 96)) + 3;
  auto bitmap = NewBitmap(std::max(1, width), std::max(1, height));
  Graphics graphics(bitmap.get());
  SetUpGraphics(graphics);
  graphics.SetPixelOffsetMode(Gdiplus::PixelOffsetModeHalf);
  DrawKeyParts(graphics, atOrigin, size);
  return bitmap;
}

void TKeyTheme::DrawKeyParts(Graphics& graphics, const TKey& key, int size) {
  const uint32_t capColor = GetCapColor(key);
  Bitmap& cap = GetKeyImage(ColorToHexDigits(capColor), size);

  // Three slices: the ends unscaled, the middle stretched to the cap's width.
  const auto capWidth = static_cast<REAL>(cap.GetWidth()), capHeight = static_cast<REAL>(cap.GetHeight());
  const auto slice = static_cast<REAL>(cap.GetWidth() / 4);
  // Filtering reads beyond a slice's edge: mirrored edges keep the outside of the picture out of it.
  Gdiplus::ImageAttributes edges;
  edges.SetWrapMode(Gdiplus::WrapModeTileFlipXY);
  const auto drawSlice = [&](const RectF& target, REAL sourceX, REAL sourceWidth) {
    graphics.DrawImage(&cap, target, sourceX, 0, sourceWidth, capHeight, Gdiplus::UnitPixel, &edges);
  };
  // The middle reaches one pixel under each end, which replace what they cover (the cap is drawn on a
  // transparent bitmap of its own, so nothing below needs blending): some GDI+ implementations leave
  // the first column of a stretched image empty at odd positions, a visible seam otherwise, while
  // blending the overlap would show one on a translucent cap.
  // A cap narrower than both ends has no middle: a negative width would draw it mirrored.
  graphics.SetCompositingMode(Gdiplus::CompositingModeSourceCopy);
  if (key.Width > 2 * slice)
    drawSlice(RectF(key.Left + slice - 1, key.Top, key.Width - 2 * slice + 2, capHeight), slice, capWidth - 2 * slice);
  drawSlice(RectF(key.Left, key.Top, slice, capHeight), 0, slice);
  drawSlice(RectF(key.Left + key.Width - slice, key.Top, slice, capHeight), capWidth - slice, slice);
  graphics.SetCompositingMode(Gdiplus::CompositingModeSourceOver);

  Gdiplus::SolidBrush brush(Gdiplus::Color(GetTextColor(capColor)));
  // The offsets widen and heighten the text rectangle, so centred text moves by half of them.
  const auto offsetX = static_cast<REAL>(MulDiv(FTextOffset.X, FDpi, 96));
  const auto offsetY = static_cast<REAL>(MulDiv(FTextOffset.Y, FDpi, 96));
  RectF textRect(key.Left, key.Top, key.Width + offsetX, key.Height + offsetY);
  graphics.SetTextRenderingHint(Gdiplus::TextRenderingHintAntiAliasGridFit);
  Gdiplus::StringFormat format(0, LANG_NEUTRAL);

  const auto draw = [&](const std::wstring& text, const Font& font, const RectF& rect) {
    graphics.DrawString(text.c_str(), static_cast<INT>(text.size()), &font, rect, &format, &brush);
  };
  if (!FSettings.KeyShowSymbol || key.Data.Symbol.empty()) {
    format.SetAlignment(Gdiplus::StringAlignmentCenter);
    format.SetLineAlignment(Gdiplus::StringAlignmentCenter);
    draw(key.Caption, *KeyFont, textRect);
  } else if (key.Data.SymbolOnly) {
    textRect.Y += 3;
    format.SetAlignment(Gdiplus::StringAlignmentCenter);
    format.SetLineAlignment(Gdiplus::StringAlignmentCenter);
    draw(key.Data.Symbol, *SymbolFont, textRect);
  } else {
    graphics.SetTextRenderingHint(Gdiplus::TextRenderingHintAntiAlias);
    const float h = key.Height;
    const RectF corner(key.Left + h / 6, key.Top + h / 7, key.Width - h / 3, h - h / 5 + offsetY);
    format.SetAlignment(Gdiplus::StringAlignmentFar);
    format.SetLineAlignment(Gdiplus::StringAlignmentFar);
    draw(key.Caption, *HalfKeyFont, corner);
    format.SetLineAlignment(Gdiplus::StringAlignmentNear);
    draw(key.Data.Symbol, *HalfSymbolFont, corner);
  }
}

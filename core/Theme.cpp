#include "core/Theme.h"

#include <algorithm>
#include <cmath>

#include "core/AppData.h"
#include "platform/gdiplus/BitmapLock.h"
#include "platform/rtl/Errors.h"
#include "platform/rtl/Rounding.h"
#include "toolkit/Win11Painter.h"
#include "toolkit/ZelFontUtils.h"
#include "toolkit/ZelGDIUtils.h"

using Gdiplus::Bitmap;
using Gdiplus::Font;
using Gdiplus::FontFamily;
using Gdiplus::Graphics;
using Gdiplus::REAL;
using Gdiplus::RectF;

namespace {

constexpr wchar_t SymbolFontFile[] = L"keysymbols.ttf";
// Far more than a bar shows; a long session of varied keys starts the caches afresh at these sizes.
constexpr size_t MaxCachedMeasures = 1024;
constexpr size_t MaxDrawnKeys = 256;
// The smallest corner box whose arcs are filled as arcs.
constexpr int SmallestFilledArc = 12;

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

}  // namespace

TKeyTheme::TKeyTheme(TSettings& settings)
    : FSettings(settings), FFontCollection(std::make_unique<Gdiplus::PrivateFontCollection>()) {
  // A missing symbol font is no error: its letters then show in the fallback family.
  FFontCollection->AddFontFile((GetProgramFolder() + SymbolFontFile).c_str());
  FontMeasureImg = NewArgbBitmap(1, 1);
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

void TKeyTheme::WarmUp() {
  // A cap of each colour with a caption and one with a symbol, laid out and drawn as a key press would;
  // the pictures are dropped, the caches and the text machinery stay warm.
  TKeyList keys;
  for (const bool isModifier : {true, false}) {
    auto key = std::make_unique<TKey>();
    key->IsModifier = isModifier;
    key->Caption = isModifier ? L"Ctrl" : L"W";
    key->Data.Caption = key->Caption;
    keys.push_back(std::move(key));
  }
  GetPictures(keys, 0, 0);
}

// ---- Cap pictures

Bitmap& TKeyTheme::GetKeyImage(const std::wstring& colorHex, const TRequest& request) {
  if (const auto found = FImages.find(colorHex); found != FImages.end())
    return *found->second;
  const int size = request.Geometry.Size;
  const int side = size - 2 * ::KeyDistance(size);
  auto bitmap = RenderCap(colorHex, side, request.Dpi);
  Bitmap& cap = *bitmap;
  FImages.emplace(colorHex, std::move(bitmap));
  return cap;
}

// The theme's cap picture, or a plain one when the theme cannot be used. A failing theme is reported
// by the plain caps and ThemeFailed only: the overlay asks while it handles a key from the input queue,
// where a raise would lose the key. The metrics take effect only with a picture made from the same theme.
std::unique_ptr<Bitmap> TKeyTheme::RenderCap(const std::wstring& colorHex, int side, int dpi) {
  if (!FThemeFailed) {
    try {
      TKeyThemeCap cap = RenderKeyThemeCap(FSettings.KeyTheme, colorHex, side);
      if (cap.Picture) {
        ApplyMetrics(ClampKeyThemeMetrics(cap.Metrics, MulDiv(side, 96, std::max(1, dpi))));
        return std::move(cap.Picture);
      }
    } catch (const std::exception&) {
    }
    FThemeFailed = true;
  }
  return DrawFallbackCap(GetPathBuilder(), colorHex, side);
}

void TKeyTheme::ApplyMetrics(const TKeyThemeMetrics& metrics) {
  FMetrics.TextColor = metrics.TextColor;
  if (metrics.Found)
    FMetrics = metrics;
}

// ---- Fonts and measuring

void TKeyTheme::CreateFonts(int size) {
  if (!FKeyFamily) {
    FKeyFamily = ResolveFamily(L"Segoe UI");
    FHalfKeyFamily = ResolveFamily(L"Segoe UI Regular");
    FSymbolFamily = ResolveFamily(L"keysymbols", FFontCollection.get());
  }
  const double textSize = size / FMetrics.TextSize;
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

int TKeyTheme::MeasureKeyText(const std::wstring& text, const Font& font, int dpi) {
  const RectF box = MeasureString(text, font);
  // The theme's margin grows with the bar size above the default KeySize of 70.
  const int textMargin = FMetrics.TextMargin;
  const double grown = textMargin / 2.0 * ((FSettings.KeySize - 40) / 15.0);
  const auto margin = static_cast<int>(std::max<int64_t>(textMargin, Round(grown)));
  return static_cast<int>(Round(box.Width + 2.0 * MulDiv(margin, dpi, 96)));
}

float TKeyTheme::CapWidth(const TKey& key, int capHeight, int dpi) {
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
  const int textWidth = MeasureKeyText(*text, *font, dpi);
  // No cap is narrower than the letter W with its margins.
  const int minimumWidth = MeasureKeyText(L"W", *font, dpi) + (pad > 0 ? pad6 : 0);
  return static_cast<float>(std::max(pad + textWidth, minimumWidth));
}

// ---- Requests

TKeyTheme::TRequest TKeyTheme::MakeRequest(int size, int dpi) {
  const TMonitor& monitor = GetKeyMonitor();
  TRequest request;
  request.Dpi = dpi != 0 ? dpi : monitor.PixelsPerInch;
  // A bar needs at least one pixel: a size of 0 or less makes no bitmap at all.
  request.Geometry.Size = std::max(1, size != 0 ? size : MulDiv(FSettings.KeySize, request.Dpi, 96));
  request.Geometry.BarMode = IsBarMode();
  request.Geometry.MonitorWidth = monitor.Width();
  return request;
}

int TKeyTheme::Layout(TKeyList& keys, const TRequest& request) {
  const int barSize = request.Geometry.Size;
  // Emptied before the theme is loaded below, so that one size change renders the theme once.
  if (barSize != FSize) {
    RecreateImages();
    FSize = barSize;
  }
  // Loads the theme, so that the fonts are made with its text size.
  GetKeyImage(ColorToHexDigits(FSettings.KeyKeyColor), request);
  CreateFonts(barSize);
  return LayoutKeys(keys, request.Geometry,
                    [&](const TKey& key, int capHeight) { return CapWidth(key, capHeight, request.Dpi); });
}

// The overlay asks while it handles a key from the input queue, where a raise would lose the key: a
// request that fails (no bitmap of that size can be made, no font) gives transparent 1 x 1 pictures.
TKeyBarPictures TKeyTheme::GetPictures(TKeyList& keys, int size, int dpi) {
  try {
    return MakePictures(keys, size, dpi);
  } catch (const std::exception&) {
    TKeyBarPictures pictures;
    pictures.Background = std::make_unique<Bitmap>(1, 1, PixelFormat32bppARGB);
    pictures.Keys = std::make_unique<Bitmap>(1, 1, PixelFormat32bppARGB);
    return pictures;
  }
}

TKeyBarPictures TKeyTheme::MakePictures(TKeyList& keys, int size, int dpi) {
  const TRequest request = MakeRequest(size, dpi);
  const int width = Layout(keys, request);
  TKeyBarPictures pictures;
  pictures.Fits = KeysFit(width, request.Geometry);
  if (!pictures.Fits)
    return pictures;
  pictures.Background = Draw(keys, request, width, TImageKind::Background);
  pictures.Keys = Draw(keys, request, width, TImageKind::LastGroup);
  return pictures;
}

std::unique_ptr<Bitmap> TKeyTheme::GetBGImage(TKeyList& keys, int size, int dpi) {
  return GetImage(keys, size, dpi, TImageKind::Background);
}

std::unique_ptr<Bitmap> TKeyTheme::GetKeysImage(TKeyList& keys, int size, int dpi) {
  return GetImage(keys, size, dpi, TImageKind::LastGroup);
}

std::unique_ptr<Bitmap> TKeyTheme::GetFullImage(TKeyList& keys, int size, int dpi) {
  return GetImage(keys, size, dpi, TImageKind::Full);
}

// As GetPictures: a request that fails gives a transparent pixel.
std::unique_ptr<Bitmap> TKeyTheme::GetImage(TKeyList& keys, int size, int dpi, TImageKind kind) {
  try {
    return MakeImage(keys, size, dpi, kind);
  } catch (const std::exception&) {
    return std::make_unique<Bitmap>(1, 1, PixelFormat32bppARGB);
  }
}

std::unique_ptr<Bitmap> TKeyTheme::MakeImage(TKeyList& keys, int size, int dpi, TImageKind kind) {
  const TRequest request = MakeRequest(size, dpi);
  const int width = Layout(keys, request);
  if (KeysFit(width, request.Geometry))
    return Draw(keys, request, width, kind);
  // Caps the bar has no room for are not drawn: the bare bar, or nothing of the newest group.
  const TKeyList none;
  return Draw(none, request, width, kind);
}

bool TKeyTheme::Fits(TKeyList& keys) {
  try {
    const TRequest request = MakeRequest(0, 0);
    return KeysFit(Layout(keys, request), request.Geometry);
  } catch (const std::exception&) {
    return true;
  }
}

// ---- Drawing

std::unique_ptr<Bitmap> TKeyTheme::Draw(const TKeyList& keys, const TRequest& request, int width, TImageKind kind) {
  const int barSize = request.Geometry.Size;
  const int bitmapWidth = request.Geometry.BarMode ? std::max(1, request.Geometry.MonitorWidth) : width;
  auto bitmap =
      kind == TImageKind::LastGroup ? NewArgbBitmap(bitmapWidth, barSize) : MakeBackground(bitmapWidth, barSize);
  Graphics graphics(bitmap.get());
  SetUpGraphics(graphics);
  // The background leaves this mode behind for the caps drawn on it.
  if (kind != TImageKind::LastGroup)
    graphics.SetPixelOffsetMode(Gdiplus::PixelOffsetModeHalf);

  const size_t groupStart = GetLastGroupStart(keys);
  switch (kind) {
    case TImageKind::Background:
      DrawKeys(graphics, keys, 0, groupStart, request);
      break;
    case TImageKind::LastGroup:
      DrawKeys(graphics, keys, groupStart, keys.size(), request);
      break;
    case TImageKind::Full:
      DrawKeys(graphics, keys, 0, keys.size(), request);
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
  return static_cast<int>(std::max<int64_t>(1, Round(FMetrics.BGRadius * height / 100.0)));
}

// Drawing the rounded background costs a software fill of every pixel of it on every key press.
// Its columns between the corners are all alike, so it is drawn once narrow, and each request copies
// the two ends of that and repeats its middle column in between: the same pixels, copied.
std::unique_ptr<Bitmap> TKeyTheme::MakeBackground(int width, int height) {
  // The corners with a margin for their anti-aliased edge and the outline.
  const int ends = IsBarMode() ? 2 : (GetCornerBoxSize(height) + 1) / 2 + 2;
  const int templateWidth = 2 * ends + 1;
  const TBackgroundKey key{height, FSettings.KeyBGColor, FMetrics.BGRadius, IsBarMode()};
  if (width > templateWidth && (!FBackground || !(FBackgroundKey == key))) {
    FBackground = NewArgbBitmap(templateWidth, height);
    Graphics graphics(FBackground.get());
    SetUpGraphics(graphics);
    DrawBackground(graphics, RectF(0, 0, static_cast<REAL>(templateWidth), static_cast<REAL>(height)));
    FBackgroundKey = key;
  }

  auto bitmap = NewArgbBitmap(width, height);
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
  // Arcs this small lose their curve where GDI+ fills them through integer GDI paths (Wine's: the bottom
  // corners of an 11-pixel box came out square). Made into short lines first they keep it. Larger corners
  // fill well and are drawn as they always were; a one-pixel box has no arc to keep.
  if (!IsBarMode() && corner > 1 && corner < SmallestFilledArc)
    path->Flatten(nullptr, 0.25f);
  Gdiplus::SolidBrush brush(Gdiplus::Color(FSettings.KeyBGColor));
  graphics.FillPath(&brush, path.get());
  Gdiplus::Pen pen(Gdiplus::Color(IsLightColor(FSettings.KeyBGColor) ? 0x32000000 : 0x32FFFFFF), 1);
  graphics.DrawPath(&pen, path.get());
}

void TKeyTheme::DrawKeys(Graphics& graphics, const TKeyList& keys, size_t first, size_t last, const TRequest& request) {
  for (size_t i = first; i < last; ++i) DrawKey(graphics, *keys[i], request);
}

uint32_t TKeyTheme::GetCapColor(const TKey& key) const {
  return key.IsModifier ? FSettings.KeyModifierKeyColor : FSettings.KeyKeyColor;
}

uint32_t TKeyTheme::GetTextColor(uint32_t capColor) const {
  switch (FMetrics.TextColor) {
    case TTextColor::tcBackground:
      return FSettings.KeyBGColor;
    case TTextColor::tcForeground:
      return capColor;
    case TTextColor::tcAuto:
      break;
  }
  return IsLightColor(capColor) ? 0xB4000000 : 0xC8FFFFFF;
}

void TKeyTheme::DrawKey(Graphics& graphics, const TKey& key, const TRequest& request) {
  const uint32_t capColor = GetCapColor(key);
  TDrawnKey drawnKey{ColorToHexDigits(capColor),
                     key.Caption,
                     key.Data.Symbol,
                     key.Data.SymbolOnly,
                     FSettings.KeyShowSymbol,
                     GetTextColor(capColor),
                     static_cast<int>(key.Width),
                     static_cast<int>(key.Height),
                     request.Dpi};
  auto found = FDrawnKeys.find(drawnKey);
  if (found == FDrawnKeys.end()) {
    if (FDrawnKeys.size() >= MaxDrawnKeys)
      FDrawnKeys.clear();
    found = FDrawnKeys.emplace(std::move(drawnKey), RenderKey(key, request)).first;
  }
  Bitmap& drawn = *found->second;
  const auto width = static_cast<REAL>(drawn.GetWidth()), height = static_cast<REAL>(drawn.GetHeight());
  graphics.DrawImage(&drawn, RectF(key.Left, key.Top, width, height), 0, 0, width, height, Gdiplus::UnitPixel);
}

// The cap at the origin of a bitmap of its own, large enough for its text rectangle, which the text
// offsets can widen and heighten and a symbol-only cap moves down by 3 pixels.
std::unique_ptr<Bitmap> TKeyTheme::RenderKey(const TKey& key, const TRequest& request) {
  TKey atOrigin = key;
  atOrigin.Left = 0;
  atOrigin.Top = 0;
  const int width =
      static_cast<int>(std::ceil(key.Width)) + std::max(0, MulDiv(FMetrics.TextOffset.X, request.Dpi, 96));
  const int height =
      static_cast<int>(std::ceil(key.Height)) + std::max(0, MulDiv(FMetrics.TextOffset.Y, request.Dpi, 96)) + 3;
  auto bitmap = NewArgbBitmap(std::max(1, width), std::max(1, height));
  Graphics graphics(bitmap.get());
  SetUpGraphics(graphics);
  graphics.SetPixelOffsetMode(Gdiplus::PixelOffsetModeHalf);
  DrawKeyParts(graphics, atOrigin, request);
  return bitmap;
}

void TKeyTheme::DrawKeyParts(Graphics& graphics, const TKey& key, const TRequest& request) {
  const uint32_t capColor = GetCapColor(key);
  Bitmap& cap = GetKeyImage(ColorToHexDigits(capColor), request);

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
  const auto offsetX = static_cast<REAL>(MulDiv(FMetrics.TextOffset.X, request.Dpi, 96));
  const auto offsetY = static_cast<REAL>(MulDiv(FMetrics.TextOffset.Y, request.Dpi, 96));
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

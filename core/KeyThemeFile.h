#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/gdiplus/GdiPlus.h"

class TPainter;

// How the caption of a cap is coloured: by the cap's lightness, in the bar's background colour or in
// the cap colour itself.
enum class TTextColor { tcAuto, tcBackground, tcForeground };

// Text offsets of a theme, pixels at 96 DPI.
struct TTextOffset {
  int X = 0;
  int Y = 0;
  bool operator==(const TTextOffset&) const = default;
};

// The metrics a keystroke theme file gives on its element with id "svg", applied together or not at
// all. A theme without that element sets only the text colour (to automatic): Found is false then.
struct TKeyThemeMetrics {
  bool Found = false;
  TTextColor TextColor = TTextColor::tcAuto;
  int BGRadius = 0;
  double TextSize = 2.0;
  TTextOffset TextOffset;
  int TextMargin = 0;
};

// A keystroke theme file made into a cap picture: the SVG with its colour placeholder replaced by the
// cap colour, rendered square, and the metrics read from the same text.
struct TKeyThemeCap {
  std::unique_ptr<Gdiplus::Bitmap> Picture;  // null when the document has no outer svg element
  TKeyThemeMetrics Metrics;
};

// Reads the theme file and renders its cap in the colour given as six hex digits at side x side
// pixels. Throws when the file cannot be read, parsed or its metrics do not convert.
TKeyThemeCap RenderKeyThemeCap(const std::wstring& fileName, const std::wstring& colorHex, int side);

// The metrics held to what suits a cap of capSide pixels at 96 DPI: a theme is a file from anywhere.
TKeyThemeMetrics ClampKeyThemeMetrics(TKeyThemeMetrics metrics, int capSide);

// The plain cap drawn when no theme can be used: a rounded square in the colour (six hex digits).
std::unique_ptr<Gdiplus::Bitmap> DrawFallbackCap(const TPainter& paths, const std::wstring& colorHex, int side);

// A new transparent 32-bit ARGB bitmap; EError for a size GDI+ cannot make or must not be asked for.
std::unique_ptr<Gdiplus::Bitmap> NewArgbBitmap(int width, int height);

// Six upper-case hex digits of a colour's red, green and blue.
std::wstring ColorToHexDigits(uint32_t color);

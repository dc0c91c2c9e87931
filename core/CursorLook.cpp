/*
 * Turns the cursor settings into numbers and strings for the SVG theme: picture sides scaled by
 * MouseSize and DPI, the click pictures' sides, hex colours, and opacities written the same way in
 * any locale for the three recolourable elements.
 */
#include "core/CursorLook.h"

#include <windows.h>

#include <charconv>
#include <cstdint>
#include <cstdio>

#include "core/Settings.h"

int CursorPictureSide(int mouseSize, int dpi) {
  // A hand-edited size must not overflow; anything that large is not renderable anyway.
  const int64_t base = static_cast<int64_t>(mouseSize) * 300 / 100;
  if (base > INT32_MAX || base < INT32_MIN)
    return 0;
  return MulDiv(static_cast<int>(base), dpi, 96);
}

int ClickPictureSide(int side, int clickMode) {
  switch (clickMode) {
    case 1:
      // Uses integer thirds: side 450 gives 300 in mode 1 and 600 in mode 2.
      return side - side / 3;
    case 2:
      return side + side / 3;
    default:
      return side;
  }
}

bool IsRenderableSide(int side) { return side > 0 && side <= MaxCursorPictureSide; }

std::wstring ColorToHex(uint32_t color) {
  wchar_t text[8];
  // Eight characters hold "#RRGGBB" and its terminator exactly.
  swprintf(text, std::size(text), L"#%.2X%.2X%.2X", (color >> 16) & 0xFF, (color >> 8) & 0xFF, color & 0xFF);
  return text;
}

std::wstring FormatSvgNumber(double value) {
  // to_chars ignores the locale, unlike printf, so the separator is always ".".
  char text[32];
  auto result = std::to_chars(std::begin(text), std::end(text), value, std::chars_format::general, 15);
  return std::wstring(text, result.ptr);
}

TCursorPictureColors CursorPictureColors(const TSettings& settings) {
  return {settings.MouseColor, settings.MouseShowLColor ? settings.MouseLColor : settings.MouseColor,
          settings.MouseShowRColor ? settings.MouseRColor : settings.MouseColor};
}

namespace {
std::wstring Visibility(bool visible) { return visible ? L"visible" : L"hidden"; }
}  // namespace

TCursorElementStyles CursorElementStyles(const TSettings& settings, uint32_t color) {
  const std::wstring fill = ColorToHex(color);
  const double alpha = settings.MouseAlpha;
  return {{
      {L"BG", Visibility(settings.MouseShowBG), fill, FormatSvgNumber(alpha / 200)},
      {L"BORDER", Visibility(settings.MouseShowBorder), fill, FormatSvgNumber(alpha / 100)},
      {L"GLOW", Visibility(settings.MouseShowGlow), fill, FormatSvgNumber(alpha / 200)},
  }};
}

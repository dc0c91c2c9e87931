#pragma once
#include <array>
#include <cstdint>
#include <string>

class TSettings;

// What the cursor halo's pictures look like: their sides, colours and the attributes written into the
// recolourable elements of a cursor theme. Plain functions, so the arithmetic is testable without SVG.

// Pictures larger than this are not rendered: a hand-edited MouseSize must not ask for gigabytes.
inline constexpr int MaxCursorPictureSide = 8192;

// Side of the normal and preview pictures: MouseSize percent of 300 pixels at 96 DPI, scaled to Dpi.
int CursorPictureSide(int mouseSize, int dpi);
// Side of the left and right pictures: shrunk by a third in click mode 1, grown by a third in mode 2.
int ClickPictureSide(int side, int clickMode);
// True when a picture of this side can be rendered (a side of 0 or less, or an absurd one, cannot).
bool IsRenderableSide(int side);

// "#RRGGBB" in upper case; the colour's alpha is dropped.
std::wstring ColorToHex(uint32_t color);
// A number in the shortest general form (up to 15 significant digits) with "." whatever the locale.
std::wstring FormatSvgNumber(double value);

struct TCursorPictureColors {
  uint32_t Normal = 0;
  uint32_t Left = 0;
  uint32_t Right = 0;
};
// Normal in MouseColor; the click pictures in their own colours only when their switches are on.
TCursorPictureColors CursorPictureColors(const TSettings& settings);

// The attributes one recolourable element gets, in the order they are set.
struct TCursorElementStyle {
  const wchar_t* Id = L"";
  std::wstring Visibility;
  std::wstring Fill;
  std::wstring Opacity;
};
using TCursorElementStyles = std::array<TCursorElementStyle, 3>;
// "BG", "BORDER" and "GLOW", in that order, for a picture in Color.
TCursorElementStyles CursorElementStyles(const TSettings& settings, uint32_t color);

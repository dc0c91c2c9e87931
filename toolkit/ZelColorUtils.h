#pragma once
#include <windows.h>

#include <cstdint>
#include <string>

#include "platform/gdiplus/GdiPlus.h"

// Colour encodings: an ARGB colour is 0xAARRGGBB with straight alpha (the GDI+ colour); a TColor is
// 0x00BBGGRR, the colour of forms and GDI.
using TColor = uint32_t;

// Fore drawn over Back (straight-alpha source-over).
uint32_t BlendARGB(uint32_t Back, uint32_t Fore);
TColor ARGBToTColor(uint32_t Color);
uint32_t TColorToARGB(TColor Color);

// H is 0..359 (hue fraction times 359), L and S 0..255.
void HSLToRGB(int H, int L, int S, int& R, int& G, int& B);
void RGBToHSL(int R, int G, int B, int& H, int& L, int& S);
// H is 0..359, S and V 0..100.
void RGBToHSV(int R, int G, int B, int& H, int& S, int& V);
void HSVToRGB(int H, int S, int V, int& R, int& G, int& B);

// The same conversions on fractions: H 0..1 out of RGBToHSLF, H in degrees into HSLToRGBF.
void HSLToRGBF(float H, float L, float S, float& R, float& G, float& B);
void RGBToHSLF(float R, float G, float B, float& H, float& L, float& S);

// Accent colours, re-lit for a dark or light background.
TColor GetSystemAccentColor(bool Dark);
TColor GetSystemAccentTextColor(bool Dark);
TColor GetCustomAccentColor(bool Dark, uint32_t Color);
TColor GetCustomAccentTextColor(bool Dark, uint32_t Color);

// The desktop colour as the registry's "Background" value stores it, "R G B" with single spaces: Color
// gets it (opaque), or stays as it was and the answer is false when the text is not three whole numbers.
bool ParseDesktopBackground(const std::wstring& text, uint32_t& color);
// True when the desktop shows no wallpaper. Color then gets the desktop's solid colour; when that value
// is unusable (missing, empty, not three whole numbers) it gets the Windows default, 45 125 154.
// Color is left alone when the answer is false.
bool GetSolidDesktopColor(uint32_t& Color);
// The same with another colour for an unusable "Background" value.
bool GetSolidDesktopColor(uint32_t& Color, uint32_t Fallback);
// True when the wallpaper file exists, and its picture is no larger than a 4K screen's (larger ones would
// hold the window's thread). Color gets its average colour; a file that cannot be decoded within the
// window thread's time limit gives opaque black.
bool GetWallpaperColor(uint32_t& Color);
// The tint of the tinted window backdrop, from the desktop colour, the wallpaper or a fallback.
TColor GetBackdropTintColor(bool Dark, bool Vivid, uint32_t LightFallback, uint32_t DarkFallback);

// The average colour (opaque) of the pixels whose lightness is from 10 to 245; black when there are
// none. False, with Average untouched, when the bitmap's pixels cannot be read.
bool GetAverageColor(Gdiplus::Bitmap& Bitmap, uint32_t& Average);
void MakeIdentityMatrix(Gdiplus::ColorMatrix& Matrix);
void MakeSaturationMatrix(Gdiplus::ColorMatrix& Matrix, float Saturation);

// Where the accent, desktop and wallpaper colours are read from. Tests point it at a registry key and a
// file of their own; the program keeps the defaults.
struct TColorSources {
  HKEY Root = HKEY_CURRENT_USER;
  // Put before every key path, e.g. L"Software\\Tests\\" (with the trailing backslash).
  std::wstring KeyPrefix;
  // Empty: %APPDATA%\Microsoft\Windows\Themes\TranscodedWallpaper.
  std::wstring WallpaperFileName;
};
const TColorSources& GetColorSources();
void SetColorSources(TColorSources Sources);
// The wallpaper file the colour sources name, else %APPDATA%\Microsoft\Windows\Themes\TranscodedWallpaper.
std::wstring WallpaperFileName();

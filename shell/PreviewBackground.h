#pragma once
#include <windows.h>

#include <cstdint>
#include <string>

#include "platform/gdiplus/PictureFile.h"
#include "toolkit/ZelTypes.h"

// The desktop picture under the settings window's previews: the wallpaper scaled once into a file, the
// desktop's solid colour, or grey when neither can be had.

// The make of the preview's copy (read, scale, encode), on a thread of its own, is given up past this much
// processor time: decoding an 8K wallpaper alone takes most of a second with some systems' decoders.
constexpr DWORD PreviewBackgroundTimeLimit = 3000;  // ms
// The limit of that make: PreviewBackgroundTimeLimit, and the sizes any picture is allowed.
TDecodeLimit PreviewBackgroundLimit();

// Shown when the desktop cannot be imitated.
constexpr uint32_t PreviewBackgroundGrey = 0xFF808080;
// The scaled copy of the wallpaper covers this size (it is drawn much smaller, so it stays sharp at any DPI).
constexpr int PreviewPictureWidth = 1340;
constexpr int PreviewPictureHeight = 836;

// What the preview's image control is given.
struct TPreviewBackground {
  TZelImageType ImageType = itSolid;
  std::wstring ImageSource;
  std::wstring ImageOptions;
  bool operator==(const TPreviewBackground&) const = default;
};

// A solid background of an ARGB colour (the source is the colour as an unsigned decimal number).
TPreviewBackground SolidPreviewBackground(uint32_t color);

// %APPDATA%\Microsoft\Windows\Themes\TranscodedWallpaper: where Windows keeps the wallpaper it shows (or
// the wallpaper file of the colour sources, when a test gave one).
std::wstring WallpaperBaseName();
// The wallpaper file: BaseName itself, else BaseName with the last of ".jpg", ".png", ".bmp" that exists;
// empty when there is none.
std::wstring FindWallpaperFile(const std::wstring& BaseName);

// True when the desktop shows no wallpaper (no "WallPaper" value under "Control Panel\Desktop", or an empty
// one). Color then gets the desktop colour ("Control Panel\Colors" "Background"), or grey when that value is
// missing or not three whole numbers; it is left alone when the answer is false. The keys are read under
// the colour sources' root and prefix (ZelColorUtils), so tests can point them elsewhere.
bool ReadSolidDesktopColor(uint32_t& Color);

// The pixel size of a picture of SourceWidth x SourceHeight scaled, keeping its shape, to the least size
// that covers Width x Height; {0, 0} for a picture without pixels.
SIZE CoverSize(int SourceWidth, int SourceHeight, int Width, int Height);

// The size of the scaled copy: the cover size, cut to at most three times Width and three times Height
// (room for a portrait or a super-wide wallpaper whole), so that a picture of an extreme shape gives no
// giant copy.
SIZE ScaledCopySize(int SourceWidth, int SourceHeight, int Width, int Height);

// Writes Source scaled to cover Width x Height (cut as ScaledCopySize says) as a 32-bit PNG file Dest,
// through a temporary file that then replaces Dest, so a failure leaves Dest as it was. Raises EError
// when Source cannot be read or decoded within the limit (its size, and its time, which counts the whole
// make up to the writing of Dest), or Dest cannot be written.
void ScaleImageToFile(const std::wstring& Source, const std::wstring& Dest, int Width, int Height,
                      const TDecodeLimit& Limit = PreviewBackgroundLimit());

// The background from the wallpaper found at BaseName: scaled into ScaledFile and shown from there,
// stretched to fill the preview. Grey when there is no wallpaper, or it cannot be read, scaled, written
// or read back within the limit.
TPreviewBackground WallpaperPreviewBackground(const std::wstring& BaseName, const std::wstring& ScaledFile,
                                              const TDecodeLimit& Limit = PreviewBackgroundLimit());

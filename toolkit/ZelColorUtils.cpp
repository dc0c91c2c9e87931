/*
 * Colour helpers for the toolkit: conversions among ARGB, TColor, HSL and HSV, alpha blending, and
 * colours read from the system. Registry reads go through TReadKey under the root and key prefix
 * of one process-wide TColorSources, which SetColorSources replaces for every later read. The
 * accent colours are a stored accent re-lit in HSL with per-theme constants. The backdrop tint
 * mixes a grey with the solid desktop colour, else the wallpaper's average colour, else a
 * fallback.
 */
#include "toolkit/ZelColorUtils.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cwchar>
#include <cwctype>
#include <utility>
#include <vector>

#include "platform/gdiplus/BitmapLock.h"
#include "platform/gdiplus/PictureFile.h"
#include "platform/rtl/RegistryKey.h"
#include "platform/rtl/Rounding.h"
#include "platform/rtl/TextFile.h"
#include "toolkit/ZelMASTable.h"

namespace {

TColorSources& Sources() {
  // A function-local static, created on first use and shared by every caller.
  static TColorSources sources;
  return sources;
}

// A registry key opened for reading under the colour sources' root; closed when it goes.
class TReadKey {
public:
  // FKey stays empty when the open fails; every read then answers false.
  explicit TReadKey(const wchar_t* path)
      : FKey(TRegistryKey::Open(Sources().Root, Sources().KeyPrefix + path, KEY_READ)) {}

  bool ReadDword(const wchar_t* name, DWORD& value) const {
    DWORD type = 0, size = sizeof(value);
    DWORD read = 0;
    // Only a REG_DWORD of exactly four bytes is accepted; on failure value keeps what it held.
    if (!FKey ||
        RegQueryValueExW(FKey.Get(), name, nullptr, &type, reinterpret_cast<BYTE*>(&read), &size) != ERROR_SUCCESS ||
        type != REG_DWORD || size != sizeof(read))
      return false;
    value = read;
    return true;
  }

  bool ReadString(const wchar_t* name, std::wstring& value) const {
    DWORD type = 0, size = 0;
    // The first query learns the size. The buffer is one character longer and zero-filled, so the
    // text is terminated even when the stored value was not.
    if (!FKey || RegQueryValueExW(FKey.Get(), name, nullptr, &type, nullptr, &size) != ERROR_SUCCESS ||
        (type != REG_SZ && type != REG_EXPAND_SZ))
      return false;
    std::vector<wchar_t> buffer(size / sizeof(wchar_t) + 1, L'\0');
    DWORD bytes = static_cast<DWORD>(buffer.size() * sizeof(wchar_t));
    if (RegQueryValueExW(FKey.Get(), name, nullptr, &type, reinterpret_cast<BYTE*>(buffer.data()), &bytes) !=
        ERROR_SUCCESS)
      return false;
    value = buffer.data();  // stops at the terminator, whether the stored value had one or not
    return true;
  }

private:
  TRegistryKey FKey;
};

uint32_t OpaqueARGB(uint32_t r, uint32_t g, uint32_t b) {
  // Only the low byte of each channel is kept, under full alpha.
  return 0xFF000000u | ((r & 0xFF) << 16) | ((g & 0xFF) << 8) | (b & 0xFF);
}

// TColor keeps red in the low byte: MakeTColor(1, 2, 3) is 0x030201.
TColor MakeTColor(int r, int g, int b) { return static_cast<TColor>(r + g * 256 + b * 65536); }

int RoundInt(double value) { return static_cast<int>(Round(value)); }

// One channel of HSL to RGB.
double HueToChannel(double m1, double m2, double x) {
  // x is first wrapped into 0..1: -1/3 becomes 2/3. The channel rises from m1 to m2 over the first
  // sixth, holds m2 to one half, falls back to m1 by two thirds, and stays at m1 after.
  x -= std::floor(x);
  if (6 * x < 1)
    return m1 + (m2 - m1) * 6 * x;
  if (2 * x < 1)
    return m2;
  if (3 * x < 2)
    return m1 + (m2 - m1) * (2.0 / 3 - x) * 6;
  return m1;
}

// Steps 4 to 6 of the accent colours: re-light (r, g, b) and answer it as a TColor.
TColor Relight(int r, int g, int b, bool autoColorization, int autoLightness, int shift) {
  int h = 0, l = 0, s = 0;
  RGBToHSL(r, g, b, h, l, s);
  // Auto colorization forces full saturation and a fixed lightness. Otherwise lightness moves by
  // shift and is clamped: 100 with -15 gives 85, and 10 with -15 gives 0.
  if (autoColorization) {
    s = 255;
    l = autoLightness;
  } else {
    l = std::clamp(l + shift, 0, 255);
  }
  int outR = 0, outG = 0, outB = 0;
  HSLToRGB(h, l, s, outR, outG, outB);
  return MakeTColor(outR, outG, outB);
}

struct TAccentConstants {
  int AutoLightness;
  int Shift;
};

constexpr TAccentConstants AccentConstants(bool dark) {
  // Dark themes shift lightness up and light themes shift it down; the text constants shift
  // further.
  return dark ? TAccentConstants{182, 20} : TAccentConstants{70, -15};
}
constexpr TAccentConstants AccentTextConstants(bool dark) {
  return dark ? TAccentConstants{192, 35} : TAccentConstants{61, -50};
}

TColor SystemAccent(TAccentConstants constants) {
  DWORD accent = 0xFFCC8329;
  // The default is used whenever the value is missing or is not a DWORD, and auto colorization
  // counts as off.
  if (!TReadKey(L"SOFTWARE\\Microsoft\\Windows\\DWM").ReadDword(L"AccentColor", accent))
    accent = 0xFFCC8329;
  DWORD autoColorization = 0;
  if (!TReadKey(L"Control Panel\\Desktop").ReadDword(L"AutoColorization", autoColorization))
    autoColorization = 0;
  // The value keeps red in its lowest byte.
  int r = accent & 0xFF, g = (accent >> 8) & 0xFF, b = (accent >> 16) & 0xFF;
  // This one grey is replaced by a fixed colour before re-lighting.
  if (r == 58 && g == 58 && b == 58) {
    r = 0;
    g = 90;
    b = 158;
  }
  return Relight(r, g, b, autoColorization != 0, constants.AutoLightness, constants.Shift);
}

TColor CustomAccent(uint32_t color, TAccentConstants constants) {
  // Here the colour holds red in bits 16 to 23, the reverse of the registry value, and auto
  // colorization never applies.
  return Relight((color >> 16) & 0xFF, (color >> 8) & 0xFF, color & 0xFF, false, constants.AutoLightness,
                 constants.Shift);
}

// A whole decimal number (optional sign), as StrToInt reads one; false for anything else.
bool ParseWholeNumber(const std::wstring& text, int& value) {
  // Rejected: empty text, anything after the digits, values outside int, and leading whitespace,
  // which wcstoll would otherwise skip. "+7" reads 7, while " 7" and "7 " both fail.
  if (text.empty())
    return false;
  wchar_t* end = nullptr;
  errno = 0;
  const long long parsed = std::wcstoll(text.c_str(), &end, 10);
  if (*end != L'\0' || errno == ERANGE || parsed < INT32_MIN || parsed > INT32_MAX || iswspace(text[0]))
    return false;
  value = static_cast<int>(parsed);
  return true;
}

bool FileExists(const std::wstring& fileName) {
  const DWORD attributes = GetFileAttributesW(fileName.c_str());
  // A directory of that name does not count.
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// The pixel at (1, 1) of the wallpaper's top-left 3 x 3 area drawn with doubled saturation, as GDI+
// reads it; opaque black when the drawing fails.
uint32_t SaturatedCornerColor(Gdiplus::Bitmap& wallpaper) {
  // A 3 x 3 copy with saturation doubled by the colour matrix; any GDI+ failure answers opaque
  // black.
  Gdiplus::Bitmap corner(3, 3, PixelFormat32bppARGB);
  Gdiplus::Graphics graphics(&corner);
  Gdiplus::ColorMatrix matrix;
  MakeSaturationMatrix(matrix, 2);
  Gdiplus::ImageAttributes attributes;
  attributes.SetColorMatrix(&matrix);
  if (graphics.DrawImage(&wallpaper, Gdiplus::Rect(0, 0, 3, 3), 0, 0, 3, 3, Gdiplus::UnitPixel, &attributes) !=
      Gdiplus::Ok)
    return 0xFF000000;
  Gdiplus::Color pixel;
  if (corner.GetPixel(1, 1, &pixel) != Gdiplus::Ok)
    return 0xFF000000;
  return pixel.GetValue();
}

}  // namespace

bool ParseDesktopBackground(const std::wstring& text, uint32_t& color) {
  // Split on single spaces, so "0  128 255" yields four parts and fails. "0 128 255" gives
  // 0xFF0080FF. Values outside 0..255 keep their low byte, and color is written only on success.
  std::vector<std::wstring> parts;
  size_t start = 0;
  for (;;) {
    const size_t space = text.find(L' ', start);
    parts.push_back(text.substr(start, space - start));
    if (space == std::wstring::npos)
      break;
    start = space + 1;
  }
  int rgb[3] = {};
  if (parts.size() != 3)
    return false;
  for (int i = 0; i < 3; ++i)
    if (!ParseWholeNumber(parts[i], rgb[i]))
      return false;
  color = OpaqueARGB(rgb[0], rgb[1], rgb[2]);
  return true;
}

const TColorSources& GetColorSources() { return Sources(); }
void SetColorSources(TColorSources sources) { Sources() = std::move(sources); }

std::wstring WallpaperFileName() {
  // A path set in the sources wins. Without a usable APPDATA, the folder is empty and the path
  // starts at the backslash.
  if (!Sources().WallpaperFileName.empty())
    return Sources().WallpaperFileName;
  wchar_t appData[MAX_PATH * 2] = {};
  const DWORD length = GetEnvironmentVariableW(L"APPDATA", appData, static_cast<DWORD>(std::size(appData)));
  const std::wstring folder = length > 0 && length < std::size(appData) ? appData : L"";
  return folder + L"\\Microsoft\\Windows\\Themes\\TranscodedWallpaper";
}

uint32_t BlendARGB(uint32_t Back, uint32_t Fore) {
  // Source-over blending of Fore onto Back. ab is Back's alpha scaled by 255 - af, with (t +
  // t/256)/256 standing in for division by 255. An opaque Fore gives ab 0 and answers Fore's
  // channels; a clear Fore over an opaque Back gives ab 255.
  const uint32_t af = Fore >> 24;
  const uint32_t t = (Back >> 24) * (255 - af) + 128;
  const uint32_t ab = ((t >> 8) + t) >> 8;
  const uint32_t a = af + ab;
  // Both colours fully transparent: the answer is 0.
  if (a == 0)
    return 0;
  uint32_t result = a << 24;
  // Red, green and blue only; alpha is already in place. Each channel is the alpha-weighted mix
  // divided by the combined alpha.
  for (int shift = 0; shift <= 16; shift += 8) {
    const uint32_t back = (Back >> shift) & 0xFF, fore = (Fore >> shift) & 0xFF;
    result |= MASDivide(back * ab + fore * af, a) << shift;
  }
  return result;
}

// Swaps the red and blue bytes and drops alpha: 0xFF112233 becomes 0x332211.
TColor ARGBToTColor(uint32_t Color) { return ((Color >> 16) & 0xFF) | (Color & 0xFF00) | ((Color & 0xFF) << 16); }

uint32_t TColorToARGB(TColor Color) { return OpaqueARGB(Color & 0xFF, (Color >> 8) & 0xFF, (Color >> 16) & 0xFF); }

void RGBToHSLF(float R, float G, float B, float& H, float& L, float& S) {
  // The inputs are 0..1. H comes out as a fraction of a turn in 0..1, and a grey gets H and S of
  // 0.
  const double max = std::max({R, G, B}), min = std::min({R, G, B});
  L = static_cast<float>((max + min) / 2);
  if (max == min) {
    H = 0;
    S = 0;
    return;
  }
  const double d = max - min;
  S = static_cast<float>(L < 0.5 ? d / (max + min) : d / (2 - max - min));
  double h;
  if (R == max)
    h = (G - B) / d;
  else if (G == max)
    h = (B - R) / d + 2;
  else
    h = (R - G) / d + 4;
  h /= 6;
  if (h < 0)
    h += 1;
  H = static_cast<float>(h);
}

void RGBToHSL(int R, int G, int B, int& H, int& L, int& S) {
  float h = 0, l = 0, s = 0;
  RGBToHSLF(R / 255.0f, G / 255.0f, B / 255.0f, h, l, s);
  // The turn is scaled by 359, so hues land in 0..359; pure blue gives 4/6 * 359, which rounds to
  // 239.
  H = std::isnan(h) ? 0 : RoundInt(double{h} * 359);
  L = RoundInt(double{l} * 255);
  S = RoundInt(double{s} * 255);
}

void HSLToRGBF(float H, float L, float S, float& R, float& G, float& B) {
  // Unlike RGBToHSLF, H here is in degrees and is divided by 360; L and S are 0..1.
  if (S == 0) {
    R = G = B = L;
    return;
  }
  const double l = L, s = S;
  // m2 and m1 are the upper and lower channel levels for this lightness and saturation, as
  // HueToChannel needs them.
  const double m2 = l <= 0.5 ? l * (1 + s) : l + s - l * s;
  const double m1 = 2 * l - m2;
  const double h = H / 360.0;
  R = static_cast<float>(HueToChannel(m1, m2, h + 1.0 / 3));
  G = static_cast<float>(HueToChannel(m1, m2, h));
  B = static_cast<float>(HueToChannel(m1, m2, h - 1.0 / 3));
}

void HSLToRGB(int H, int L, int S, int& R, int& G, int& B) {
  float r = 0, g = 0, b = 0;
  HSLToRGBF(static_cast<float>(H), L / 255.0f, S / 255.0f, r, g, b);
  // Rounded results are clamped to 0..255.
  R = std::clamp(RoundInt(double{r} * 255), 0, 255);
  G = std::clamp(RoundInt(double{g} * 255), 0, 255);
  B = std::clamp(RoundInt(double{b} * 255), 0, 255);
}

void RGBToHSV(int R, int G, int B, int& H, int& S, int& V) {
  int min = G < R ? G : R;
  if (min > B)
    min = B;
  int max = G > R ? G : R;
  if (B > max)
    max = B;
  const int d = max - min;
  // d is 0 only when all three channels are equal.
  if (d == 0) {
    // A grey's brightness is on the same 0..100 scale as every other colour's.
    H = 0;
    S = 0;
    V = RoundInt(R * 100.0 / 255);
    return;
  }
  double h;
  if (max == R)
    h = static_cast<double>(G - B) / d;
  else if (max == G)
    h = static_cast<double>(B - R) / d + 2;
  else
    h = static_cast<double>(R - G) / d + 4;
  h /= 6;
  if (h < 0)
    h += 1;
  const float hf = static_cast<float>(h), sf = static_cast<float>(static_cast<double>(d) / max);
  // Results are H in 0..359 and S and V in 0..100; the modulo turns a hue that rounds to 360 into
  // 0. Pure red (255, 0, 0) gives 0, 100, 100.
  H = RoundInt(double{hf} * 360) % 360;
  S = RoundInt(double{sf} * 100);
  V = RoundInt(max * 100.0 / 255);
}

void HSVToRGB(int H, int S, int V, int& R, int& G, int& B) {
  // Only hues above 359 are wrapped. A negative hue gives a grey of V.
  if (H > 359)
    H %= 360;
  const float h = static_cast<float>(H / 360.0), s = static_cast<float>(S / 100.0);
  const float v = static_cast<float>(V * 255.0 / 100);
  if (h < 0) {
    R = G = B = RoundInt(v);
    return;
  }
  const double x = 6.0 * h;
  // H is below 360 here, so i is 0 to 5 and the default case is the sixth sector. H 120 with S and
  // V at 100 gives i 2 and f 0, hence (0, 255, 0); results are rounded but not clamped.
  const int i = static_cast<int>(std::floor(x));
  const double f = x - i;
  const double p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
  double r, g, b;
  switch (i) {
    case 0:
      r = v, g = t, b = p;
      break;
    case 1:
      r = q, g = v, b = p;
      break;
    case 2:
      r = p, g = v, b = t;
      break;
    case 3:
      r = p, g = q, b = v;
      break;
    case 4:
      r = t, g = p, b = v;
      break;
    default:
      r = v, g = p, b = q;
      break;
  }
  R = RoundInt(r);
  G = RoundInt(g);
  B = RoundInt(b);
}

// Each wrapper pairs the system or a given colour with the accent or text constants for the theme.
TColor GetSystemAccentColor(bool Dark) { return SystemAccent(AccentConstants(Dark)); }
TColor GetSystemAccentTextColor(bool Dark) { return SystemAccent(AccentTextConstants(Dark)); }
TColor GetCustomAccentColor(bool Dark, uint32_t Color) { return CustomAccent(Color, AccentConstants(Dark)); }
TColor GetCustomAccentTextColor(bool Dark, uint32_t Color) { return CustomAccent(Color, AccentTextConstants(Dark)); }

bool GetSolidDesktopColor(uint32_t& Color) { return GetSolidDesktopColor(Color, OpaqueARGB(45, 125, 154)); }

bool GetSolidDesktopColor(uint32_t& Color, uint32_t Fallback) {
  // A non-empty wallpaper path answers false with Color untouched. Otherwise the answer is true,
  // and Color is the stored background or Fallback when that value is missing or does not parse.
  std::wstring wallpaper;
  if (TReadKey(L"Control Panel\\Desktop").ReadString(L"WallPaper", wallpaper) && !wallpaper.empty())
    return false;
  std::wstring background;
  uint32_t color = Fallback;
  if (TReadKey(L"Control Panel\\Colors").ReadString(L"Background", background))
    ParseDesktopBackground(background, color);
  Color = color;
  return true;
}

bool GetAverageColor(Gdiplus::Bitmap& Bitmap, uint32_t& Average) {
  // An empty bitmap answers false before any lock.
  if (Bitmap.GetWidth() == 0 || Bitmap.GetHeight() == 0)
    return false;
  const TBitmapLock lock = LockWholeBitmap(Bitmap, Gdiplus::ImageLockModeRead, PixelFormat32bppARGB);
  if (!lock)
    return false;
  // Only what the lock holds: a decoder may report a width that its pixels do not have (an icon stating
  // 0x40000010 gives a lock of that width over rows of 16 pixels), so a row is no longer than its stride.
  const Gdiplus::BitmapData& data = lock.Get().Data;
  const UINT width = std::min<UINT>(data.Width, static_cast<UINT>(std::abs(data.Stride)) / sizeof(uint32_t));
  const UINT height = data.Height;
  // 64-bit sums: a large wallpaper overflows 32 bits.
  uint64_t sumR = 0, sumG = 0, sumB = 0, count = 0;
  for (UINT y = 0; y < height; ++y) {
    const uint32_t* row = LockedRow<uint32_t>(lock, y);
    for (UINT x = 0; x < width; ++x) {
      const uint32_t r = (row[x] >> 16) & 0xFF, g = (row[x] >> 8) & 0xFF, b = row[x] & 0xFF;
      // A weighted lightness. Pixels under 10 or over 245 are left out: pure white weighs (30 + 59
      // + 11) * 255 / 100 = 255.
      const uint32_t lightness = (30 * r + 59 * g + 11 * b) / 100;
      if (lightness >= 10 && lightness <= 245) {
        sumR += r;
        sumG += g;
        sumB += b;
        ++count;
      }
    }
  }
  // With every pixel left out, the sums are 0 and the average is opaque black, still answered as
  // true.
  if (count < 1)
    count = 1;
  Average = OpaqueARGB(static_cast<uint32_t>(sumR / count), static_cast<uint32_t>(sumG / count),
                       static_cast<uint32_t>(sumB / count));
  return true;
}

void MakeIdentityMatrix(Gdiplus::ColorMatrix& Matrix) {
  for (int row = 0; row < 5; ++row)
    for (int column = 0; column < 5; ++column) Matrix.m[row][column] = row == column ? 1.0f : 0.0f;
}

void MakeSaturationMatrix(Gdiplus::ColorMatrix& Matrix, float Saturation) {
  // Saturation 1 leaves the identity; 0 makes every output channel the same weighted sum of the
  // inputs; 2 pushes channels away from that sum.
  MakeIdentityMatrix(Matrix);
  const double s = Saturation, b = 1 - s;
  const double weights[3] = {0.3086, 0.6094, 0.082};
  for (int row = 0; row < 3; ++row)
    for (int column = 0; column < 3; ++column)
      Matrix.m[row][column] = static_cast<float>(b * weights[row] + (row == column ? s : 0));
}

// The size that LoadPictureFile is asked to reduce the wallpaper to.
constexpr SIZE WallpaperColorSample{320, 200};
// The wallpaper is read on the window's thread: a picture larger than a 4K screen's would hold it for most
// of a second.
constexpr uint64_t MaxWallpaperColorPixels = uint64_t{3840} * 2160;

bool GetWallpaperColor(uint32_t& Color) {
  // False, as for no wallpaper, when the file is missing, too large on disk, or states a size over
  // the pixel limit.
  const std::wstring fileName = WallpaperFileName();
  if (!FileExists(fileName))
    return false;
  // Too large to be read here: no colour comes from it, as from no wallpaper.
  if (IsFileLargerThan(fileName, MaxPictureFileSize))
    return false;
  if (const std::optional<SIZE> stated = PictureFileHeaderSize(fileName);
      stated && !IsPictureSizeAllowed(*stated, MaxWallpaperColorPixels))
    return false;
  // Within the window thread's time limit, reduced to a few hundred pixels a side, which keep its colours.
  TDecodeLimit limit = WindowThreadDecodeLimit();
  // The window thread's decode limit with the pixel cap and work cap set for this use.
  limit.MaxPixels = MaxWallpaperColorPixels;
  limit.MaxWork = MostWorkOf(MaxWallpaperColorPixels);
  const std::unique_ptr<Gdiplus::Bitmap> wallpaper =
      LoadPictureFile(fileName, PixelFormat32bppARGB, limit, WallpaperColorSample);
  uint32_t average = 0;
  // A file that does not decode still counts as a wallpaper; it gets a defined colour.
  if (!wallpaper || !GetAverageColor(*wallpaper, average)) {
    Color = 0xFF000000;
    return true;
  }
  // A black average, whether from a dark picture or from every pixel being left out, is replaced
  // by the pixel taken from the saturated corner.
  Color = (average & 0xFFFFFF) != 0 ? average : SaturatedCornerColor(*wallpaper);
  return true;
}

TColor GetBackdropTintColor(bool Dark, bool Vivid, uint32_t LightFallback, uint32_t DarkFallback) {
  // Sources are tried in order: solid desktop colour, then wallpaper, then the theme's fallback.
  const int weight = Vivid && Dark ? 230 : 240;
  uint32_t base = Dark ? DarkFallback : LightFallback;
  uint32_t color = 0;
  if (GetSolidDesktopColor(color)) {
    base = color;
  } else if (GetWallpaperColor(color)) {
    base = color;
    // Vivid re-lights the wallpaper's hue at full saturation and a fixed lightness, except for
    // exact black or white.
    if (Vivid && color != 0xFF000000 && color != 0xFFFFFFFF) {
      int h = 0, l = 0, s = 0, r = 0, g = 0, b = 0;
      RGBToHSL((color >> 16) & 0xFF, (color >> 8) & 0xFF, color & 0xFF, h, l, s);
      HSLToRGB(h, Dark ? 192 : 76, 255, r, g, b);
      base = OpaqueARGB(r, g, b);
    }
  }
  const int grey = Vivid ? (Dark ? 20 : 255) : (Dark ? 32 : 243);
  const double w = weight / 255.0;
  // Each channel is grey weighted by weight/255 plus the base for the rest. Light, not vivid, over
  // black gives 243 * 240 / 255, about 229.
  auto channel = [&](int shift) { return RoundInt(grey * w + (1 - w) * ((base >> shift) & 0xFF)); };
  return MakeTColor(channel(16), channel(8), channel(0));
}

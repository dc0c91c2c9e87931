#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/Key.h"
#include "core/Settings.h"
#include "platform/forms/Screen.h"
#include "platform/gdiplus/GdiPlus.h"
#include "platform/svg/SvgDocument.h"
#include "toolkit/PainterBase.h"

// How the caption of a cap is coloured: by the cap's lightness, in the bar's background colour or in
// the cap colour itself.
enum class TTextColor { tcAuto, tcBackground, tcForeground };

// An owning list of caps, oldest first.
using TKeyList = std::vector<std::unique_ptr<TKey>>;

// Text offsets of a theme, pixels at 96 DPI.
struct TTextOffset {
  int X = 0;
  int Y = 0;
  bool operator==(const TTextOffset&) const = default;
};

// Turns a list of caps into key-bar bitmaps drawn from the keystroke theme that the settings name.
// The cap pictures are rendered once per cap colour and bar size and kept; a key press then costs
// only measuring, layout and drawing.
//
// A theme that cannot be used (missing file, bad SVG, no outer svg element, metrics that do not
// convert) never makes an image request fail: its caps are drawn as plain rounded rectangles in the
// cap colour, the metrics keep the values of the last good theme, and the file is not read again until
// the cache is emptied. Metrics out of proportion to a cap are held to it when the theme is loaded, and
// the image requests never raise: one that cannot be met gives a transparent 1 x 1 bitmap.
class TKeyTheme {
public:
  explicit TKeyTheme(TSettings& settings);
  ~TKeyTheme();
  TKeyTheme(const TKeyTheme&) = delete;
  TKeyTheme& operator=(const TKeyTheme&) = delete;

  // Forgets the rendered caps: the next request reads the theme file that the settings name then.
  void RecreateImages();

  // Each call lays out every cap of `keys` anew (Top, Left, Width, Height) and returns a new bitmap
  // of the bar: size 0 means the settings' KeySize at the DPI, dpi 0 the DPI of monitor KeyMonitor.
  // In bar mode a list wider than the monitor is emptied and only the background is drawn.
  // The background with every cap before the newest group.
  std::unique_ptr<Gdiplus::Bitmap> GetBGImage(TKeyList& keys, int size, int dpi);
  // The newest group alone, at its laid-out place, on a transparent bitmap of the same size.
  std::unique_ptr<Gdiplus::Bitmap> GetKeysImage(TKeyList& keys, int size, int dpi);
  // The background with all caps.
  std::unique_ptr<Gdiplus::Bitmap> GetFullImage(TKeyList& keys, int size, int dpi);

  // Where the first cap of the newest group is: the last cap with the modifier caps right before it.
  static size_t GetLastGroupStart(const TKeyList& keys);

  // The metrics of the theme last loaded.
  TTextColor TextColor() const { return FTextColor; }
  int BGRadius() const { return FBGRadius; }
  double TextSize() const { return FTextSize; }
  TTextOffset TextOffset() const { return FTextOffset; }
  int TextMargin() const { return FTextMargin; }
  // The theme named by the settings could not be used when the caps were last rendered, so they are
  // plain ones; it is tried again after RecreateImages.
  bool ThemeFailed() const { return FThemeFailed; }
  // The key distance of the last layout.
  int KeyDistance() const { return FKeyDistance; }

private:
  enum class TImageKind { Background, LastGroup, Full };
  struct TTextExtent {
    int Width = 0;
    int Height = 0;
  };
  // The metrics read from a theme, applied together or not at all. A theme without the element "svg"
  // sets only the text colour (to automatic).
  struct TThemeMetrics {
    bool Found = false;
    TTextColor TextColor = TTextColor::tcAuto;
    int BGRadius = 0;
    double TextSize = 2.0;
    TTextOffset TextOffset;
    int TextMargin = 0;
  };

  std::unique_ptr<Gdiplus::Bitmap> GetImage(TKeyList& keys, int size, int dpi, TImageKind kind);
  std::unique_ptr<Gdiplus::Bitmap> MakeImage(TKeyList& keys, int size, int dpi, TImageKind kind);
  bool IsBarMode() const { return FSettings.KeyMode != 0; }
  const TMonitor& GetKeyMonitor() const;
  const TPainter& GetPathBuilder() const;

  void ClearImageCache();
  static std::wstring ColorToHexDigits(uint32_t color);
  Gdiplus::Bitmap& GetKeyImage(const std::wstring& colorHex, int size);
  std::unique_ptr<Gdiplus::Bitmap> RenderCap(const std::wstring& colorHex, int side);
  std::unique_ptr<Gdiplus::Bitmap> RenderThemeCap(int side);
  TThemeMetrics LoadTheme(const std::wstring& fileName, TSvgDocument& root);
  static std::unique_ptr<Gdiplus::Bitmap> RenderSvgToBitmap(TSvgDocument& root, int width, int height);
  std::unique_ptr<Gdiplus::Bitmap> DrawFallbackCap(const std::wstring& colorHex, int side) const;
  static TThemeMetrics ReadMetrics(const TSvgElement& element);
  static TThemeMetrics ClampMetrics(TThemeMetrics metrics, int capSide);
  void ApplyMetrics(const TThemeMetrics& metrics);

  void CreateFonts(int size);
  TTextExtent MeasureKeyText(const std::wstring& text, const Gdiplus::Font& font);
  Gdiplus::RectF MeasureString(const std::wstring& text, const Gdiplus::Font& font);
  void CalcKeySize(TKey& key, int capHeight);
  static float GetKeysWidth(const TKeyList& keys, int distance);
  void PositionKeys(int distance, TKeyList& keys, int totalWidth) const;
  int LayoutKeys(TKeyList& keys, int size);

  int GetCornerBoxSize(int height) const;
  std::unique_ptr<Gdiplus::Bitmap> MakeBackground(int width, int height);
  void DrawBackground(Gdiplus::Graphics& graphics, const Gdiplus::RectF& rect) const;
  void DrawKey(Gdiplus::Graphics& graphics, const TKey& key, int size);
  std::unique_ptr<Gdiplus::Bitmap> RenderKey(const TKey& key, int size);
  void DrawKeyParts(Gdiplus::Graphics& graphics, const TKey& key, int size);
  void DrawKeys(Gdiplus::Graphics& graphics, const TKeyList& keys, size_t first, size_t last, int size);
  uint32_t GetCapColor(const TKey& key) const;
  uint32_t GetTextColor(uint32_t capColor) const;

  TTextColor FTextColor = TTextColor::tcAuto;
  int FBGRadius = 0;
  double FTextSize = 2.0;
  TTextOffset FTextOffset;
  int FTextMargin = 0;
  int FDpi = 96;
  std::wstring FColor;  // hex digits of the cap colour being rendered
  std::wstring FSvg;    // the theme text last loaded, recoloured
  TSettings& FSettings;
  int FMonitorWidth = 0;  // of monitor KeyMonitor, for the request under way

  // Declared before the fonts, which may use its families, so that it goes after them.
  std::unique_ptr<Gdiplus::PrivateFontCollection> FFontCollection;
  // Families resolved once (with their fallbacks); the fonts are made anew at every request.
  std::unique_ptr<Gdiplus::FontFamily> FKeyFamily, FHalfKeyFamily, FSymbolFamily;
  std::unique_ptr<Gdiplus::Font> KeyFont, HalfKeyFont, SymbolFont, HalfSymbolFont;
  double FFontTextSize = 0;  // the caption size the four fonts were made for
  std::unique_ptr<Gdiplus::Bitmap> FontMeasureImg;
  std::unique_ptr<Gdiplus::Graphics> FontMeasureGr;

  int FKeyDistance = 0;
  int FSize = 0;
  std::map<std::wstring, std::unique_ptr<Gdiplus::Bitmap>> FImages;

  // Every key press draws the whole bar again, mostly the same caps at the same size: finished caps
  // (picture and text) and text measurements are kept, so that a warm request copies bitmaps instead
  // of stretching pictures and drawing text. Both hold everything their result depends on in their
  // keys, are emptied with the cap cache and dropped whole when they grow too large.
  struct TMeasureKey {
    const Gdiplus::FontFamily* Family;
    float Size;
    std::wstring Text;
    auto operator<=>(const TMeasureKey&) const = default;
  };
  struct TDrawnKey {
    std::wstring CapColor, Caption, Symbol;
    bool SymbolOnly, ShowSymbol;
    uint32_t TextColor;
    int Width, Height, Dpi;
    auto operator<=>(const TDrawnKey&) const = default;
  };
  struct TBackgroundKey {
    int Height;
    uint32_t Color;
    int Radius;
    bool BarMode;
    bool operator==(const TBackgroundKey&) const = default;
  };
  std::unique_ptr<Gdiplus::Bitmap> FBackground;  // a narrow background whose ends and middle are copied
  TBackgroundKey FBackgroundKey{};
  std::map<TMeasureKey, Gdiplus::RectF> FMeasures;
  std::map<TDrawnKey, std::unique_ptr<Gdiplus::Bitmap>> FDrawnKeys;
  // The theme failed since the cache was last emptied: draw fallback caps without reading it again.
  bool FThemeFailed = false;
  // A painter of our own for its path builders, made only when the program's painter is not there.
  mutable std::unique_ptr<TPainter> FOwnPainter;
};

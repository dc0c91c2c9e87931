#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/Key.h"
#include "core/KeyBarLayout.h"
#include "core/KeyThemeFile.h"
#include "core/Settings.h"
#include "platform/forms/Screen.h"
#include "platform/gdiplus/GdiPlus.h"
#include "toolkit/PainterBase.h"

// One key press's pictures of the bar, drawn from one layout of the caps.
struct TKeyBarPictures {
  // False in bar mode when the caps are wider than the monitor: nothing is drawn then, and the caller
  // decides which caps to keep.
  bool Fits = true;
  // The background with every cap before the newest group.
  std::unique_ptr<Gdiplus::Bitmap> Background;
  // The newest group alone, at its laid-out place, on a transparent bitmap of the same size.
  std::unique_ptr<Gdiplus::Bitmap> Keys;
};

// Turns a list of caps into key-bar bitmaps drawn from the keystroke theme that the settings name.
// The theme file is read and rendered by KeyThemeFile, the caps are placed by KeyBarLayout; this class
// measures their text and draws, keeping what does not change between key presses: the cap pictures
// (once per cap colour and bar size), text measurements and finished caps.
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
  // Does ahead what the first key would otherwise pay for (the theme's cap pictures, the fonts, the
  // first text drawn) for the settings as they are; draws nothing anyone sees.
  void WarmUp();

  // Lays out every cap of `keys` once (Top, Left, Width, Height) and draws both pictures of a key press
  // from that layout: size 0 means the settings' KeySize at the DPI, dpi 0 the DPI of monitor KeyMonitor.
  TKeyBarPictures GetPictures(TKeyList& keys, int size, int dpi);

  // Each call lays out every cap of `keys` anew and returns a new bitmap of the bar. In bar mode a list
  // wider than the monitor is left as it is and only the background is drawn.
  // The background with every cap before the newest group.
  std::unique_ptr<Gdiplus::Bitmap> GetBGImage(TKeyList& keys, int size, int dpi);
  // The newest group alone, at its laid-out place, on a transparent bitmap of the same size.
  std::unique_ptr<Gdiplus::Bitmap> GetKeysImage(TKeyList& keys, int size, int dpi);
  // The background with all caps.
  std::unique_ptr<Gdiplus::Bitmap> GetFullImage(TKeyList& keys, int size, int dpi);

  // Lays out every cap of `keys` as GetPictures does, drawing nothing: whether they fit the bar (always
  // in the corner box, and when the layout fails, as GetPictures then draws a pixel).
  bool Fits(TKeyList& keys);

  // Where the first cap of the newest group is: the last cap with the modifier caps right before it.
  static size_t GetLastGroupStart(const TKeyList& keys) { return ::GetLastGroupStart(keys); }

  // The metrics of the theme last loaded.
  TTextColor TextColor() const { return FMetrics.TextColor; }
  int BGRadius() const { return FMetrics.BGRadius; }
  double TextSize() const { return FMetrics.TextSize; }
  TTextOffset TextOffset() const { return FMetrics.TextOffset; }
  int TextMargin() const { return FMetrics.TextMargin; }
  // The theme named by the settings could not be used when the caps were last rendered, so they are
  // plain ones; it is tried again after RecreateImages.
  bool ThemeFailed() const { return FThemeFailed; }
  // The key distance of the last layout.
  int KeyDistance() const { return ::KeyDistance(FSize); }

private:
  // One request's values, fixed at its start and handed down to the layout and the drawing.
  struct TRequest {
    TKeyBarGeometry Geometry;
    int Dpi = 96;
  };
  // What a picture shows of the laid-out caps.
  enum class TImageKind { Background, LastGroup, Full };

  TRequest MakeRequest(int size, int dpi);
  // Loads the theme and fonts for the request and lays the caps out: the width the caps need.
  int Layout(TKeyList& keys, const TRequest& request);
  std::unique_ptr<Gdiplus::Bitmap> Draw(const TKeyList& keys, const TRequest& request, int width, TImageKind kind);
  std::unique_ptr<Gdiplus::Bitmap> GetImage(TKeyList& keys, int size, int dpi, TImageKind kind);
  std::unique_ptr<Gdiplus::Bitmap> MakeImage(TKeyList& keys, int size, int dpi, TImageKind kind);
  TKeyBarPictures MakePictures(TKeyList& keys, int size, int dpi);
  bool IsBarMode() const { return FSettings.KeyMode != 0; }
  const TMonitor& GetKeyMonitor() const;
  const TPainter& GetPathBuilder() const;

  void ClearImageCache();
  Gdiplus::Bitmap& GetKeyImage(const std::wstring& colorHex, const TRequest& request);
  std::unique_ptr<Gdiplus::Bitmap> RenderCap(const std::wstring& colorHex, int side, int dpi);
  void ApplyMetrics(const TKeyThemeMetrics& metrics);

  void CreateFonts(int size);
  // The width of the text with the theme's margins on either side.
  int MeasureKeyText(const std::wstring& text, const Gdiplus::Font& font, int dpi);
  Gdiplus::RectF MeasureString(const std::wstring& text, const Gdiplus::Font& font);
  float CapWidth(const TKey& key, int capHeight, int dpi);

  int GetCornerBoxSize(int height) const;
  std::unique_ptr<Gdiplus::Bitmap> MakeBackground(int width, int height);
  void DrawBackground(Gdiplus::Graphics& graphics, const Gdiplus::RectF& rect) const;
  void DrawKey(Gdiplus::Graphics& graphics, const TKey& key, const TRequest& request);
  std::unique_ptr<Gdiplus::Bitmap> RenderKey(const TKey& key, const TRequest& request);
  void DrawKeyParts(Gdiplus::Graphics& graphics, const TKey& key, const TRequest& request);
  void DrawKeys(Gdiplus::Graphics& graphics, const TKeyList& keys, size_t first, size_t last, const TRequest& request);
  uint32_t GetCapColor(const TKey& key) const;
  uint32_t GetTextColor(uint32_t capColor) const;

  TKeyThemeMetrics FMetrics;
  TSettings& FSettings;

  // Declared before the fonts, which may use its families, so that it goes after them.
  std::unique_ptr<Gdiplus::PrivateFontCollection> FFontCollection;
  // Families resolved once (with their fallbacks); the fonts are made anew at every request.
  std::unique_ptr<Gdiplus::FontFamily> FKeyFamily, FHalfKeyFamily, FSymbolFamily;
  std::unique_ptr<Gdiplus::Font> KeyFont, HalfKeyFont, SymbolFont, HalfSymbolFont;
  double FFontTextSize = 0;  // the caption size the four fonts were made for
  std::unique_ptr<Gdiplus::Bitmap> FontMeasureImg;
  std::unique_ptr<Gdiplus::Graphics> FontMeasureGr;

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

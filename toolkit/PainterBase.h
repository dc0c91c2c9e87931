#pragma once
#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/forms/FontStyles.h"
#include "platform/gdiplus/GdiPlus.h"
#include "toolkit/ZelColorUtils.h"
#include "toolkit/ZelTypes.h"

// windows.h maps DrawText to DrawTextW; here it names the painter's own operation (the system's is
// called by its W name).
#undef DrawText

class TCanvas;

// The painter through which every toolkit control draws: the theme (dark mode, accent) and the colours,
// pens, brushes and font families derived from it, DPI scaling, text drawing and measuring, the shape
// builders and the keyboard-focus outline. The drawing operations of the controls belong to the look
// (TWin11Painter, the global Painter). A painter needs GDI+ started for its whole life.
class TPainter {
public:
  TPainter();
  virtual ~TPainter();
  TPainter(const TPainter&) = delete;
  TPainter& operator=(const TPainter&) = delete;

  bool DarkMode() const { return FDarkMode; }
  void SetDarkMode(bool Value);
  bool SystemAccentColor() const { return FSystemAccentColor; }
  void SetSystemAccentColor(bool Value);
  uint32_t CustomAccentColor() const { return FCustomAccentColor; }
  void SetCustomAccentColor(uint32_t Value);

  // Recomputes the derived colours, pens and brushes; the system accent is read afresh.
  void UpdateColors();

  // N pixels at 96 DPI scaled to Dpi, rounded halves away from zero (MulDiv).
  static int calc(int Dpi, int N);
  static uint32_t MakeGray(uint8_t R);
  static uint32_t MakeGray(uint8_t A, uint8_t R);
  static uint32_t ChangeOpacity(uint8_t Opacity, uint32_t Color);
  static uint32_t ColorToArgb(TColor Color);

  std::unique_ptr<Gdiplus::GraphicsPath> GetRectPath(const Gdiplus::RectF& rect) const;
  // Corner box sizes are the sides of the squares holding each quarter arc (twice the visible radius),
  // in the order top left, top right, bottom right, bottom left. A box of 1 gives a square corner.
  std::unique_ptr<Gdiplus::GraphicsPath> GetRoundRectPath(const Gdiplus::RectF& rect, int radTL, int radTR, int radBR,
                                                          int radBL) const;
  // End caps left and right, of diameter Height whatever the width.
  std::unique_ptr<Gdiplus::GraphicsPath> GetPillPath(const Gdiplus::RectF& rect) const;
  // End caps top and bottom, of diameter min(Width, Height), centred horizontally.
  std::unique_ptr<Gdiplus::GraphicsPath> GetVertPillPath(const Gdiplus::RectF& rect) const;

  // Width and height of Text in the UI font at Size pixels (at 96 DPI).
  Gdiplus::SizeF MeasureText(int Dpi, const std::wstring& Text, int Size);
  // Splits Text into two lines at word boundaries so that Line1 fits MaxTextWidth; the rest goes to
  // Line2. A text that fits whole is Line1 unchanged; wrapped lines end with a space.
  void WrapTextInTwoLines(int Dpi, const std::wstring& Text, int Size, float MaxTextWidth, std::wstring& Line1,
                          std::wstring& Line2);
  // Text in the UI font aligned in Rect and clipped to it, in the theme's text or disabled-text colour.
  // Any clip the caller set is gone afterwards.
  void DrawText2(int Dpi, Gdiplus::Graphics& gr, const RECT& Rect, const std::wstring& Text, bool Enabled,
                 TFontStyles Style, int Size, TZelAlignment HAlign, TZelAlignment VAlign);
  // The same in a colour of the caller's.
  void DrawColoredText(int Dpi, Gdiplus::Graphics& gr, const RECT& Rect, const std::wstring& Text, uint32_t Color,
                       TFontStyles Style, int Size, TZelAlignment HAlign, TZelAlignment VAlign);
  // One icon-font character centred in Rect.
  void DrawSymbol2(int Dpi, Gdiplus::Graphics& Gr, const RECT& Rect, const std::wstring& Text, uint32_t Color,
                   int Size);
  // GDI text on a canvas, one line cut with an ellipsis at a word, aligned in Rect, on a clear background:
  // in the UI font (DrawText) or in the chosen icon font (DrawSymbol), Size being the font's height.
  void DrawText(int Dpi, TCanvas& Canvas, const RECT& Rect, const std::wstring& Text, TColor Color, int Size,
                TZelAlignment HAlign, TZelAlignment VAlign);
  void DrawSymbol(int Dpi, TCanvas& Canvas, const RECT& Rect, const std::wstring& Text, TColor Color, int Size,
                  TZelAlignment HAlign, TZelAlignment VAlign);

  // The keyboard-focus outline around Rect: 8-pixel corners at every DPI.
  virtual void DrawFocusRect(int Dpi, Gdiplus::Graphics& Gr, const Gdiplus::RectF& Rect);

protected:
  bool FDarkMode = false;
  std::unique_ptr<Gdiplus::Bitmap> FMeasureImg;
  std::unique_ptr<Gdiplus::Graphics> FMeagureGr;
  bool FSystemAccentColor = true;
  uint32_t FCustomAccentColor = 0xFF005A9E;
  std::unique_ptr<Gdiplus::FontFamily> FFontFamilySymbol;
  std::unique_ptr<Gdiplus::Pen> FocusPen;

public:
  std::unique_ptr<Gdiplus::FontFamily> FFontFamily;
  // General pen and brush: an operation that uses one sets its colour (and the pen's width) first.
  std::unique_ptr<Gdiplus::Pen> Pen;
  std::unique_ptr<Gdiplus::SolidBrush> Brush;
  std::unique_ptr<Gdiplus::SolidBrush> TextBrush;
  std::unique_ptr<Gdiplus::SolidBrush> DisabledTextBrush;
  std::unique_ptr<Gdiplus::SolidBrush> ActiveBrush;
  uint32_t FActiveColor = 0;
  uint32_t FActiveTextColor = 0;
  uint32_t FTextColor = 0;
  uint32_t FDisabledTextColor = 0;
  TColor FTextCol = 0;
  TColor FDisabledTextCol = 0;
  TColor FActiveCol = 0;
  TColor FActiveTextCol = 0;
  TColor FBGCol = 0;
  TColor FBorderCol = 0;
  TColor FBGLightCol = 0xF3F3F3;
  TColor FBGDarkCol = 0x202020;
  TColor FLightTextCol = 0x1A1A1A;
  TColor FDarkTextCol = 0xFFFFFF;
  TColor FPopupBGColor = 0;
  TColor FPopupBGLightCol = 0xF3F3F3;
  TColor FPopupBGDarkCol = 0x202020;

private:
  static TColor ArgbToColor(uint32_t Color);
  static void DrawCanvasText(int Dpi, TCanvas& Canvas, const std::wstring& FontName, const RECT& Rect,
                             const std::wstring& Text, TColor Color, int Size, TZelAlignment HAlign,
                             TZelAlignment VAlign);
  void DrawAlignedText(int Dpi, Gdiplus::Graphics& gr, const RECT& Rect, const std::wstring& Text,
                       const Gdiplus::Brush& TextBrush, TFontStyles Style, int Size, TZelAlignment HAlign,
                       TZelAlignment VAlign);
};

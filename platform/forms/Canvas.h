#pragma once
#include <windows.h>

#include <string>

#include "platform/forms/FontStyles.h"
#include "platform/forms/Graphics.h"
#include "platform/win/GdiHandles.h"

// A font description. Size is in points, converted at 96 pixels per inch whatever the DPI: the toolkit
// hands in sizes that it has scaled already.
class TFont {
public:
  std::wstring Name = L"Segoe UI";
  TFontStyles Style;
  TColor Color = clWindowText;

  int Size() const;
  void SetSize(int points);
  // The GDI height: negative for the character height in pixels, positive for the cell height.
  int Height() const { return FHeight; }
  void SetHeight(int height) { FHeight = height; }
  bool operator==(const TFont&) const = default;

private:
  int FHeight = -12;  // 9 points
};

// A GDI font made from Font; the caller deletes it.
HFONT CreateFontHandle(const TFont& Font);

enum TBrushStyle { bsSolid, bsClear };
struct TBrush {
  TColor Color = clWhite;
  TBrushStyle Style = bsSolid;
};

enum TPenStyle { psSolid, psClear };
struct TPen {
  TColor Color = clBlack;
  int Width = 1;
  TPenStyle Style = psSolid;
};

// Drawing on a device context with a brush, a pen and a font. The DC is not owned. Without one (outside
// painting) the canvas measures text on a memory DC of its own. GDI objects are made for each call, so
// changing Brush, Pen or Font between calls needs nothing else.
class TCanvas {
public:
  TCanvas() = default;
  TCanvas(const TCanvas&) = delete;
  TCanvas& operator=(const TCanvas&) = delete;

  // The DC drawn on: the one handed in, else the measuring DC.
  HDC Handle();
  void SetHandle(HDC dc) { FHandle = dc; }
  bool HandleAllocated() const { return FHandle != nullptr; }

  TFont Font;
  TBrush Brush;
  TPen Pen;

  void FillRect(const RECT& rect);
  // A rectangle outlined with the pen and filled with the brush, right and bottom edges excluded.
  void Rectangle(const RECT& rect);
  void TextOut(int x, int y, const std::wstring& text);
  SIZE TextExtent(const std::wstring& text);
  // DrawTextW in the canvas's font and font colour on a clear background; with DT_CALCRECT, rect takes
  // the text's extent. Answers the text height.
  int TextRect(RECT& rect, const std::wstring& text, UINT format);
  int TextWidth(const std::wstring& text) { return TextExtent(text).cx; }
  int TextHeight(const std::wstring& text) { return TextExtent(text).cy; }

private:
  HFONT CreateFontHandle() const;

  HDC FHandle = nullptr;         // not owned
  TMemoryDC FMeasureDC;          // made on first use without a DC
};

// Lends a canvas a DC for one paint and takes it back afterwards, whatever the paint raises.
class TCanvasDCLoan {
public:
  TCanvasDCLoan(TCanvas& canvas, HDC dc) : FCanvas(canvas) { FCanvas.SetHandle(dc); }
  ~TCanvasDCLoan() { FCanvas.SetHandle(nullptr); }
  TCanvasDCLoan(const TCanvasDCLoan&) = delete;
  TCanvasDCLoan& operator=(const TCanvasDCLoan&) = delete;

private:
  TCanvas& FCanvas;
};

#pragma once
#include <windows.h>

#include <cstdint>

#include "platform/forms/Canvas.h"
#include "platform/win/GdiHandles.h"

enum TAlphaFormat { afIgnored, afPremultiplied };

// A 32-bit top-down DIB section with a canvas on a memory DC that holds it. Pixels are 0xAARRGGBB in
// memory order B, G, R, A. A 0 x 0 bitmap has no DIB; its canvas still measures text.
class TBitmap {
public:
  TBitmap() = default;
  TBitmap(int width, int height) { SetSize(width, height); }
  ~TBitmap();
  TBitmap(const TBitmap&) = delete;
  TBitmap& operator=(const TBitmap&) = delete;

  int Width() const { return FWidth; }
  int Height() const { return FHeight; }
  // Makes a new, zeroed DIB of that size (nothing when the size is the same).
  void SetSize(int width, int height);
  TAlphaFormat AlphaFormat = afIgnored;

  HBITMAP Handle() const { return FBitmap.Get(); }
  TCanvas& Canvas() { return FCanvas; }
  // The first pixel of row y; null for a row outside the bitmap.
  uint32_t* ScanLine(int y);
  // The pixel at (x, y); 0 outside the bitmap.
  uint32_t Pixel(int x, int y) const;
  // Fills every pixel with one value.
  void Fill(uint32_t value);
  // The bitmap whose canvas draws on dc, or null: a DC handed down for painting may be a bitmap's.
  static TBitmap* FromDC(HDC dc);

private:
  void Release();

  int FWidth = 0;
  int FHeight = 0;
  // In this order: the bitmap is selected out of the DC before the DC goes, and the DC before the bitmap.
  TBitmapHandle FBitmap;
  TMemoryDC FDC;
  TSelectedObject FSelected;
  uint32_t* FBits = nullptr;  // owned by the DIB
  TCanvas FCanvas;
};

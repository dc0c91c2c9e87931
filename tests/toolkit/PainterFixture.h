#pragma once
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <memory>

#include "platform/gdiplus/GdiPlus.h"
#include "tests/toolkit/ColorSourcesFixture.h"
#include "toolkit/Win11Painter.h"
#include "toolkit/ZelFontUtils.h"

// The program's start-up order around the global painter (GDI+ runs for the whole test run), with the
// accent read from a registry key of the test's own.
class PainterTest : public testing::Test {
protected:
  void SetUp() override {
    FSources = std::make_unique<TTestColorSources>();
    FSources->SetDword(DwmKey, L"AccentColor", 0xFFD77800);
    InitializeFontUtils();
    InitializeWin11Painter();
  }
  void TearDown() override {
    FinalizeWin11Painter();
    FinalizeFontUtils();
    FSources.reset();
  }
  std::unique_ptr<TTestColorSources> FSources;
};

// A transparent 32-bit surface and the box of its pixels with some ink.
class TSurface {
public:
  TSurface(int width, int height) : FBitmap(width, height, PixelFormat32bppARGB), FGraphics(&FBitmap) {}
  Gdiplus::Graphics& Graphics() { return FGraphics; }
  uint32_t Pixel(int x, int y) {
    Gdiplus::Color c;
    FBitmap.GetPixel(x, y, &c);
    return c.GetValue();
  }
  // Left, top, right, bottom (inclusive) of the pixels with alpha above minAlpha; left > right when none.
  RECT InkBounds(BYTE minAlpha = 0) {
    RECT box{LONG_MAX, LONG_MAX, -1, -1};
    for (int y = 0; y < static_cast<int>(FBitmap.GetHeight()); ++y)
      for (int x = 0; x < static_cast<int>(FBitmap.GetWidth()); ++x)
        if ((Pixel(x, y) >> 24) > minAlpha) {
          box.left = std::min<LONG>(box.left, x);
          box.top = std::min<LONG>(box.top, y);
          box.right = std::max<LONG>(box.right, x);
          box.bottom = std::max<LONG>(box.bottom, y);
        }
    return box;
  }
  BYTE MaxAlpha() {
    BYTE most = 0;
    for (int y = 0; y < static_cast<int>(FBitmap.GetHeight()); ++y)
      for (int x = 0; x < static_cast<int>(FBitmap.GetWidth()); ++x)
        most = std::max<BYTE>(most, static_cast<BYTE>(Pixel(x, y) >> 24));
    return most;
  }
  bool SamePixels(TSurface& other) {
    for (int y = 0; y < static_cast<int>(FBitmap.GetHeight()); ++y)
      for (int x = 0; x < static_cast<int>(FBitmap.GetWidth()); ++x)
        if (Pixel(x, y) != other.Pixel(x, y))
          return false;
    return true;
  }

private:
  Gdiplus::Bitmap FBitmap;
  Gdiplus::Graphics FGraphics;
};

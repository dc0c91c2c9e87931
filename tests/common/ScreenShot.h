#pragma once
#include <windows.h>

#include <cstdint>
#include <functional>
#include <vector>

// A copy of part of the virtual screen as the user sees it (layered windows composited), read once:
// reading the screen pixel by pixel is slow under Wine.
class TScreenShot {
public:
  TScreenShot();  // the whole virtual screen
  explicit TScreenShot(const RECT& area);

  bool Contains(int x, int y) const;
  // 0xRRGGBB at a point in screen coordinates.
  uint32_t Pixel(int x, int y) const;
  // The share of the pixels that are not black.
  double LitShare() const;

private:
  RECT FArea;
  std::vector<uint32_t> FPixels;
};

inline int ScreenRed(uint32_t pixel) { return (pixel >> 16) & 0xFF; }
inline int ScreenGreen(uint32_t pixel) { return (pixel >> 8) & 0xFF; }
inline int ScreenBlue(uint32_t pixel) { return pixel & 0xFF; }

// Runs the message loop until a screenshot of area satisfies shows, or the timeout passes; returns
// whether it did. What a window pushes reaches the screen a little later under Wine: a test waits with
// this for the picture it then checks.
bool WaitForScreen(const RECT& area, const std::function<bool(const TScreenShot&)>& shows,
                   unsigned timeoutMilliseconds = 2000);

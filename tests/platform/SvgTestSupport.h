#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Pixels of a rendered document, premultiplied ARGB, row by row.
struct TRendered {
  int Width = 0;
  int Height = 0;
  bool HadOuterSvg = false;
  std::vector<uint32_t> Pixels;

  uint32_t At(int x, int y) const { return Pixels[size_t(y) * Width + x]; }
  uint32_t Alpha(int x, int y) const { return At(x, y) >> 24; }
  uint32_t Red(int x, int y) const { return (At(x, y) >> 16) & 0xFF; }
  uint32_t Green(int x, int y) const { return (At(x, y) >> 8) & 0xFF; }
  uint32_t Blue(int x, int y) const { return At(x, y) & 0xFF; }
};

// Parses the text and renders it at the size; parse faults propagate.
TRendered RenderText(const std::wstring& svg, int width, int height);

#include "tests/common/ScreenShot.h"

#include <algorithm>

namespace {

RECT VirtualScreen() {
  const int left = GetSystemMetrics(SM_XVIRTUALSCREEN);
  const int top = GetSystemMetrics(SM_YVIRTUALSCREEN);
  return {left, top, left + GetSystemMetrics(SM_CXVIRTUALSCREEN), top + GetSystemMetrics(SM_CYVIRTUALSCREEN)};
}

}  // namespace

TScreenShot::TScreenShot() : TScreenShot(VirtualScreen()) {}

TScreenShot::TScreenShot(const RECT& area) : FArea(area) {
  const int width = std::max(0, static_cast<int>(area.right - area.left));
  const int height = std::max(0, static_cast<int>(area.bottom - area.top));
  FPixels.resize(static_cast<size_t>(width) * height);
  if (FPixels.empty())
    return;
  const HDC screen = GetDC(nullptr);
  const HDC memory = CreateCompatibleDC(screen);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  const HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  const HGDIOBJ old = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, width, height, screen, area.left, area.top, SRCCOPY | CAPTUREBLT);
  GdiFlush();
  const auto* source = static_cast<const uint32_t*>(bits);
  std::transform(source, source + FPixels.size(), FPixels.begin(), [](uint32_t p) { return p & 0xFFFFFF; });
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
}

bool TScreenShot::Contains(int x, int y) const {
  return x >= FArea.left && y >= FArea.top && x < FArea.right && y < FArea.bottom;
}

uint32_t TScreenShot::Pixel(int x, int y) const {
  const size_t width = FArea.right - FArea.left;
  return FPixels[static_cast<size_t>(y - FArea.top) * width + (x - FArea.left)];
}

double TScreenShot::LitShare() const {
  if (FPixels.empty())
    return 0;
  const auto lit = std::count_if(FPixels.begin(), FPixels.end(), [](uint32_t p) { return p != 0; });
  return static_cast<double>(lit) / FPixels.size();
}

/*
 * Captures a screen rectangle once, through a 32-bit top-down DIB section, into a vector of
 * 0xRRGGBB values stored row by row from the top. Contains and Pixel then index it by screen
 * coordinates, and WaitForScreen takes a fresh picture on every poll of the message loop.
 */
#include "tests/common/ScreenShot.h"

#include <algorithm>

#include "platform/win/GdiHandles.h"
#include "tests/common/PumpMessages.h"

namespace {

// Spans every monitor; left and top are negative when a monitor lies left of or above the primary
// one.
RECT VirtualScreen() {
  const int left = GetSystemMetrics(SM_XVIRTUALSCREEN);
  const int top = GetSystemMetrics(SM_YVIRTUALSCREEN);
  return {left, top, left + GetSystemMetrics(SM_CXVIRTUALSCREEN), top + GetSystemMetrics(SM_CYVIRTUALSCREEN)};
}

}  // namespace

TScreenShot::TScreenShot() : TScreenShot(VirtualScreen()) {}

TScreenShot::TScreenShot(const RECT& area) : FArea(area) {
  // A reversed or empty rectangle gives zero size, so the capture is skipped and LitShare answers
  // 0.
  const int width = std::max(0, static_cast<int>(area.right - area.left));
  const int height = std::max(0, static_cast<int>(area.bottom - area.top));
  FPixels.resize(static_cast<size_t>(width) * height);
  if (FPixels.empty())
    return;
  const TWindowDC screen = BorrowWindowDC(nullptr);
  const TMemoryDC memory(CreateCompatibleDC(screen.Get().DC));
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = width;
  // A negative height makes the DIB top-down, so memory row 0 is the rectangle's top row, as Pixel
  // assumes.
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  const TBitmapHandle bitmap(CreateDIBSection(screen.Get().DC, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  if (!screen || !memory || !bitmap)
    return;  // all black: a test comparing colours then fails
  const TSelectedObject selected = SelectInto(memory.Get(), bitmap.Get());
  // CAPTUREBLT takes layered windows into the copy.
  BitBlt(memory.Get(), 0, 0, width, height, screen.Get().DC, area.left, area.top, SRCCOPY | CAPTUREBLT);
  // GDI may batch drawing calls; the flush makes the copy complete before its bits are read
  // through the pointer.
  GdiFlush();
  const auto* source = static_cast<const uint32_t*>(bits);
  // Keeps the low 24 bits, red, green and blue, so pixels compare whatever the top byte holds.
  std::transform(source, source + FPixels.size(), FPixels.begin(), [](uint32_t p) { return p & 0xFFFFFF; });
}

bool TScreenShot::Contains(int x, int y) const {
  return x >= FArea.left && y >= FArea.top && x < FArea.right && y < FArea.bottom;
}

// Requires Contains(x, y). For an area starting at (100, 50) and 200 pixels wide, point (105, 52)
// is element 2 * 200 + 5 = 405.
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

bool WaitForScreen(const RECT& area, const std::function<bool(const TScreenShot&)>& shows,
                   unsigned timeoutMilliseconds) {
  return PumpMessagesUntil([&] { return shows(TScreenShot(area)); }, timeoutMilliseconds);
}

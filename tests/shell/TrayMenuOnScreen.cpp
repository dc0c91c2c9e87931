/*
 * Test helpers that drive the real tray menu. A right click is posted to the tray icon's window,
 * and the helper polls until the flyout window is visible. The rows are placed by scaling the
 * 96-DPI layout, and each row's check glyph is measured from a screenshot of its square.
 */
#include "tests/shell/TrayMenuOnScreen.h"

#include "platform/forms/TrayIcon.h"
#include "tests/common/PumpMessages.h"
#include "tests/common/ScreenShot.h"
#include "tests/common/WindowPlaces.h"

namespace {

// At 96 DPI: rows of 42 with a padding of 2 at top and bottom; the glyph 9 inside its square.
int RowHeight(int dpi) { return MulDiv(42, dpi, 96); }
// With MulDiv, 144 DPI gives rows of 63 and a padding of 3.
int Padding(int dpi) { return MulDiv(2, dpi, 96); }
int GlyphInset(int dpi) { return MulDiv(9, dpi, 96); }

constexpr uint32_t LightMenuColor = 0xF3F3F3;
constexpr uint32_t LightMenuOpacity = 250;

uint32_t Blended(uint32_t color, uint32_t opacity) {
  // Each channel is scaled by opacity/255 with +127 for rounding, which is the colour over black.
  // For 0xF3 = 243: (243·250+127)/255 = 238, so the result is 0xEEEEEE.
  const auto channel = [&](int shift) { return ((color >> shift & 0xFF) * opacity + 127) / 255 << shift; };
  return channel(16) | channel(8) | channel(0);
}

}  // namespace

bool IsLightMenuBackground(uint32_t screenPixel) {
  return screenPixel == LightMenuColor || screenPixel == Blended(LightMenuColor, LightMenuOpacity);
}

HWND OpenTrayMenu(const TProgramRun& run, POINT pointer, DWORD timeoutMilliseconds) {
  SetCursorPos(pointer.x, pointer.y);
  // The callback message carries WM_RBUTTONUP as the shell would send it. The cursor is set first
  // because the menu opens at the pointer.
  PostMessageW(run.FindWindowOfClass(L"TapglowTrayIcon"), TTrayIcon::CallbackMessage, TTrayIcon::IconId, WM_RBUTTONUP);
  HWND menu = nullptr;
  PumpMessagesUntil(
      [&] {
        menu = run.FindWindowOfClass(L"TMenuFlyoutForm");
        return menu && IsWindowVisible(menu);
      },
      timeoutMilliseconds);
  // Checked again, because the wait may have ended on its timeout.
  return menu && IsWindowVisible(menu) ? menu : nullptr;
}

RECT TrayMenuRow(HWND menu, int row, int dpi) {
  const RECT bounds = WindowRect(menu);
  const int height = RowHeight(dpi);
  const int top =
      row < 2 ? bounds.top + Padding(dpi) + row * height : bounds.bottom - Padding(dpi) - (tmrExit + 1 - row) * height;
  return {bounds.left, top, bounds.right, top + height};
}

double TrayMenuGlyphInk(HWND menu, int row, int dpi) {
  const RECT r = TrayMenuRow(menu, row, dpi);
  const int inset = GlyphInset(dpi);
  // The glyph square is the row's first RowHeight pixels, inset on every side.
  const RECT glyph{r.left + inset, r.top + inset, r.left + RowHeight(dpi) - inset, r.bottom - inset};
  const TScreenShot shot(glyph);
  int ink = 0, all = 0;
  for (int y = glyph.top; y < glyph.bottom; ++y)
    for (int x = glyph.left; x < glyph.right; ++x, ++all) ink += ScreenRed(shot.Pixel(x, y)) < 0xA0;
  return static_cast<double>(ink) / all;
}

#include <gtest/gtest.h>

#include <memory>

#include "platform/win/LayeredPicture.h"
#include "platform/rtl/Errors.h"

namespace {

struct TWindowDeleter {
  void operator()(HWND window) const { DestroyWindow(window); }
};
using TWindow = std::unique_ptr<std::remove_pointer_t<HWND>, TWindowDeleter>;

TWindow MakePopup(DWORD exStyle) {
  return TWindow(CreateWindowExW(exStyle, L"STATIC", L"", WS_POPUP, 100, 100, 40, 40, nullptr, nullptr,
                                 GetModuleHandleW(nullptr), nullptr));
}

// The colour on the virtual screen at a point, as a screenshot would show it.
COLORREF ScreenPixel(int x, int y) {
  HDC screen = GetDC(nullptr);
  const COLORREF color = GetPixel(screen, x, y);
  ReleaseDC(nullptr, screen);
  return color;
}

void PumpMessages() {
  MSG message;
  for (int i = 0; i < 20; ++i) {
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
    Sleep(10);
  }
}

TEST(LayeredPicture, ShowsThePictureWithItsAlphaOnScreen) {
  TWindow window = MakePopup(WS_EX_LAYERED | WS_EX_TOPMOST);
  ASSERT_TRUE(window);
  Gdiplus::Bitmap picture(40, 40, PixelFormat32bppARGB);
  {
    Gdiplus::Graphics graphics(&picture);
    Gdiplus::SolidBrush red(Gdiplus::Color(255, 255, 0, 0));
    graphics.FillRectangle(&red, 0, 0, 20, 40);  // right half stays transparent
  }
  PushLayeredPicture(window.get(), picture, 40, 40, 255);
  ShowWindow(window.get(), SW_SHOWNOACTIVATE);
  PumpMessages();
  const COLORREF behind = ScreenPixel(135, 120);
  EXPECT_EQ(ScreenPixel(110, 120), RGB(255, 0, 0));
  EXPECT_NE(behind, RGB(255, 0, 0));
}

TEST(LayeredPicture, AWindowThatIsNotLayeredIsAnError) {
  TWindow window = MakePopup(0);
  ASSERT_TRUE(window);
  Gdiplus::Bitmap picture(10, 10, PixelFormat32bppARGB);
  EXPECT_THROW(PushLayeredPicture(window.get(), picture, 10, 10, 255), EError);
}

}  // namespace

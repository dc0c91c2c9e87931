/*
 * Checks PushLayeredPicture on real popup windows. A 32-bit ARGB picture pushed to a layered
 * topmost window must show on screen, with its transparent pixels letting through what lies
 * behind. A window without WS_EX_LAYERED makes it throw EError.
 */
#include <gtest/gtest.h>

#include "platform/forms/WindowHandle.h"
#include "platform/rtl/Errors.h"
#include "platform/win/GdiHandles.h"
#include "platform/win/LayeredPicture.h"
#include "tests/common/PumpMessages.h"

namespace {

TWindowHandle MakePopup(DWORD exStyle) {
  return TWindowHandle(CreateWindowExW(exStyle, L"STATIC", L"", WS_POPUP, 100, 100, 40, 40, nullptr, nullptr,
                                       GetModuleHandleW(nullptr), nullptr));
}

// The colour on the virtual screen at a point, as a screenshot would show it.
COLORREF ScreenPixel(int x, int y) {
  const TWindowDC screen = BorrowWindowDC(nullptr);
  return GetPixel(screen.Get().DC, x, y);
}

TEST(LayeredPicture, ShowsThePictureWithItsAlphaOnScreen) {
  const TWindowHandle window = MakePopup(WS_EX_LAYERED | WS_EX_TOPMOST);
  ASSERT_TRUE(window);
  Gdiplus::Bitmap picture(40, 40, PixelFormat32bppARGB);
  {
    Gdiplus::Graphics graphics(&picture);
    Gdiplus::SolidBrush red(Gdiplus::Color(255, 255, 0, 0));
    graphics.FillRectangle(&red, 0, 0, 20, 40);  // right half stays transparent
  }
  PushLayeredPicture(window.Get(), picture, 40, 40, 255);
  ShowWindow(window.Get(), SW_SHOWNOACTIVATE);
  // The popup is at 100,100 and 40 pixels wide, so screen point 110,120 falls in the red left half
  // and 135,120 in the transparent right half. Messages are pumped, up to the 2000 limit, until
  // the composited pixel turns red.
  EXPECT_TRUE(PumpMessagesUntil([] { return ScreenPixel(110, 120) == RGB(255, 0, 0); }, 2000));
  const COLORREF behind = ScreenPixel(135, 120);
  EXPECT_NE(behind, RGB(255, 0, 0));
}

TEST(LayeredPicture, AWindowThatIsNotLayeredIsAnError) {
  const TWindowHandle window = MakePopup(0);
  ASSERT_TRUE(window);
  Gdiplus::Bitmap picture(10, 10, PixelFormat32bppARGB);
  EXPECT_THROW(PushLayeredPicture(window.Get(), picture, 10, 10, 255), EError);
}

}  // namespace

// What the window system itself takes to show a layered window's picture: one UpdateLayeredWindow of a
// surface at the key overlay's sizes, whole and with only a cap-sized part changed. The key road's frame
// cannot be cheaper than this.
#include <windows.h>

#include <string>

#include "bench/harness/Benchmark.h"
#include "platform/win/LayeredPicture.h"

namespace {

void LayeredPush() {
  TBenchTable table("UpdateLayeredWindow alone, from a kept DIB section", FrameBudgetMicroseconds, "a 60 Hz frame");
  const struct {
    const char* Name;
    int Width, Height;
  } sizes[] = {{"corner 200 x 70", 200, 70}, {"bar 3840 x 70", 3840, 70}};
  for (const auto& size : sizes) {
    const HWND window = CreateWindowExW(
        WS_EX_LAYERED | WS_EX_TOPMOST | WS_EX_TRANSPARENT | WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW, L"STATIC", L"",
        WS_POPUP, 0, 900, size.Width, size.Height, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    TLayeredSurface surface;
    surface.Resize(size.Width, size.Height);
    for (int y = 0; y < size.Height; ++y)
      for (int x = 0; x < size.Width; ++x) surface.Row(y)[x] = 0xF0202020;
    surface.Push(window, 255);
    ShowWindow(window, SW_SHOWNOACTIVATE);
    const RECT cap{size.Width / 2 - 60, 0, size.Width / 2 + 60, size.Height};
    table.Measure(std::string(size.Name) + ", whole", [&] { surface.Push(window, 255); }, {20, 500});
    table.Measure(std::string(size.Name) + ", a cap's width changed", [&] { surface.Push(window, 255, &cap); },
                  {20, 500});
    DestroyWindow(window);
  }
  table.Print();
}

const TBenchRegistration registration("LayeredPush", LayeredPush);

}  // namespace

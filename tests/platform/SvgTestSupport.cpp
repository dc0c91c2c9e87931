/*
 * Test helper that parses SVG text, renders it into a new bitmap of the given size, and copies the
 * pixels into a TRendered together with RenderSvg's result.
 */
#include "tests/platform/SvgTestSupport.h"

#include <cstring>

#include "platform/svg/SvgBitmap.h"
#include "platform/svg/SvgDocument.h"
#include "platform/svg/SvgRenderer.h"

TRendered RenderText(const std::wstring& svg, int width, int height) {
  TSvgDocument document;
  document.ParseText(svg);
  auto bitmap = CreateSvgRenderBitmap(width, height);
  TRendered result;
  result.Width = width;
  result.Height = height;
  result.HadOuterSvg = RenderSvg(document, *bitmap);
  result.Pixels.resize(size_t(width) * height);
  Gdiplus::Rect rect(0, 0, width, height);
  Gdiplus::BitmapData data{};
  // The pixels are read as premultiplied ARGB, the form the tests expect, and copied row by row
  // because Stride can exceed width times 4. If the lock fails, Pixels stays all zero, which reads
  // as transparent.
  if (bitmap->LockBits(&rect, Gdiplus::ImageLockModeRead, PixelFormat32bppPARGB, &data) == Gdiplus::Ok) {
    for (int y = 0; y < height; ++y)
      memcpy(&result.Pixels[size_t(y) * width], static_cast<BYTE*>(data.Scan0) + ptrdiff_t(y) * data.Stride,
             size_t(width) * 4);
    bitmap->UnlockBits(&data);
  }
  return result;
}

/*
 * A borderless, click-through window, kept on top, that shows a dragged item's picture near the
 * pointer. A timer with a 50 ms interval calls FollowPointer, which places the window with
 * DragPreviewOrigin and the DPI of the monitor under the cursor. On show, the window is placed
 * first; then its picture is drawn with GDI+ and pushed to the layered window at the current size.
 */
#include "toolkit/ZelDragPreviewForm.h"

#include "platform/forms/Bitmap.h"
#include "platform/forms/Screen.h"
#include "toolkit/ZelItemBase.h"
#include "toolkit/ZelViewGeometry.h"

TfrmDragPreview::TfrmDragPreview(TComponent* owner) : TForm(owner), FTimer(std::make_unique<TTimer>()) {
  SetBorderStyle(bsNone);
  SetBounds(Left(), Top(), 146, 121);
  FTimer->SetInterval(50);
  FTimer->OnTimer = [this] { FollowPointer(); };
}

void TfrmDragPreview::CreateParams(TCreateParams& params) {
  TForm::CreateParams(params);
  // The window is layered for per-pixel alpha, ignores mouse input, stays above other windows,
  // stays off the taskbar and is never activated.
  params.ExStyle |= WS_EX_LAYERED | WS_EX_TRANSPARENT | WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE;
}

void TfrmDragPreview::FollowPointer() {
  POINT cursor{};
  GetCursorPos(&cursor);
  // The DPI of the monitor under the cursor is used, not the form's, so the placement fits the
  // screen the pointer is on.
  const int dpi = Screen.MonitorFromPoint(cursor).PixelsPerInch;
  const POINT origin = DragPreviewOrigin(cursor, {Width(), Height()}, dpi);
  SetBounds(origin.x, origin.y, Width(), Height());
}

void TfrmDragPreview::DoShow() {
  // The window is placed before the picture is pushed, because UpdateLayeredWindow is given the
  // current Left and Top.
  FollowPointer();
  PushPicture();
  TForm::DoShow();
}

void TfrmDragPreview::PushPicture() {
  const int width = Width();
  const int height = Height();
  if (width <= 0 || height <= 0)
    return;
  Gdiplus::Bitmap picture(width, height, PixelFormat32bppPARGB);
  {
    Gdiplus::Graphics graphics(&picture);
    // The picture is cleared to fully transparent first, so areas the item leaves unpainted stay
    // see-through; without an item nothing shows.
    graphics.Clear(Gdiplus::Color(0x00FFFFFF));
    if (FDragItem)
      FDragItem->Paint(graphics, {0, 0, width, height});
  }
  TBitmap pixels(width, height);
  Gdiplus::BitmapData data{};
  Gdiplus::Rect all(0, 0, width, height);
  if (picture.LockBits(&all, Gdiplus::ImageLockModeRead, PixelFormat32bppPARGB, &data) != Gdiplus::Ok)
    return;
  // Rows are copied one at a time because the GDI+ stride can differ from the row length. The
  // pixels stay premultiplied, as UpdateLayeredWindow with AC_SRC_ALPHA expects.
  for (int y = 0; y < height; ++y)
    memcpy(pixels.ScanLine(y), static_cast<const uint8_t*>(data.Scan0) + static_cast<ptrdiff_t>(y) * data.Stride,
           static_cast<size_t>(width) * 4);
  picture.UnlockBits(&data);
  POINT source{0, 0};
  POINT position{Left(), Top()};
  SIZE size{width, height};
  // A constant alpha of 128 out of 255 scales every pixel to about half of its own opacity.
  BLENDFUNCTION blend{AC_SRC_OVER, 0, 128, AC_SRC_ALPHA};
  UpdateLayeredWindow(Handle(), nullptr, &position, &size, pixels.Canvas().Handle(), &source, 0, &blend, ULW_ALPHA);
}

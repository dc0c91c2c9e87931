/*
 * Sizes and paints a menu row: CalcSize sums a glyph column, the measured caption and a right-hand
 * column, and Paint lets the base draw first, then has the painter draw the row over it with the
 * same right-hand text.
 */
#include "toolkit/ZelMenuItemButton.h"

#include "platform/forms/CanvasGraphics.h"
#include "platform/rtl/Rounding.h"
#include "toolkit/Win11Painter.h"
#include "toolkit/ZelShortcutUtilities.h"

namespace {

int MeasuredWidth(int Dpi, const std::wstring& Text) {
  return static_cast<int>(Round(Painter->MeasureText(Dpi, Text, 14).Width));
}

}  // namespace

std::wstring TZelMenuItemButton::RightText() const {
  if (HasSubItems())
    return L">";
  if (Action())
    return ShortcutToMenuText(Action()->ShortCut());
  return {};
}

void TZelMenuItemButton::CalcSize() {
  // Without a painter nothing can be measured, so the width stays.
  if (!AutoSize() || !Painter)
    return;
  int rightPart = 0;
  if (HasSubItems())
    rightPart = calc(16);
  else if (Action())
    rightPart = calc(4) + MeasuredWidth(Dpi(), ShortcutToMenuText(Action()->ShortCut()));
  // At 96 DPI, no image, a 50-pixel caption and sub-items give 3 + 8 + 50 + 16 + 16 = 93.
  const int glyphColumn = ImageType() == itNone ? calc(8) : calc(36);
  const int textPart = ShowCaption() ? MeasuredWidth(Dpi(), Caption()) + rightPart : calc(4);
  SetWidth(calc(3) + glyphColumn + textPart + calc(16));
  Invalidate();
}

void TZelMenuItemButton::Paint() {
  TZelAppBarButton::Paint();
  if (!Painter)
    return;
  TCanvasGraphics graphics(Canvas());
  Painter->DrawMenuItemButton(Dpi(), graphics.Get(), {0, 0, Width(), Height()}, FImage, ShownCaption(), RightText(),
                              LookState());
}

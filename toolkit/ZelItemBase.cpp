/*
 * Gives an item its caption painting, along with the DPI and enabled state of the view that holds
 * it. With no parent, the item paints at 96 DPI and as enabled.
 */
#include "toolkit/ZelItemBase.h"

#include "platform/forms/Component.h"
#include "toolkit/Win11Painter.h"
#include "toolkit/ZelControl.h"

TZelItemBase::TZelItemBase(std::wstring Caption, int Margin, TComponent* Data)
    : FCaption(std::move(Caption)), FData(Data), FMargin(Margin) {}

TZelItemBase::~TZelItemBase() {
  // Freed only when OwnsData was set; otherwise the caller still owns Data.
  if (FOwnsData && FData)
    FData->Free();
}

int TZelItemBase::ParentDpi() const { return FParent ? FParent->Dpi() : USER_DEFAULT_SCREEN_DPI; }

bool TZelItemBase::ParentEnabled() const { return !FParent || FParent->Enabled(); }

int TZelItemBase::calc(int N) const { return TPainter::calc(ParentDpi(), N); }

void TZelItemBase::PaintCaption(Gdiplus::Graphics& Graphics, const RECT& Rect) const {
  Painter->DrawText2(ParentDpi(), Graphics, Rect, FCaption, ParentEnabled(), {}, 14, TZelAlignment::Left,
                     TZelAlignment::Center);
}

void TZelItemBase::Paint(Gdiplus::Graphics& Graphics, const RECT& Rect) {
  // The caption starts 16 pixels plus Margin in from the left and stops 16 in from the right. All
  // of these pass through calc at the parent's DPI.
  PaintCaption(Graphics, {Rect.left + calc(16) + calc(FMargin), Rect.top, Rect.right - calc(16), Rect.bottom});
}

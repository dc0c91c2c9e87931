/*
 * Draws SVG text through a single cached bitmap. SetSvgText reparses and invalidates the cache,
 * and Resize invalidates it too. Rendered rebuilds the bitmap on its first call after an
 * invalidation, and Paint draws the result. FRenderedValid is set even when rendering yields
 * nothing, so a failed or oversized render is not retried on every paint.
 */
#include "platform/forms/SvgImage.h"

#include "platform/svg/SvgBitmap.h"
#include "platform/svg/SvgRenderer.h"

TSvgImage::TSvgImage(TComponent* owner) : TGraphicControl(owner) { SetBounds(0, 0, 105, 105); }

TSvgImage::~TSvgImage() = default;

void TSvgImage::SetSvgText(std::vector<std::wstring> lines) {
  // Equal text skips the reparse and the rerender.
  if (lines == FSvgText)
    return;
  FSvgText = std::move(lines);
  try {
    FDocument.ParseLines(FSvgText);
  } catch (const ESvgError&) {
    FDocument.Clear();  // a picture that cannot be read shows nothing rather than stopping its window
  }
  FRenderedValid = false;
  Invalidate();
}

Gdiplus::Bitmap* TSvgImage::Rendered() {
  if (FRenderedValid)
    return FRendered.get();
  FRenderedValid = true;
  FRendered.reset();
  TSvgElement* outer = FDocument.OuterSvg();
  // An unparsed document, a control with no area, or a side above SvgMaxBitmapSide leaves the
  // cache null until the next invalidation.
  if (!outer || Width() < 1 || Height() < 1 || Width() > SvgMaxBitmapSide || Height() > SvgMaxBitmapSide)
    return nullptr;
  // The picture fills the control whatever size the document names, keeping its proportions.
  if (outer->ViewBox().IsUndefined())
    outer->SetViewBox({outer->X(), outer->Y(), outer->Width(), outer->Height(), true});
  outer->SetWidthPercent(100);
  outer->SetHeightPercent(100);
  auto bitmap = CreateSvgRenderBitmap(Width(), Height());
  // A failed render leaves FRendered null, so Paint draws nothing.
  if (RenderSvg(FDocument, *bitmap))
    FRendered = std::move(bitmap);
  return FRendered.get();
}

void TSvgImage::Resize() {
  FRenderedValid = false;
  TGraphicControl::Resize();
}

void TSvgImage::Paint() {
  Gdiplus::Bitmap* picture = Rendered();
  if (!picture)
    return;
  Gdiplus::Graphics graphics(Canvas().Handle());
  // The bitmap was made at Width by Height, so it is drawn without scaling.
  graphics.DrawImage(picture, 0, 0, Width(), Height());
}

#include "toolkit/ZelSplitter.h"

#include "platform/forms/CanvasGraphics.h"
#include "toolkit/Win11Painter.h"
#include "toolkit/ZelColorUtils.h"
#include "toolkit/ZelControl.h"

TZelSplitter::TZelSplitter(TComponent* owner) : TSplitter(owner) {
  SetWidth(10);
  SetDrawOnGlass(false);
  SetColorARGB(0x00FFFFFF);
}

void TZelSplitter::SetDrawOnGlass(bool Value) { StoreDrawOnGlass(*this, FDrawOnGlass, Value); }

// Hover follows enter and leave here, so OnMouseEnter and OnMouseLeave stay free for users.
LRESULT TZelSplitter::WndProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == CM_MOUSEENTER || message == CM_MOUSELEAVE) {
    FHovered = message == CM_MOUSEENTER;
    Invalidate();
  }
  return TSplitter::WndProc(message, wParam, lParam);
}

void TZelSplitter::Paint() {
  const uint32_t background = BlendARGB(ToolkitParentBackground(*this, FDrawOnGlass), FColorARGB);
  FillToolkitBackground(Canvas(), {0, 0, Width(), Height()}, background, FDrawOnGlass);
  if (!Painter)
    return;
  TCanvasGraphics canvasGraphics(Canvas());
  // Pixel edges on whole coordinates: the grip covers exactly its rows and columns.
  canvasGraphics->SetPixelOffsetMode(Gdiplus::PixelOffsetModeHighQuality);
  // The splitter never shows itself pressed.
  const TZelControlState state{Enabled(), FHovered && FHighlightOnMouseHover, false, fsUnfocused};
  Painter->DrawSplitter(FDpi, canvasGraphics.Get(), {0, 0, Width(), Height()}, FLook, state);
}

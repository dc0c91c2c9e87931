#pragma once
#include "platform/forms/Canvas.h"
#include "platform/forms/Control.h"

// A control without a window: its parent paints it inside its rectangle (origin moved there, clip set)
// and hands it the mouse input that falls on it.
class TGraphicControl : public TControl {
public:
  explicit TGraphicControl(TComponent* owner) : TControl(owner) {}

  TCanvas& Canvas() { return FCanvas; }
  void Invalidate() override;
  void Repaint() override;

protected:
  // Draws the face on Canvas, whose origin is the control's top left corner.
  virtual void Paint() {}
  LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
  TCanvas FCanvas;
};

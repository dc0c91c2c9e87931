#pragma once
#include "platform/forms/Canvas.h"
#include "platform/forms/WinControl.h"

// A window control that draws its own face on a canvas: the base of the toolkit's windowed controls.
class TCustomControl : public TWinControl {
public:
  explicit TCustomControl(TComponent* owner) : TWinControl(owner) {}

  TCanvas& Canvas() { return FCanvas; }

protected:
  // Draws the face on Canvas after the background; the canvas holds the back buffer's DC.
  virtual void Paint() {}
  void PaintWindow(HDC dc) override;

private:
  TCanvas FCanvas;
};

#pragma once
#include <cstdint>

#include "platform/forms/ScrollBox.h"
#include "toolkit/ZelPanel.h"
#include "toolkit/ZelScrollBar.h"

namespace ZelScrollBox {

// The scroll area inside the toolkit scroll box: its background is what the toolkit ancestor shows, or
// transparent on glass.
class TScrollBox final : public ::TScrollBox {
public:
  explicit TScrollBox(TComponent* owner) : ::TScrollBox(owner) {}

  bool DrawOnGlass() const { return FDrawOnGlass; }
  void SetDrawOnGlass(bool Value);

protected:
  void PaintWindow(HDC dc) override;

private:
  bool FDrawOnGlass = false;
};

}  // namespace ZelScrollBox

// A vertical scrolling area in the Windows 11 look: the scroll area fills it, the toolkit scroll bar
// stands at its right edge. Pages added with AddPanel are ordinary children of the scroll area (and stay
// their creator's); the wheel moves 24 pixels per notch at 96 DPI, more at higher DPI. The two parts are
// made with the box.
class TZelScrollBox : public TZelPanel {
public:
  // 300 x 300.
  explicit TZelScrollBox(TComponent* owner);

  ZelScrollBox::TScrollBox* ScrollBox() const { return FScrollBox; }
  TZelScrollBar* ScrollBar() const { return FScrollBar; }
  // Shows the page at the top of the content, as wide as the scroll area and as high as its content.
  void AddPanel(TZelPanel* Panel);
  // The bar takes the scroll area's range, page and position.
  void RefreshScrollBar();
  // Pixels one wheel notch scrolls.
  int WheelStep() const { return calc(24); }

protected:
  // A notch over the bar scrolls as one over the area does.
  bool DoMouseWheel(TShiftState Shift, int WheelDelta, POINT MousePos) override;

private:
  void BarChange(TComponent* Sender);
  void WheelScroll(TComponent* Sender, TShiftState Shift, int WheelDelta, POINT MousePos, bool& Handled);

  TZelScrollBar* FScrollBar;             // owned (as owner and parent)
  ZelScrollBox::TScrollBox* FScrollBox;  // owned (as owner and parent)
};

#pragma once
#include <cstdint>

#include "platform/forms/Splitter.h"
#include "toolkit/ZelTypes.h"

// The splitter in the toolkit's look: its own ARGB tint over the parent's toolkit background instead of
// the platform face, with an optional centre line, an optional grip and an optional hover tint. Dragging
// stays the platform splitter's. Dpi is 0 (no grip) until the form's backdrop sets it.
class TZelSplitter : public TSplitter {
public:
  // 10 wide, transparent tint.
  explicit TZelSplitter(TComponent* owner);

  bool ShowLine() const { return FLook.ShowLine; }
  void SetShowLine(bool Value) { SetAndInvalidate(FLook.ShowLine, Value); }
  bool ShowDragIndicator() const { return FLook.ShowDragIndicator; }
  void SetShowDragIndicator(bool Value) { SetAndInvalidate(FLook.ShowDragIndicator, Value); }
  bool HighlightOnMouseHover() const { return FHighlightOnMouseHover; }
  void SetHighlightOnMouseHover(bool Value) { FHighlightOnMouseHover = Value; }
  int Dpi() const { return FDpi; }
  void SetDpi(int Value) { FDpi = Value; }
  bool DrawOnGlass() const { return FDrawOnGlass; }
  void SetDrawOnGlass(bool Value);
  uint32_t ColorARGB() const { return FColorARGB; }
  void SetColorARGB(uint32_t Value) { SetAndInvalidate(FColorARGB, Value); }
  // The pointer is over the splitter.
  bool Hovered() const { return FHovered; }

protected:
  LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void Paint() override;

private:
  TZelSplitterLook FLook;
  bool FHovered = false;
  bool FHighlightOnMouseHover = false;
  int FDpi = 0;
  bool FDrawOnGlass = false;
  uint32_t FColorARGB = 0x00FFFFFF;
};

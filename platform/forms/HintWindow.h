#pragma once
#include <windows.h>

#include <string>

#include "platform/forms/CustomControl.h"

// The small window that shows a control's hint beside the pointer: a top-level popup owned by the
// application window, above everything, that never takes the activation nor the mouse. A look of its
// own overrides Paint and NCPaint.
class THintWindow : public TCustomControl {
public:
  explicit THintWindow(TComponent* owner);

  // The DPI the hint is drawn for (the pointer's monitor); it scales the font.
  int Dpi() const { return FDpi; }
  void SetDpi(int dpi) { FDpi = dpi; }
  const std::wstring& Caption() const { return FCaption; }
  // The window's rectangle for the text, wrapped at MaxWidth pixels, with its top left corner at (0, 0).
  virtual RECT CalcHintRect(int MaxWidth, const std::wstring& Text);
  // Shows the text in a screen rectangle.
  virtual void ActivateHint(const RECT& Rect, const std::wstring& Text);
  void ReleaseHint();
  bool Showing() const;

protected:
  void CreateParams(TCreateParams& params) override;
  LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void Paint() override;
  // Paints the one-pixel frame on the window's DC (whole window coordinates).
  virtual void NCPaint(HDC dc);
  // The font of the hint at Dpi, in the given colour.
  void SetHintFont(TColor color);
  // The text's rectangle inside the client area.
  RECT TextBounds() const;
  // Word-wrapped, no prefix characters, right to left where the window reads that way.
  UINT TextFormat() const;

private:
  std::wstring FCaption;
  int FDpi = USER_DEFAULT_SCREEN_DPI;
};

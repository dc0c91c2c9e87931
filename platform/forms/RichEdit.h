#pragma once
#include <windows.h>

#include <string>

#include "platform/forms/WinControl.h"

// A multi-line rich-text field: the system rich edit control without a border. Only its background
// (Color) and the colour of all its text (Font.Color) follow the control; both are handed to the window
// when it paints, so setting them from code is enough.
class TRichEdit : public TWinControl {
public:
  explicit TRichEdit(TComponent* owner);

  std::wstring Text() const;
  void SetText(const std::wstring& Value);

protected:
  void CreateParams(TCreateParams& params) override;
  void CreateHandle() override;
  LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  // The system control paints itself, also into a DC handed to PaintTo.
  void PaintWindow(HDC dc) override;

private:
  // Gives the window Color and Font.Color where they changed since it was last given them.
  void ApplyColors();

  std::wstring FText;  // the text while there is no window
  TColor FAppliedColor = clNone;
  TColor FAppliedFontColor = clNone;
};

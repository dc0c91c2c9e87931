#pragma once
#include <windows.h>

#include <string>

#include "platform/forms/WinControl.h"
#include "platform/win/GdiHandles.h"

// A single-line text field: the system EDIT control without a border, in the control's Font and Color.
// OnChange fires for every change of the text, typed or set; setting the text it has changes nothing.
// Key, mouse, wheel, enter and exit events come as for every window control.
class TEdit : public TWinControl {
public:
  explicit TEdit(TComponent* owner);

  std::wstring Text() const;
  void SetText(const std::wstring& Value);
  // The caret position (or the start of the selection) and the length of the selection, in characters.
  int SelStart() const;
  void SetSelStart(int Value);
  int SelLength() const;
  void SetSelLength(int Value);
  void SelectAll();
  // Takes a changed Font name, height or style into the window; its colour is read at each paint.
  void FontChanged();

  TNotifyEvent OnChange;

protected:
  void CreateParams(TCreateParams& params) override;
  void CreateHandle() override;
  LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  // The system control paints itself, also into a DC handed to PaintTo.
  void PaintWindow(HDC dc) override;
  virtual void Change();

private:
  LRESULT ColorDC(HDC dc);
  DWORD Selection() const;

  std::wstring FText;  // the text while there is no window
  TGdiObject<HFONT> FFont;
  TGdiObject<HBRUSH> FBrush;
  TColor FBrushColor = clNone;
};

#include "platform/forms/RichEdit.h"

#include <richedit.h>

#include <stdexcept>

namespace {

// The rich edit window class lives in a system library that is loaded on first use and kept.
const wchar_t* RichEditClass() {
  static const HMODULE library = LoadLibraryW(L"Msftedit.dll");
  if (!library)
    throw std::runtime_error("the rich edit library is missing");
  return MSFTEDIT_CLASS;
}

}  // namespace

TRichEdit::TRichEdit(TComponent* owner) : TWinControl(owner) {
  SetBounds(0, 0, 185, 89);
  SetTabStop(true);
  SetCursor(crIBeam);
  SetColor(clWindow);
  FControlStyle = csClickEvents | csDoubleClicks;
}

void TRichEdit::CreateParams(TCreateParams& params) {
  TWinControl::CreateParams(params);
  params.WinClassName = RichEditClass();
  params.Style |= ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN;
  params.Caption = FText;
}

void TRichEdit::CreateHandle() {
  FAppliedColor = clNone;
  FAppliedFontColor = clNone;
  TWinControl::CreateHandle();
  ApplyColors();
}

std::wstring TRichEdit::Text() const { return WindowText(FText); }

void TRichEdit::SetText(const std::wstring& Value) {
  if (HandleAllocated())
    SetWindowTextW(Handle(), Value.c_str());
  else
    FText = Value;
}

void TRichEdit::ApplyColors() {
  if (!HandleAllocated())
    return;
  const TColor color = ColorToRGB(Color());
  if (color != FAppliedColor) {
    FAppliedColor = color;
    SendMessageW(Handle(), EM_SETBKGNDCOLOR, 0, static_cast<LPARAM>(color));
  }
  const TColor fontColor = ColorToRGB(Font.Color);
  if (fontColor != FAppliedFontColor) {
    FAppliedFontColor = fontColor;
    CHARFORMAT2W format{};
    format.cbSize = sizeof(format);
    format.dwMask = CFM_COLOR;
    format.crTextColor = fontColor;
    SendMessageW(Handle(), EM_SETCHARFORMAT, SCF_ALL, reinterpret_cast<LPARAM>(&format));
    // Text typed later takes the default format, not the one of the text that is there now.
    SendMessageW(Handle(), EM_SETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(&format));
  }
}

void TRichEdit::PaintWindow(HDC dc) {
  if (!HandleAllocated()) {
    TWinControl::PaintWindow(dc);
    return;
  }
  ApplyColors();
  // The background in Color first: the system control may leave a DC of the caller's unpainted.
  FillSolidRect(dc, {0, 0, Width(), Height()}, Color());
  DefaultHandler(WM_PAINT, reinterpret_cast<WPARAM>(dc), 0);
}

LRESULT TRichEdit::WndProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT:
      ApplyColors();
      return DefaultHandler(message, wParam, lParam);
    case WM_ERASEBKGND:
      return DefaultHandler(message, wParam, lParam);
    case WM_DESTROY:
      FText = Text();  // kept for a window made again later
      break;
    default:
      break;
  }
  LRESULT result = 0;
  if (SystemControlMouse(message, wParam, lParam, result))
    return result;
  return TWinControl::WndProc(message, wParam, lParam);
}

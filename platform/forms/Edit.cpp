/*
 * TEdit wraps the system EDIT class. Its text lives in FText while there is no window, in the
 * window while one exists, and is copied back to FText at WM_DESTROY. Notifications the parent
 * reflects back as CN_ messages drive it: EN_CHANGE calls Change and OnChange, and the colour
 * messages get a brush made from Color. The selection is read and set through EM_GETSEL and
 * EM_SETSEL only with a window; without one it reads as 0 and setting does nothing.
 */
#include "platform/forms/Edit.h"

TEdit::TEdit(TComponent* owner) : TWinControl(owner) {
  SetBounds(0, 0, 121, 23);
  SetTabStop(true);
  SetCursor(crIBeam);
  SetColor(clWindow);
  // The system control keeps the capture itself while a selection is dragged.
  FControlStyle = csClickEvents | csDoubleClicks;
}

// The caption carries FText, so a window made again starts with the saved text.
void TEdit::CreateParams(TCreateParams& params) {
  TWinControl::CreateParams(params);
  params.WinClassName = L"EDIT";
  params.Style |= ES_AUTOHSCROLL | ES_LEFT;
  params.Caption = FText;
}

// The font is sent once the window exists, since FontChanged sends it only to an existing window.
void TEdit::CreateHandle() {
  TWinControl::CreateHandle();
  FontChanged();
}

void TEdit::FontChanged() {
  FFont.Attach(CreateFontHandle(Font));
  if (HandleAllocated())
    SendMessageW(Handle(), WM_SETFONT, reinterpret_cast<WPARAM>(FFont.Get()), TRUE);
}

std::wstring TEdit::Text() const { return WindowText(FText); }

// With a window, Change comes from the control's own EN_CHANGE; without one, the text is stored
// and Change is called here.
void TEdit::SetText(const std::wstring& Value) {
  // The system control reports a change even when the text stays the same.
  if (Value == Text())
    return;
  if (HandleAllocated()) {
    SetWindowTextW(Handle(), Value.c_str());  // the control's EN_CHANGE fires Change
    return;
  }
  FText = Value;
  Change();
}

// The start goes in the low word and the end in the high word. Example: start 3, end 7 gives
// SelStart 3 and SelLength 4.
DWORD TEdit::Selection() const {
  if (!HandleAllocated())
    return 0;
  DWORD start = 0;
  DWORD end = 0;
  SendMessageW(const_cast<TEdit*>(this)->Handle(), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
               reinterpret_cast<LPARAM>(&end));
  return MAKELONG(start, end);
}

int TEdit::SelStart() const { return LOWORD(Selection()); }

int TEdit::SelLength() const {
  const DWORD selection = Selection();
  return HIWORD(selection) - LOWORD(selection);
}

void TEdit::SetSelStart(int Value) {
  if (HandleAllocated())
    SendMessageW(Handle(), EM_SETSEL, Value, Value);
}

// The start is kept and the end moved: start 2 with Value 5 selects 2 to 7.
void TEdit::SetSelLength(int Value) {
  if (HandleAllocated())
    SendMessageW(Handle(), EM_SETSEL, SelStart(), SelStart() + Value);
}

void TEdit::SelectAll() {
  // A start of 0 with an end of -1 selects all the text.
  if (HandleAllocated())
    SendMessageW(Handle(), EM_SETSEL, 0, -1);
}

void TEdit::Change() {
  if (OnChange)
    OnChange(this);
}

// The brush is made again only when the resolved colour changed; the returned brush paints the
// background and the text takes Font.Color.
LRESULT TEdit::ColorDC(HDC dc) {
  const TColor color = ColorToRGB(Color());
  if (!FBrush || color != FBrushColor) {
    FBrush.Attach(CreateSolidBrush(color));
    FBrushColor = color;
  }
  SetTextColor(dc, ColorToRGB(Font.Color));
  SetBkColor(dc, color);
  return reinterpret_cast<LRESULT>(FBrush.Get());
}

void TEdit::PaintWindow(HDC dc) {
  if (!HandleAllocated()) {
    TWinControl::PaintWindow(dc);
    return;
  }
  // The background is erased before the text is painted, both into the given DC.
  DefaultHandler(WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
  DefaultHandler(WM_PAINT, reinterpret_cast<WPARAM>(dc), 0);
}

LRESULT TEdit::WndProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case CN_COMMAND:
      if (HIWORD(wParam) == EN_CHANGE)
        Change();
      return 0;
    case CN_CTLCOLOREDIT:
    case CN_CTLCOLORSTATIC:
      return ColorDC(reinterpret_cast<HDC>(wParam));
    // These skip TWinControl's painting so the system control draws itself.
    case WM_PAINT:
    case WM_ERASEBKGND:
      return DefaultHandler(message, wParam, lParam);
    case WM_DESTROY:
      FText = Text();  // kept for a window made again later
      break;
    default:
      break;
  }
  // Mouse messages SystemControlMouse takes end here with its result; the rest go to the base
  // class.
  LRESULT result = 0;
  if (SystemControlMouse(message, wParam, lParam, result))
    return result;
  return TWinControl::WndProc(message, wParam, lParam);
}

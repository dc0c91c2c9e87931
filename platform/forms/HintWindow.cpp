/*
 * Shows a hint in a bordered popup: CalcHintRect measures the text with the hint font to size the
 * window, ActivateHint places and shows it topmost without activation, Paint draws the caption
 * inset in the client area and NCPaint draws the frame. Measuring and painting use the same font
 * and format, so the text fits the measured rectangle.
 */
#include "platform/forms/HintWindow.h"

#include "platform/forms/Application.h"
#include "platform/win/GdiHandles.h"

namespace {

constexpr wchar_t HintWindowClassName[] = L"TapglowHint";
constexpr int TextInset = 2;

}  // namespace

THintWindow::THintWindow(TComponent* owner) : TCustomControl(owner) {
  SetVisible(false);
  SetColor(clInfoBk);
}

void THintWindow::CreateParams(TCreateParams& params) {
  TCustomControl::CreateParams(params);
  // Replaces the inherited styles: a bordered, topmost, never-activated tool popup owned by the
  // application window.
  params.Style = WS_POPUP | WS_BORDER;
  params.ExStyle = WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE;
  params.WndParent = Application.Handle();
  params.WinClassName = HintWindowClassName;
  params.ClassStyle = CS_SAVEBITS;
}

void THintWindow::SetHintFont(TColor color) {
  Canvas().Font.Name = L"Segoe UI";
  // At 144 DPI the height is -MulDiv(12, 144, 96) = -18.
  Canvas().Font.SetHeight(-MulDiv(12, FDpi, USER_DEFAULT_SCREEN_DPI));
  Canvas().Font.Color = color;
}

UINT THintWindow::TextFormat() const {
  UINT format = DT_NOPREFIX | DT_WORDBREAK;
  // Right-to-left reading follows the created window's extended style.
  if (HandleAllocated() &&
      (GetWindowLongPtrW(const_cast<THintWindow*>(this)->Handle(), GWL_EXSTYLE) & WS_EX_RTLREADING))
    format |= DT_RTLREADING;
  return format;
}

RECT THintWindow::TextBounds() const {
  RECT rect = ClientRect();
  rect.left += TextInset;
  rect.top += TextInset;
  return rect;
}

RECT THintWindow::CalcHintRect(int MaxWidth, const std::wstring& Text) {
  SetHintFont(clInfoText);
  RECT text{0, 0, MaxWidth, 0};
  Canvas().TextRect(text, Text, TextFormat() | DT_CALCRECT);
  // The text's inset on the left and top, as much again on the right and bottom, and the frame.
  const int border = 2 * GetSystemMetrics(SM_CXBORDER);
  // With text 100 by 16 and a border metric of 1: width 100 + 4 + 2 + 2 = 108, height 16 + 4 + 2 =
  // 22.
  return {0, 0, text.right + 2 * TextInset + border + 2, text.bottom + 2 * TextInset + border};
}

void THintWindow::ActivateHint(const RECT& Rect, const std::wstring& Text) {
  FCaption = Text;
  SetBoundsRect(Rect);
  const HWND window = Handle();
  // Repeats the topmost placement without activating the window.
  SetWindowPos(window, HWND_TOPMOST, Rect.left, Rect.top, Rect.right - Rect.left, Rect.bottom - Rect.top,
               SWP_NOACTIVATE);
  Show();
  Invalidate();
  RedrawWindow(window, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
}

void THintWindow::ReleaseHint() { Hide(); }

bool THintWindow::Showing() const {
  return HandleAllocated() && IsWindowVisible(const_cast<THintWindow*>(this)->Handle());
}

LRESULT THintWindow::WndProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_NCHITTEST:
      // The mouse passes through to the window below.
      return HTTRANSPARENT;
    case WM_MOUSEACTIVATE:
      return MA_NOACTIVATE;
    case WM_NCPAINT: {
      const TWindowDC dc = BorrowWholeWindowDC(Handle());
      if (dc)
        NCPaint(dc.Get().DC);
      return 0;
    }
    default:
      return TCustomControl::WndProc(message, wParam, lParam);
  }
}

void THintWindow::NCPaint(HDC dc) {
  RECT window{};
  GetWindowRect(Handle(), &window);
  OffsetRect(&window, -window.left, -window.top);
  FrameRect(dc, &window, GetSysColorBrush(COLOR_WINDOWFRAME));
}

void THintWindow::Paint() {
  SetHintFont(clInfoText);
  RECT text = TextBounds();
  Canvas().TextRect(text, FCaption, TextFormat());
}

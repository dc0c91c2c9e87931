#include "core/FormMark.h"

#include "platform/rtl/Errors.h"

TfrmMark::TfrmMark(TComponent* owner) : TForm(owner) {
  SetCaption(L"frmMark");
  SetBorderStyle(bsNone);
  SetFormStyle(fsStayOnTop);
  SetClientSize(136, 125);
  Timer1 = std::make_unique<TTimer>();
  Timer1->SetEnabled(false);
  Timer1->SetInterval(50);
  Timer1->OnTimer = [this] { Timer1Timer(); };
  OnClose = [](TCloseAction& action) { action = caFree; };
}

TfrmMark::~TfrmMark() = default;

void TfrmMark::CreateParams(TCreateParams& params) {
  TForm::CreateParams(params);
  params.ExStyle |= WS_EX_TRANSPARENT | WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW;
}

void TfrmMark::Execute(uint32_t color) {
  FColorARGB = color;
  const LONG_PTR exStyle = GetWindowLongPtrW(Handle(), GWL_EXSTYLE);
  if (!(exStyle & WS_EX_LAYERED))
    SetWindowLongPtrW(Handle(), GWL_EXSTYLE, exStyle | WS_EX_LAYERED);
  Timer1->SetEnabled(true);
  DrawMark();
  PutOnTop();
}

void TfrmMark::DrawMark() {
  const int width = ClientWidth();
  const int height = ClientHeight();
  // A halo too small for a mark leaves nothing to draw; the mark still fades and closes.
  if (width <= 0 || height <= 0)
    return;
  if (!FPicture) {
    FPicture = std::make_unique<Gdiplus::Bitmap>(width, height, PixelFormat32bppARGB);
    if (FPicture->GetLastStatus() != Gdiplus::Ok)
      throw EError("cannot create the click mark's picture");
    Gdiplus::Graphics graphics(FPicture.get());
    graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    Gdiplus::SolidBrush brush{Gdiplus::Color(FColorARGB)};
    graphics.FillEllipse(&brush, 0, 0, width - 1, height - 1);
  }
  FPushedAlpha = static_cast<uint8_t>(FAlpha.Alpha());
  // Copied into the window's surface once per size; the whole surface still goes with every new alpha:
  // Wine ignores an update of the constant alpha alone.
  if (FSurface.Width() != width || FSurface.Height() != height)
    FSurface.Assign(*FPicture, width, height);
  FSurface.Push(Handle(), FPushedAlpha);
}

void TfrmMark::PutOnTop() {
  SetFormStyle(fsNormal);
  SetFormStyle(fsStayOnTop);
  SetWindowPos(Handle(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

void TfrmMark::Timer1Timer() {
  if (FAlpha.Tick()) {
    DrawMark();
    PutOnTop();
  } else {
    Timer1->SetEnabled(false);
    Close();
  }
}

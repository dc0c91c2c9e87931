#include "core/MouseHighlight.h"

#include "core/CurTheme.h"
#include "core/FormMark.h"
#include "core/HaloPlacement.h"
#include "core/MarkFade.h"
#include "core/OverlayStacking.h"
#include "core/Settings.h"
#include "platform/forms/Screen.h"

TfrmMouseHighlight* frmMouseHighlight = nullptr;

namespace {

POINT CursorPos() {
  POINT pointer{};
  GetCursorPos(&pointer);
  return pointer;
}

}  // namespace

TfrmMouseHighlight::TfrmMouseHighlight(TSettings& settings, TCurTheme& curTheme)
    : TForm(nullptr), FSettings(&settings), FCurTheme(&curTheme) {
  SetCaption(L"frmMouseHighlight");
  SetBorderStyle(bsNone);
  SetClientSize(204, 150);
  Timer1 = std::make_unique<TTimer>();
  Timer1->SetEnabled(false);
  Timer1->SetInterval(THaloFollowPace::FastMilliseconds);
  Timer1->OnTimer = [this] { Timer1Timer(); };
  tmrDpiChange = std::make_unique<TTimer>();
  tmrDpiChange->SetEnabled(false);
  tmrDpiChange->SetInterval(100);
  tmrDpiChange->OnTimer = [this] { tmrDpiChangeTimer(); };
}

TfrmMouseHighlight::~TfrmMouseHighlight() {
  // The mouse hook reaches the halo through the global: it must never see a freed one.
  if (frmMouseHighlight == this)
    frmMouseHighlight = nullptr;
}

void TfrmMouseHighlight::CreateParams(TCreateParams& params) {
  TForm::CreateParams(params);
  // Click-through, never activated, no taskbar button.
  params.ExStyle |= WS_EX_TRANSPARENT | WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW;
}

LRESULT TfrmMouseHighlight::WndProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // The pointer may have been moved to another monitor without a move the mouse hook sees.
  if (message == WM_DISPLAYCHANGE)
    WakeFollow();
  return TForm::WndProc(message, wParam, lParam);
}

void TfrmMouseHighlight::SetEnableHighlight(bool value) {
  FEnableHighlight = value;
  if (value) {
    FPace.Wake(GetTickCount64());
    Timer1->SetInterval(THaloFollowPace::FastMilliseconds);
  }
  Timer1->SetEnabled(value);
  if (value)
    Execute();
  else
    Close();
}

void TfrmMouseHighlight::Execute() {
  const LONG_PTR exStyle = GetWindowLongPtrW(Handle(), GWL_EXSTYLE);
  if (!(exStyle & WS_EX_LAYERED))
    SetWindowLongPtrW(Handle(), GWL_EXSTYLE, exStyle | WS_EX_LAYERED);
  UpdateImage();
  if (FPushedPicture)
    Show();
}

void TfrmMouseHighlight::SetMouseLDown(bool value) {
  if (value == FMouseLDown)
    return;
  FMouseLDown = value;
  UpdateImage();
  if (value && FSettings->MouseClickMode == 3)
    ShowMark(true);
}

void TfrmMouseHighlight::SetMouseRDown(bool value) {
  if (value == FMouseRDown)
    return;
  FMouseRDown = value;
  UpdateImage();
  if (value && FSettings->MouseClickMode == 3)
    ShowMark(false);
}

int TfrmMouseHighlight::WindowDpi() { return Monitor().PixelsPerInch; }

void TfrmMouseHighlight::UpdateImage() {
  if (!FEnableHighlight)
    return;
  const int dpi = WindowDpi();
  Gdiplus::Bitmap* sizing =
      ShowsClickSize(FMouseLDown, FMouseRDown) ? FCurTheme->GetBmpLeft(dpi) : FCurTheme->GetBmp(dpi);
  const int side = sizing ? static_cast<int>(sizing->GetWidth()) : 0;
  SetClientSize(side, side);
  const THaloLook look = ChooseHaloLook(FMouseLDown, FMouseRDown, FSettings->MouseHighlightOnClick);
  Gdiplus::Bitmap* picture = look.Picture == THaloPicture::Right  ? FCurTheme->GetBmpRight(dpi)
                             : look.Picture == THaloPicture::Left ? FCurTheme->GetBmpLeft(dpi)
                                                                  : FCurTheme->GetBmp(dpi);
  // Without a picture of its size (a theme that failed, a size of 0) the halo shows nothing but keeps
  // following, so it appears as soon as the pictures are rendered again.
  if (side == 0)
    picture = nullptr;
  FPushedPicture = picture;
  FPushedAlpha = look.Alpha;
  // Placed before the push, so the resized window is centred on the pointer at once.
  FollowPointer(CursorPos());
  if (picture) {
    FSurface.Assign(*picture, side, side);
    FSurface.Push(Handle(), look.Alpha);
  }
}

void TfrmMouseHighlight::Timer1Timer() {
  const POINT pointer = CursorPos();
  // The display scale may change under a still pointer; the monitor list would keep the old DPI.
  if (FPace.Resting())
    Screen.RefreshOnDpiChange(pointer);
  // At every pace: another program may have made a window topmost over the still halo.
  FollowPointer(pointer);
  const bool moved = FMouseMovedSinceTick;
  FMouseMovedSinceTick = false;
  if (FEnableHighlight)
    RunFollowTimer(FPace.Tick(GetTickCount64(), pointer, moved || MarksFading()));
}

void TfrmMouseHighlight::WakeFollow() {
  if (!FEnableHighlight)
    return;
  const bool stopped = !Timer1->Enabled();
  if (!FPace.Wake(GetTickCount64()) && !stopped)
    return;
  // At once rather than a tick later, and before the timer, which the system may refuse again.
  FollowPointer(CursorPos());
  RunFollowTimer(THaloFollowPace::FastMilliseconds);
}

void TfrmMouseHighlight::RunFollowTimer(UINT interval) {
  Timer1->SetInterval(interval);
  // A start the system refused left the timer disabled, where a new interval does not start it.
  Timer1->SetEnabled(true);
}

bool TfrmMouseHighlight::MarksFading() const {
  for (int i = 0; i < ComponentCount(); ++i)
    if (dynamic_cast<TfrmMark*>(Components(i)))
      return true;
  return false;
}

void TfrmMouseHighlight::FollowPointer(POINT pointer) {
  const TMonitor& monitor = Screen.MonitorFromPoint(pointer);
  const POINT centre = HaloFollowPoint(pointer, monitor.BoundsRect);
  if (monitor.PixelsPerInch != FOldDpi) {
    FOldDpi = monitor.PixelsPerInch;
    // Restarted at every change, so it fires 100 ms after the last one.
    tmrDpiChange->SetEnabled(false);
    tmrDpiChange->SetEnabled(true);
  }
  const RECT bounds = BoundsRect();
  const POINT topLeft = HaloWindowTopLeft(centre, bounds.right - bounds.left, bounds.bottom - bounds.top);
  const HWND window = Handle();
  const bool shown = FPushedPicture != nullptr;
  // A window call is a round trip to the window system (under Wine, to the X server), and this runs at
  // every tick: a halo that is in place, on top and in the right visibility is left alone. The checks that
  // find it so are not (wineserver answers them). The program's other overlays do not count: the
  // keystroke overlay places itself below the halo, and click marks are meant to lie over it. Nor does a
  // window elsewhere on the screen: restacking against a program that keeps its own window topmost would
  // go on at every tick.
  const RECT place{topLeft.x, topLeft.y, topLeft.x + bounds.right - bounds.left,
                   topLeft.y + bounds.bottom - bounds.top};
  const bool onTop = !IsCoveredByOtherWindow(window, place);
  if (onTop && topLeft.x == bounds.left && topLeft.y == bounds.top && shown == (IsWindowVisible(window) != 0))
    return;
  if (!onTop) {
    // Dropping out of the topmost band and back puts the halo above windows made topmost after it.
    SetFormStyle(fsNormal);
    SetFormStyle(fsStayOnTop);
  }
  SetWindowPos(window, HWND_TOPMOST, topLeft.x, topLeft.y, 0, 0,
               SWP_NOSIZE | SWP_NOACTIVATE | (shown ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
}

void TfrmMouseHighlight::PutOnTop() {
  if (!HandleAllocated() || !IsWindowVisible(Handle()))
    return;
  SetFormStyle(fsNormal);
  SetFormStyle(fsStayOnTop);
  SetWindowPos(Handle(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void TfrmMouseHighlight::tmrDpiChangeTimer() {
  tmrDpiChange->SetEnabled(false);
  if (FOldDpi != FCurTheme->LastDpi()) {
    FCurTheme->RecreateImages(FOldDpi);
    UpdateImage();
  }
}

TfrmMark* TfrmMouseHighlight::ShowMark(bool left) {
  auto* mark = TForm::Create<TfrmMark>(this);
  try {
    const RECT bounds = MarkBounds({Left(), Top()}, ClientWidth());
    mark->SetBounds(bounds.left, bounds.top, bounds.right - bounds.left, bounds.bottom - bounds.top);
    mark->Execute(MarkColor(*FSettings, left));
  } catch (...) {
    mark->Free();
    throw;
  }
  // From here on the mark frees itself when it has faded, or goes with the halo.
  return mark;
}

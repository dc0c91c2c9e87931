#include "toolkit/ZelTitlebar.h"

#include <windowsx.h>

#include "toolkit/ZelFormStyleBackdrop.h"

#include "toolkit/SystemMenu.h"
#include "toolkit/ZelFontUtils.h"

namespace {

constexpr wchar_t BackGlyph = 0xE112;
constexpr wchar_t MinimizeGlyph = 0xE921;
constexpr wchar_t MaximizeGlyph = 0xE922;
constexpr wchar_t RestoreGlyph = 0xE923;
constexpr wchar_t CloseGlyph = 0xE8BB;
// Move the window as a drag of its caption does (SC_MOVE with HTCAPTION).
constexpr WPARAM MoveByCaption = 0xF012;

}  // namespace

TZelTitlebar::TZelTitlebar(TComponent* owner) : TZelPanel(owner) {
  SetAlign(alTop);
  SetHeight(48);
  OnDblClick = [this](TComponent*) { btnMaximize->Click(); };

  btnBack = new TZelAppBarButton(this);
  btnBack->SetBounds(0, 0, btnBack->Width(), btnBack->Height());
  btnBack->SetImageType(itFont);
  btnBack->SetAutoSize(false);
  btnBack->SetImageSource(GetSymbolFontSource(std::wstring(1, BackGlyph), 16));
  btnBack->SetParent(this);
  btnBack->SetCaption(L"");
  btnBack->SetBounds(0, 0, Height(), Height());
  btnBack->OnClicked = [this](TComponent*) { BackClick(); };
  btnBack->Hide();

  imgIcon = new TZelImage(this);
  imgIcon->SetBounds(7, 7, 18, 18);
  imgIcon->SetParent(this);
  imgIcon->SetImageOptions(L"Stretch=Fill");
  imgIcon->OnDblClick = [this](TComponent*) {
    if (FCloseOnItconDblClick)
      if (TForm* form = ParentForm())
        form->Close();
  };
  imgIcon->OnMouseDown = [this](TComponent*, TMouseButton Button, TShiftState, int, int) {
    if (Button == mbRight)
      ShowSystemMenu();
  };

  lblCaption = new TZelTextBlock(this);
  lblCaption->SetLeft(imgIcon->Left() + imgIcon->Width() + 10);
  lblCaption->SetWidth(200);
  // Disabled, so that the pointer falls through to the bar: the caption drags the window too.
  lblCaption->SetEnabled(false);
  lblCaption->SetCaption(L"Title");
  lblCaption->SetTextStyle(tsCaption);
  lblCaption->SetParent(this);

  btnMinimize = MakeCaptionButton(MinimizeGlyph, sbMinimize, &TZelTitlebar::MinimizeClick);
  btnMaximize = MakeCaptionButton(MaximizeGlyph, sbMaximize, &TZelTitlebar::MaximizeClick);
  btnClose = MakeCaptionButton(CloseGlyph, sbClose, &TZelTitlebar::CloseClick);
  LayoutParts();
}

TZelSystemButton* TZelTitlebar::MakeCaptionButton(wchar_t Glyph, TZelSystemButtonType Type,
                                                  void (TZelTitlebar::*OnClick)()) {
  auto* button = new TZelSystemButton(this);
  button->SetCaption(std::wstring(1, Glyph));
  button->SetButtonType(Type);
  button->OnClicked = [this, OnClick](TComponent*) { (this->*OnClick)(); };
  button->SetAnchors(akTop | akRight);
  button->SetParent(this);
  return button;
}

void TZelTitlebar::SetPartVisible(TControl* Part, bool Value) {
  Part->SetVisible(Value);
  LayoutParts();
}

void TZelTitlebar::SetActive(bool Value) {
  for (TZelSystemButton* button : {btnClose, btnMaximize, btnMinimize}) button->SetActive(Value);
}

void TZelTitlebar::SetShowButtonCaption(bool Value) {
  FShowButtonCaption = Value;
  for (TZelSystemButton* button : {btnClose, btnMaximize, btnMinimize}) button->SetShowCaption(Value);
}

// The caption buttons from the right edge, then back button, icon and caption from the left, each of
// the first two in a square of the bar's height.
void TZelTitlebar::LayoutParts() {
  const int h = Height();
  int x = Width() - btnClose->Width();
  for (TZelSystemButton* button : {btnClose, btnMaximize, btnMinimize}) {
    if (!button->Visible())
      continue;
    button->SetLeft(x);
    x -= btnClose->Width();
  }
  int y = 0;
  if (btnBack->Visible()) {
    btnBack->SetLeft(0);
    y = h;
  }
  if (imgIcon->Visible()) {
    const int inset = (h - imgIcon->Width()) / 2;
    imgIcon->SetBounds(y + inset, inset, imgIcon->Width(), imgIcon->Height());
    y += h;
  }
  // A caption with nothing before it keeps the icon's inset rather than touching the window's edge.
  if (y == 0)
    y = (h - imgIcon->Width()) / 2;
  if (lblCaption->Visible())
    lblCaption->SetBounds(y, (h - lblCaption->Height()) / 2, lblCaption->Width(), lblCaption->Height());
}

void TZelTitlebar::Resize() {
  TZelPanel::Resize();
  if (!btnClose)
    return;  // still being built
  FormStateChanged();
  LayoutParts();
}

LRESULT TZelTitlebar::WndProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == CM_WINDOWSTATECHANGED) {
    FormStateChanged();
    return 0;
  }
  if (message == WM_NCHITTEST) {
    // The form's top resize band lies partly under the bar: there the form answers the hit test.
    const TForm* form = ParentForm();
    const int band = form ? TopResizeBand(*form) : 0;
    if (band > 0 && GET_Y_LPARAM(lParam) - form->BoundsRect().top <= band)
      return HTTRANSPARENT;
  }
  return TZelPanel::WndProc(message, wParam, lParam);
}

void TZelTitlebar::FormStateChanged() {
  TForm* form = ParentForm();
  if (!form)
    return;
  const bool maximized = form->WindowState() == wsMaximized;
  btnMaximize->SetCaption(std::wstring(1, maximized ? RestoreGlyph : MaximizeGlyph));
  if (FIsFullScreen && !maximized)
    ExitFullScreen();
}

void TZelTitlebar::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TZelPanel::MouseDown(Button, Shift, X, Y);
  if (Button != mbLeft)
    return;
  // The system's move loop takes the mouse until the button is released.
  ReleaseCapture();
  if (TForm* form = ParentForm())
    form->Perform(WM_SYSCOMMAND, MoveByCaption, 0);
}

// A left release belongs to the move loop that the press started; the other buttons open the menu.
void TZelTitlebar::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TZelPanel::MouseUp(Button, Shift, X, Y);
  if (Button != mbLeft)
    ShowSystemMenu();
}

void TZelTitlebar::ShowSystemMenu() {
  if (TForm* form = ParentForm())
    ShowFormSystemMenu(*form);
}

void TZelTitlebar::ToggleFullScreen() {
  if (FIsFullScreen)
    ExitFullScreen();
  else
    EnterFullScreen();
}

void TZelTitlebar::EnterFullScreen() {
  TForm* form = ParentForm();
  if (FIsFullScreen || !form)
    return;
  if (form->WindowState() == wsMaximized)
    form->SetWindowState(wsNormal);
  OldBorderStyle = form->BorderStyle();
  form->SetBorderStyle(bsNone);
  form->SetWindowState(wsMaximized);
  FIsFullScreen = true;
}

void TZelTitlebar::ExitFullScreen() {
  TForm* form = ParentForm();
  if (!FIsFullScreen || !form)
    return;
  FIsFullScreen = false;
  form->SetBorderStyle(OldBorderStyle);
  form->SetWindowState(wsNormal);
}

void TZelTitlebar::BackClick() {
  if (OnBackClicked)
    OnBackClicked(this);
}

void TZelTitlebar::CloseClick() {
  if (TForm* form = ParentForm())
    form->Close();
}

void TZelTitlebar::MaximizeClick() {
  if (TForm* form = ParentForm())
    form->SetWindowState(form->WindowState() == wsMaximized ? wsNormal : wsMaximized);
}

void TZelTitlebar::MinimizeClick() {
  if (TForm* form = ParentForm())
    form->SetWindowState(wsMinimized);
}

#include "toolkit/ZelTextBox.h"

#include "platform/forms/CanvasGraphics.h"
#include "toolkit/Win11Painter.h"
#include "toolkit/ZelColorUtils.h"

TZelTextBox::TZelTextBox(TComponent* owner) : TZelControl(owner) {
  SetBounds(Left(), Top(), 150, 38);
  SetTabStop(true);
  SetCursor(crIBeam);
  FEdit = new TEdit(this);
  FEdit->SetBounds(12, 9, Width() - 20, 21);
  FEdit->SetAnchors(akLeft | akTop | akRight | akBottom);
  FEdit->Font.Name = L"Segoe UI";
  FEdit->Font.SetHeight(-13);
  FEdit->FontChanged();
  // The editor covers most of the box: the pointer entering or leaving it enters or leaves the box.
  // Hovering the text area shows the hovered field from the first move on; leaving it repaints, since
  // the pointer may leave the box without crossing its margin.
  FEdit->OnMouseEnter = [this](TComponent*) {
    FHovered = true;
    DoMouseEnter();
  };
  FEdit->OnMouseLeave = [this](TComponent*) { DoMouseLeave(); };
  FEdit->OnMouseMove = [this](TComponent*, TShiftState, int, int) { Invalidate(); };
  FEdit->OnChange = [this](TComponent* Sender) { EditChange(Sender); };
  FEdit->OnEnter = [this](TComponent*) { Invalidate(); };
  FEdit->OnExit = [this](TComponent*) { EditExit(); };
  FEdit->SetParent(this);
}

void TZelTextBox::SetText(const std::wstring& Value) {
  FEdit->SetText(Value);
  Invalidate();
}

void TZelTextBox::EditChange(TComponent* Sender) {
  if (OnChange)
    OnChange(Sender);
}

void TZelTextBox::EditExit() { Invalidate(); }

TZelAppBarButton* TZelTextBox::CreateButton() {
  auto* button = new TZelAppBarButton(nullptr);
  button->SetAutoSize(false);
  button->SetDpi(Dpi());
  button->SetDrawOnGlass(DrawOnGlass());
  button->SetTabStop(false);
  button->SetShowCaption(false);
  button->SetAnchors(akTop | akRight);
  button->SetParent(this);
  FButtons.push_back(button);
  LayoutContent();
  return button;
}

void TZelTextBox::LayoutContent() {
  const int buttonWidth = calc(36);
  const int buttonHeight = Height() - 2 * calc(2) - 2 * calc(3);
  for (size_t i = 0; i < FButtons.size(); ++i) {
    const int left = Width() - static_cast<int>(i + 1) * buttonWidth - calc(6);
    FButtons[i]->SetBounds(left, calc(2) + calc(3) - 1, buttonWidth, buttonHeight);
  }
  const int editWidth = Width() - calc(20) - static_cast<int>(FButtons.size()) * buttonWidth;
  FEdit->SetBounds(calc(12), calc(9), std::max(editWidth, 0), calc(21));
}

void TZelTextBox::SetDpi(int Value) {
  TZelControl::SetDpi(Value);
  // The base constructor sets the DPI before the editor exists.
  if (!FEdit)
    return;
  for (TZelAppBarButton* button : FButtons) button->SetDpi(Value);
  FEdit->Font.SetHeight(-calc(13));
  FEdit->FontChanged();
  LayoutContent();
}

void TZelTextBox::Resize() {
  TZelControl::Resize();
  if (FEdit)
    LayoutContent();
}

void TZelTextBox::SetEnabled(bool enabled) {
  TZelControl::SetEnabled(enabled);
  FEdit->SetEnabled(enabled);
}

TZelControlState TZelTextBox::FieldState() const {
  TZelControlState state = LookState();
  if (state.Focus == fsUnfocused && FEdit->Focused())
    state.Focus = fsPointer;
  return state;
}

void TZelTextBox::Paint() {
  TZelControl::Paint();
  const TZelControlState state = FieldState();
  {
    TCanvasGraphics graphics(Canvas());
    Gdiplus::Graphics& gr = graphics.Get();
    gr.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    gr.SetTextRenderingHint(Gdiplus::TextRenderingHintAntiAliasGridFit);
    const Gdiplus::RectF rect(0, 0, static_cast<float>(Width() - 1), static_cast<float>(Height() - 1));
    Painter->DrawTextBox(Dpi(), gr, rect, state);
  }
  Painter->ColorizeEditor(*FEdit, state);
  // The buttons sit on the field's fill.
  for (TZelAppBarButton* button : FButtons) button->SetColorARGB(TColorToARGB(FEdit->Color()));
}

void TZelTextBox::DoEnter() {
  TZelControl::DoEnter();
  FEdit->SetFocus();
}

void TZelTextBox::SetFocusProgramatically() {
  TZelControl::SetFocusProgramatically();
  FEdit->SetFocus();
}

void TZelTextBox::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TZelControl::MouseDown(Button, Shift, X, Y);
  // A click on the frame puts the caret at the end of the text, with nothing selected.
  FEdit->SetFocus();
  FEdit->SetSelStart(static_cast<int>(FEdit->Text().size()));
}
